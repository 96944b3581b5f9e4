// Battle: the online duel. Both clients run the same board from the match's seed; this side resolves
// its own moves at once and sends them; the opponent's relayed moves are read, queued, and checked
// against this side's board and its account of the opponent before they are applied in the
// opponent's turn. Chains, hits and heals of both sides draw on one shared generator in the same
// order on both clients.
#include "game/battle/battle.h"

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "game/core/text_format.h"

#include <algorithm>

namespace vx {

namespace {

// Plays an online duel on this client, both its own turns and the opponent's. A relayed record is
// read in receive_opponent_move, waits in _remote_queue, and reaches _apply_remote only while
// state is AI_TURN and the board is idle. Chain totals go through _online_resolve_chain and
// _online_hit; _player_was_acting tells whose chain it is, so it must be set before a move starts.
// _passive_rng serves both sides, so an added, skipped or reordered draw makes the two clients'
// hit points drift apart.
constexpr std::string_view TAG = "[Battle.Online]";
constexpr BattleColor SHIELD_BLUE{0.45, 0.9, 1.0, 1.0};

}  // namespace

// Takes both seeds from the match record. A record that is no object, has no board_seed or holds
// one that exact_seed refuses gives a raw seed of 0. Must run before the first passive draw, or
// the clients draw different numbers.
void Battle::_setup_online_board() {
  const nlohmann::json& match = _progress.online_pvp_match();
  const eng::Json* raw = match.is_object() ? eng::json_find(match, "board_seed") : nullptr;
  const std::uint64_t raw_seed = raw ? RelayedMoves::exact_seed(*raw).value_or(0) : 0;
  _board->set_board_seed(RelayedMoves::board_seed(match));
  _passive_rng.reseed(RelayedMoves::passive_seed(raw_seed));
}

void Battle::_online_first_turn() {
  _board->input_locked = false;
  if (_your_turn_first) {
    state = State::PLAYER_TURN;
    _player_was_acting = true;
    _board->accept_input = true;
    _emit_turn_changed(true);
  } else {
    state = State::AI_TURN;
    _player_was_acting = false;
    _board->accept_input = false;
    _emit_turn_changed(false);
  }
}

void Battle::_emit_turn_changed(bool is_player_turn) {
  // The clock compares this serial with the last one it saw, so each turn change refills the time.
  ++_turn_owner_serial;
  if (is_player_turn)
    _boosters_this_turn = 0;
  else
    _opponent_boosters_this_turn = 0;
  turn_changed.emit(is_player_turn);
}

OpponentAccount Battle::_opponent_account() const {
  return {enemy_energy, _enemy_hero.energy_required, _enemy_hero.ability_id, _opponent_boosters_this_turn};
}

// --- chains and hits ----------------------------------------------------------------------------------

void Battle::_online_resolve_chain(int total_damage, int total_energy, int max_cascade) {
  const bool mine = _player_was_acting;
  const std::string& passive = mine ? _online_passive_id : _enemy_passive_id;
  int damage = round_to_int(total_damage * (mine ? _damage_mult : _enemy_damage_mult));
  // Gets the shared generator, so it must stay ahead of the dodge draw in _online_hit.
  damage = _attack_passives(passive, damage, max_cascade, _passive_rng);
  const int energy =
      passive == "energy_boost" ? round_to_int(total_energy * BattleRules::ENERGY_BOOST_MULT) : total_energy;
  _online_hit(!mine, damage);
  // Heals from the damage sent, not the damage taken: a 100 hit with lifesteal_18 heals 18 even
  // when a dodge cuts it to 40.
  const int heal = BattleRules::chain_heal(passive, damage);
  if (mine) {
    _heal_player(heal);
    _add_energy(energy);
    player_matched.emit(max_cascade);
  } else {
    _heal_enemy(heal);
    _add_enemy_energy(energy);
  }
}

// Applies dodge, then thorns, then shield. A 100 hit on an enemy with thorns_20 and a shield of 30
// sends 20 back, loses 30 to the shield and passes 70 on. An amount of zero or less leaves early
// and draws nothing.
void Battle::_online_hit(bool defender_is_me, int amount, bool reflectable) {
  if (amount <= 0) return;
  const std::string& passive = defender_is_me ? _online_passive_id : _enemy_passive_id;
  if (passive == "dodge_18" && _passive_rng.real() < BattleRules::DODGE_CHANCE) {
    amount = BattleRules::dodged_hit(amount);
    _popup("proc_dodge");
  }
  const bool attacker_lives = defender_is_me ? enemy_hp > 0 : player_hp > 0;
  if (reflectable && passive == "thorns_20" && attacker_lives) {
    const int reflected = BattleRules::thorns_reflect(amount);
    _popup_text(format_text(text("proc_thorns"), {reflected}));
    // The false stops two thorns_20 heroes from reflecting one hit back and forth without end.
    _online_hit(!defender_is_me, reflected, false);
  }
  if (defender_is_me) {
    _player_hit_after_defences(amount);
    return;
  }
  if (enemy_shield > 0) {
    const int absorbed = std::min(enemy_shield, amount);
    enemy_shield -= absorbed;
    amount -= absorbed;
    _float_label(_enemy_figure, format_text("\xF0\x9F\x9B\xA1 -%d", {absorbed}), SHIELD_BLUE);
  }
  _enemy_hit_after_shield(amount);
}

// --- turns and the clock ---------------------------------------------------------------------------------

void Battle::_online_pass_turn() {
  _disarm_booster();
  _online->send_pass();
  state = State::AI_TURN;
  _player_was_acting = false;
  _board->accept_input = false;
  _emit_turn_changed(false);
  _popup("turn_timeout_me");
}

void Battle::_update_online_clock(double dt) {
  if (state == State::GAME_OVER) return;
  if (_clock_seen_serial != _turn_owner_serial) {
    _clock_seen_serial = _turn_owner_serial;
    online_turn_time_left = ONLINE_TURN_TIME;
  }
  if (state != State::PLAYER_TURN && state != State::AI_TURN) return;
  online_turn_time_left = std::max(0.0, online_turn_time_left - dt);
  // Only this side's own turn ends here; the opponent's clock rests at 0 until its pass is
  // applied. A busy board delays the pass to a later update.
  if (online_turn_time_left <= 0.0 && state == State::PLAYER_TURN && !_board->is_busy()) _online_pass_turn();
}

// --- the opponent's relayed moves ---------------------------------------------------------------------------

void Battle::receive_opponent_move(const nlohmann::json& record) {
  if (!is_online_pvp || state == State::GAME_OVER) return;
  if (record.is_object() && eng::json_string(record, "type", "") == "emote") {
    if (_enemy_figure) _enemy_figure->play_idle_alt();
    remote_emote.emit(eng::json_string(record, "emote_id", ""));
    return;
  }
  RelayedRead read = RelayedMoves::read(record);
  if (!read.move) {
    eng::log_warning(TAG, "an opponent record was refused: ", read.reason);
    return;
  }
  if (!_remote_queue.push(std::move(*read.move))) {
    eng::log_warning(TAG, "the opponent's queue is full; a record was dropped");
    return;
  }
  _drain_remote_queue();
}

void Battle::_drain_remote_queue() {
  // State is tested again for each move: a swap sets RESOLVE and a pass sets PLAYER_TURN, which
  // leaves the rest queued, while a refused move lets the next one follow at once.
  while (!_remote_queue.empty() && state == State::AI_TURN && !_board->is_busy()) {
    const std::optional<RelayedMove> move = _remote_queue.pop();
    if (move) _apply_remote(*move);
  }
}

void Battle::_apply_remote(const RelayedMove& move) {
  // Checked when applied, not when received, because the board and the energy may have changed
  // while the move waited.
  const std::string reason = RelayedMoves::check(move, *_board, _opponent_account());
  if (!reason.empty()) {
    // The turn stays with the opponent; its next record may still be a good one.
    eng::log_warning(TAG, "an opponent move was refused: ", reason);
    return;
  }
  switch (move.kind) {
    case RelayedKind::PASS:
      state = State::PLAYER_TURN;
      _player_was_acting = true;
      _board->accept_input = true;
      _emit_turn_changed(true);
      _popup("turn_timeout_enemy");
      break;
    case RelayedKind::SWAP:
      state = State::RESOLVE;
      _player_was_acting = false;
      if (_enemy_figure) _enemy_figure->play_attack();
      _board->try_swap(move.x, move.y, move.dx, move.dy);
      break;
    case RelayedKind::ABILITY:
      start_task(_execute_remote_enemy_ability(move.ability_id));
      break;
    case RelayedKind::BOOSTER:
      // Counted before the task starts, so the account for the next check already includes it.
      ++_opponent_boosters_this_turn;
      start_task(_execute_remote_booster(move.booster_kind, move.x, move.y));
      break;
  }
}

// Takes the id by value because the RelayedMove it comes from can be gone while the coroutine
// still waits.
eng::Task<> Battle::_execute_remote_enemy_ability(std::string ability_id) {
  if (state == State::GAME_OVER) co_return;
  state = State::ABILITY;
  _board->accept_input = false;
  _player_was_acting = false;
  _add_enemy_energy(-enemy_energy);
  if (_enemy_figure) _enemy_figure->play_ability();
  _sfx("ability");
  screen_shake(12.0, 0.45);
  _spawn_fire_wave(_enemy_color, _enemy_hero.fx_style);
  const int bonus = BattleRules::ability_level_bonus(enemy_level, _enemy_hero.base_damage);
  const AbilityResult result = co_await _board->execute_hero_ability(std::move(ability_id), bonus);
  // The battle may have ended during the wait, so this test comes before any hit or heal.
  if (_should_stop()) co_return;
  // Goes straight to the defences; _enemy_damage_mult and the attack passives are not applied
  // here.
  _online_hit(true, result.damage);
  _heal_enemy(result.heal);
  if (result.enemy_energy_drain > 0 && player_energy > 0) _add_energy(-result.enemy_energy_drain);
  _keep_turn = true;
  _check_and_advance_arena();
}

eng::Task<> Battle::_execute_remote_booster(std::string kind, int x, int y) {
  if (state == State::GAME_OVER) co_return;
  _keep_turn = true;
  state = State::RESOLVE;
  _board->accept_input = false;
  _player_was_acting = false;
  booster_fx.emit(kind, false);
  screen_shake(8.0, 0.25);
  // State stays RESOLVE during this wait, so _drain_remote_queue starts no other move.
  co_await eng::wait(_clock, 0.75);
  if (_should_stop()) co_return;
  (void)co_await _board->booster_blast(std::move(kind), x, y);
}

// --- the end -------------------------------------------------------------------------------------------------

void Battle::receive_match_ended(const nlohmann::json& record) {
  if (!is_online_pvp || state == State::GAME_OVER) return;
  // A record without a readable won flag counts as a loss.
  _end_battle(record.is_object() && eng::json_bool(record, "won", false));
}

void Battle::_online_end(bool won) {
  _remote_queue.clear();
  if (won)
    _online->send_match_over(true);
  else
    _online->forfeit_match();
}

}  // namespace vx
