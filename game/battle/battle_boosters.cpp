// Battle: the player's boosters (paid from stock or with gold) and the hero's ability (paid with a
// full energy bar), with the checks that decide when each is allowed.
#include "game/battle/battle.h"

#include "game/core/text_format.h"

#include <algorithm>
#include <cmath>

namespace vx {

// Arming a booster and paying for it are separate steps: activate_booster checks and arms,
// _on_hammer_smashed brings the chosen cell, and _use_booster pays and fires. A storm needs no
// cell and goes straight to _use_booster. The shuffle and the ability run as tasks of their own,
// which take the state out of PLAYER_TURN and close the board's input before their first wait.
// After a wait the tasks ask _should_stop before they touch the battle again.
bool Battle::booster_limit_reached() const {
  return !is_campaign && _boosters_this_turn >= BattleRules::BOOSTERS_PER_TURN;
}

// True means the booster was armed or its task started, not that it has been paid for.
bool Battle::activate_booster(const std::string& kind) {
  // Only the four battle boosters; the campaign allows the hammer alone of them.
  if (!BattleRules::is_battle_booster(kind) || (is_campaign && kind != "hammer")) return false;
  if (state != State::PLAYER_TURN || _board->is_busy()) return false;
  if (booster_limit_reached()) {
    _popup("booster_one_per_turn");
    return false;
  }
  // A second press on the armed booster cancels it. A press on another one drops the first and
  // goes on to arm the new one. Nothing was paid at arming, so neither case needs a refund.
  if (_board->hammer_mode || !_pending_booster.empty()) {
    const std::string armed = _pending_booster.empty() ? std::string("hammer") : _pending_booster;
    _disarm_booster();
    if (armed == kind) return false;
  }
  const int price = BattleRules::booster_price(kind).value_or(0);
  // One in stock or enough gold will do. This only tests; _use_booster takes the payment.
  if (_progress.booster_count(kind) <= 0 && _progress.gold() < price) {
    _popup("booster_no_gold");
    return false;
  }
  // The storm has no target, so -1, -1 stands in for the cell.
  if (kind == "storm") {
    start_task(_use_booster(kind, -1, -1));
    return true;
  }
  _pending_booster = kind;
  _board->hammer_mode = true;
  _popup("booster_hint_" + kind);
  return true;
}

void Battle::_disarm_booster() {
  _board->hammer_mode = false;
  _pending_booster.clear();
}

void Battle::_on_hammer_smashed(int x, int y) {
  const std::string kind = _pending_booster.empty() ? std::string("hammer") : _pending_booster;
  _pending_booster.clear();
  start_task(_use_booster(kind, x, y));
}

// The kind is taken by value because the coroutine outlives the caller's local string.
eng::Task<> Battle::_use_booster(std::string kind, int x, int y) {
  // Checked again because time passes between arming and the smash. It comes before the payment,
  // so a refused use costs nothing.
  if (state != State::PLAYER_TURN || _board->is_busy()) co_return;
  const int price = BattleRules::booster_price(kind).value_or(0);
  if (!_progress.consume_booster_or_buy(kind, price)) co_return;
  _progress.record_quest_stat("boosters_used", 1);
  if (!is_campaign) {
    ++_boosters_this_turn;
    _keep_turn = true;
  }
  if (is_online_pvp) _online->send_booster(kind, x, y);
  state = State::RESOLVE;
  // Tells _campaign_chain_finished that the coming chain is no swipe, so it costs no move and
  // brings the boss no nearer to acting.
  _free_move_action = true;
  _player_was_acting = true;
  _board->accept_input = false;
  booster_fx.emit(kind, true);
  screen_shake(8.0, 0.25);
  co_await eng::wait(_clock, 0.75);
  if (_should_stop()) co_return;
  (void)co_await _board->booster_blast(kind, x, y);
}

bool Battle::activate_booster_shuffle() {
  // A campaign booster: refused in every other mode, whatever the screen offers.
  if (!is_campaign || state != State::PLAYER_TURN || _board->is_busy()) return false;
  if (!_progress.consume_booster_or_buy("shuffle", BattleRules::booster_price("shuffle").value_or(0))) return false;
  start_task(_shuffle_booster_task());
  return true;
}

// Hands the turn back itself and leaves the move counter alone.
eng::Task<> Battle::_shuffle_booster_task() {
  state = State::RESOLVE;
  _board->accept_input = false;
  (void)co_await _board->booster_shuffle_and_gift();
  if (_should_stop()) co_return;
  state = State::PLAYER_TURN;
  _board->accept_input = true;
}

bool Battle::activate_booster_extra() {
  // Unlike the other boosters this one needs no player turn and no idle board, just a battle that
  // is not over.
  if (!is_campaign || state == State::GAME_OVER) return false;
  if (!_progress.consume_booster_or_buy("extra", BattleRules::booster_price("extra").value_or(0))) return false;
  _sfx("reward");
  if (campaign_kind == "timed") {
    time_left += BattleRules::EXTRA_SECONDS;
    _popup_text(format_text(text("popup_plus_sec"), {static_cast<int>(BattleRules::EXTRA_SECONDS)}));
  } else {
    moves_left += BattleRules::EXTRA_MOVES;
    _popup_text(format_text(text("popup_plus_moves"), {BattleRules::EXTRA_MOVES}));
  }
  campaign_hud_updated.emit();
  return true;
}

// --- the hero's ability ---------------------------------------------------------------------------

void Battle::use_ability() {
  if (state != State::PLAYER_TURN || _board->is_busy() || player_energy < _hero.energy_required) return;
  start_task(_ability_task());
}

eng::Task<> Battle::_ability_task() {
  state = State::ABILITY;
  // An armed booster must not survive into the ability, or the next tap would still count as its
  // target.
  _disarm_booster();
  _board->accept_input = false;
  _player_was_acting = true;
  // Holds back _update_campaign_clock, so a timed stage whose seconds run out meanwhile is not
  // ended under the running ability.
  _ability_running = true;
  player_energy = 0;
  energy_changed.emit(player_energy, _hero.energy_required);
  ability_used.emit();
  _progress.record_quest_stat("abilities_used", 1);
  if (is_online_pvp) _online->send_ability(_hero.ability_id);

  _zoom_world(1.06f, 0.35);
  if (ui) ui->set_ability_dim(true);
  _sfx("ability");
  if (_player_figure) _player_figure->play_ability();
  co_await eng::wait(_clock, 0.45);
  if (_should_stop()) co_return;

  if (ui) ui->play_ability_fx(_hero_color);
  screen_shake(14.0, 0.55);
  _vibrate(65);
  _spawn_fire_wave(_hero_color, _hero.fx_style);

  const int bonus = BattleRules::ability_level_bonus(_hero_level, _hero.base_damage);
  const AbilityResult result = co_await _board->execute_hero_ability(_hero.ability_id, bonus);
  if (_should_stop()) co_return;

  score += static_cast<std::int64_t>(result.damage) * CampaignRules::ABILITY_SCORE_PER_DAMAGE;
  if (is_online_pvp)
    _online_hit(false, result.damage);
  else
    _deal_damage_to_enemy(result.damage);
  if (!is_campaign) {
    _heal_player(result.heal);
    if (result.enemy_energy_drain > 0 && enemy_energy > 0) {
      _add_enemy_energy(-result.enemy_energy_drain);
      _popup_text(format_text(text("energy_drained"), {result.enemy_energy_drain}));
    }
  } else if (campaign_kind == "timed") {
    if (result.bonus_time > 0.0) {
      time_left += result.bonus_time;
      _popup_text(format_text(text("popup_plus_sec"), {static_cast<int>(std::trunc(result.bonus_time))}));
    }
  } else if (result.bonus_moves > 0) {
    moves_left += result.bonus_moves;
    _popup_text(format_text(text("popup_plus_move_short"), {result.bonus_moves}));
  }
  campaign_hud_updated.emit();

  if (ui) ui->set_ability_dim(false);
  _zoom_world(1.0f, 0.25);
  co_await eng::wait(_clock, 0.22);
  if (_should_stop()) co_return;
  _ability_running = false;
  // In the campaign _check_campaign_progress ends the stage or gives the turn back. In the other
  // modes _keep_turn is set before the arena check advances the battle.
  if (is_campaign) {
    co_await _check_campaign_progress();
    co_return;
  }
  _keep_turn = true;
  _check_and_advance_arena();
}

}  // namespace vx
