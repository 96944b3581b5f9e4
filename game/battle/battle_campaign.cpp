// Battle: a campaign stage. Goals, moves or seconds and score; the boss with its action cycle,
// shield and enrage; the end of the stage with its bonus and stars. There is no enemy turn: after
// each chain the turn comes straight back, after the boss's action when one is due.
#include "game/battle/battle.h"

#include "game/core/text_format.h"
#include "game/progress/campaign_catalog.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vx {

namespace {

// Setup copies the stage record into the live counters, and the board's reports then change those
// counters while a chain runs. When the chain ends, _campaign_chain_finished books the move,
// score, damage and energy, and starts _check_campaign_progress, which decides between a win, a
// loss, a boss action and a new turn. Timed stages have a second way to end, through
// _update_campaign_clock. The boss's shield and enrage wrap around the ordinary hit on the foe,
// one before it and one after it.
constexpr BattleColor SHIELD_BLUE{0.45, 0.9, 1.0, 1.0};
constexpr BattleColor ENRAGE_TINT{1.18, 0.84, 0.84, 1.0};
constexpr std::int64_t DEFAULT_BOSS_HP = 800;
constexpr double DEFAULT_TIME_LIMIT = 45.0;

// Narrows a stage number to int: negatives become 0, and anything above the int range becomes its
// maximum.
int to_int(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, 0, std::numeric_limits<int>::max()));
}

}  // namespace

void Battle::_setup_campaign() {
  const std::int64_t stage = std::max<std::int64_t>(1, _progress.current_campaign_stage());
  StageRecord record = CampaignCatalog::get_stage(stage, _text);
  // Three zero scores mean the record sets none, so the default star scores are used.
  if (record.star_scores == std::array<std::int64_t, 3>{}) record.star_scores = CampaignRules::DEFAULT_STAR_SCORES;
  // Without this a timed stage with no limit would start at zero seconds and be lost at once.
  if (record.is_timed() && record.time_limit <= 0.0) record.time_limit = DEFAULT_TIME_LIMIT;
  campaign_kind = std::string(stage_kind_name(record.kind));
  moves_left = record.moves_limit;
  time_left = record.is_timed() ? record.time_limit : 0.0;
  // Seconds are shown rounded up, so 44.2 left reads as 45. _update_campaign_clock compares
  // against this value.
  _shown_whole_seconds = static_cast<int>(std::ceil(time_left));
  gem_goals_remaining = record.gem_goals;
  clear_obstacles_goal = record.clear_obstacles;
  _is_boss = record.is_boss();
  _battle_diff = Difficulty::NORMAL;
  _arena_tier = 0;
  if (_is_boss) {
    enemy_max_hp = enemy_hp = to_int(record.boss_hp > 0 ? record.boss_hp : DEFAULT_BOSS_HP);
    enemy_name = record.enemy_name.empty() ? std::string("BOSS") : record.enemy_name;
    _enemy_color = {record.enemy_color.r, record.enemy_color.g, record.enemy_color.b, 1.0};
    boss_shield = 0;
    boss_enraged = false;
    boss_attack_interval = CampaignRules::attack_interval(stage);
    boss_action_index = 0;
    _boss_cycle = CampaignRules::boss_cycle(stage);
    _enemy_hero_id = std::string(CampaignRules::boss_figure_id(stage));
  }
  // The record is moved from here, so everything read from it has to come earlier.
  campaign_stage_data = std::move(record);
}

// Needs campaign_stage_data, so _setup_campaign must have run first.
void Battle::_setup_campaign_board() {
  const StageRecord& record = *campaign_stage_data;
  if (!record.portal_pairs.empty()) _board->set_portals(record.portal_pairs);
  (void)_board->place_campaign_obstacles(to_int(record.ice_count), to_int(record.crate_count),
                                         to_int(record.stone_count), to_int(record.slime_count),
                                         to_int(record.treasure_count));
  // The counters come from the board and not from the record, so the goals match what was really
  // placed.
  obstacles_left = _board->count_obstacles();
  treasures_left = _board->count_treasures();
  treasures_total = treasures_left;
}

// --- the board's reports ----------------------------------------------------------------------------

void Battle::_on_gems_collected(const GemCounts& counts) {
  if (!is_campaign || state == State::GAME_OVER) return;
  // Fever doubles the score but not the progress of the goals: 5 gems score as 10, yet take 5 off
  // the goal of their colour.
  const int fever = _board->fever_active ? 2 : 1;
  for (std::size_t colour = 0; colour < counts.counts.size(); ++colour) {
    const int n = counts.counts[colour];
    if (n <= 0) continue;
    score += static_cast<std::int64_t>(n) * CampaignRules::GEM_SCORE * fever;
    for (GemGoal& goal : gem_goals_remaining)
      if (goal.color == static_cast<int>(colour)) goal.count = std::max<std::int64_t>(0, goal.count - n);
  }
  campaign_hud_updated.emit();
}

void Battle::_on_obstacles_changed(int remaining) {
  if (!is_campaign) return;
  obstacles_left = remaining;
  campaign_hud_updated.emit();
}

void Battle::_on_treasure_collected(int remaining) {
  if (!is_campaign) return;
  treasures_left = remaining;
  score += CampaignRules::TREASURE_SCORE * (_board->fever_active ? 2 : 1);
  _popup("treasure_got");
  campaign_hud_updated.emit();
}

// Books a finished chain. The damage lands before the progress check starts, so a boss killed by
// this chain is already at zero when the goals are tested.
void Battle::_campaign_chain_finished(int total_damage, int total_energy, int max_cascade) {
  // Just a swipe resolves with this state and without the free move flag. Boosters set the flag
  // and the ability has its own state, so neither uses up a move.
  const bool from_swipe = state == State::RESOLVE && !_free_move_action;
  if (campaign_kind != "timed" && from_swipe) {
    moves_left = std::max<std::int64_t>(0, moves_left - 1);
    ++_boss_moves_since_action;
    _slime_growth_due = true;
  }
  // Cleared here so that it covers one chain and the next swipe counts again.
  _free_move_action = false;
  // The score uses the chain's raw damage, before _damage_mult.
  score += static_cast<std::int64_t>(CampaignRules::CHAIN_SCORE_PER_DAMAGE) * total_damage;
  if (_is_boss) _deal_damage_to_enemy(round_to_int(total_damage * _damage_mult));
  _add_energy(total_energy);
  campaign_hud_updated.emit();
  player_matched.emit(max_cascade);
  start_task(_check_campaign_progress());
}

// --- progress and the end ---------------------------------------------------------------------------

bool Battle::_campaign_goals_met() const {
  // On a boss stage the boss's health is the whole goal; gems, obstacles and treasures are not
  // looked at.
  if (_is_boss) return enemy_hp <= 0;
  for (const GemGoal& goal : gem_goals_remaining)
    if (goal.count > 0) return false;
  if (clear_obstacles_goal && obstacles_left > 0) return false;
  return treasures_left <= 0;
}

int Battle::_campaign_stars() const {
  const auto& scores = campaign_stage_data ? campaign_stage_data->star_scores : CampaignRules::DEFAULT_STAR_SCORES;
  return CampaignRules::stars_for(score, scores);
}

eng::Task<> Battle::_check_campaign_progress() {
  if (state == State::GAME_OVER) co_return;
  const bool timed = campaign_kind == "timed";
  // Goals come before the limits, so a last move that meets them wins even with no moves left.
  if (_campaign_goals_met()) {
    const CampaignEndBonus bonus = CampaignRules::end_bonus(timed, time_left, moves_left);
    score += bonus.score;
    campaign_hud_updated.emit();
    _end_battle(true, _campaign_stars(), bonus.gold);
    co_return;
  }
  if ((timed && time_left <= 0.0) || (!timed && moves_left <= 0)) {
    _end_battle(false);
    co_return;
  }
  // The flag is set by a swipe and used up here, so slime grows at most once per swipe and not
  // after a booster or the ability.
  if (!timed && _slime_growth_due) {
    _slime_growth_due = false;
    // The order matters: spread_slime changes the board, so it is reached only when there is slime
    // and this chain cleared none. Sound and popup follow only if a cell was really added.
    if (_board->count_slime() > 0 && !_board->was_slime_cleared_this_chain() && _board->spread_slime(1).placed > 0) {
      _sfx("click");
      _popup("slime_spread");
      campaign_hud_updated.emit();
    }
  }
  // Comes after the limit test, so a boss does not act once the last move is spent.
  if (_is_boss && enemy_hp > 0 && _boss_moves_since_action >= boss_attack_interval) {
    co_await _run_boss_action();
    if (_should_stop()) co_return;
  }
  state = State::PLAYER_TURN;
  _player_was_acting = true;
  _board->accept_input = true;
}

void Battle::_update_campaign_clock(double dt) {
  if (campaign_kind != "timed") return;
  // The clock stops at zero but the stage may run on: the end waits until the board is idle and no
  // ability is running, so a chain already falling can still meet the goals.
  time_left = std::max(0.0, time_left - dt);
  const int whole = static_cast<int>(std::ceil(time_left));
  // Listeners are told when the shown second changes, not on every frame.
  if (whole != _shown_whole_seconds) {
    _shown_whole_seconds = whole;
    campaign_hud_updated.emit();
  }
  if (time_left <= 0.0 && !_board->is_busy() && !_ability_running && state != State::GAME_OVER) {
    if (_campaign_goals_met())
      _end_battle(true, 3, 0);
    else
      _end_battle(false);
  }
}

// --- the boss ---------------------------------------------------------------------------------------

nlohmann::json Battle::boss_next_action_info() const {
  // The fallback also keeps an empty cycle out of the modulo below, which would divide by zero.
  const std::string_view action =
      _boss_cycle.empty() ? std::string_view("frost")
                          : boss_action_name(_boss_cycle[static_cast<std::size_t>(boss_action_index) % _boss_cycle.size()]);
  // Never less than 1. With an interval of 3 and 1 move made it gives 2; with 3 made it gives 1.
  return {{"moves_until", std::max(1, boss_attack_interval - _boss_moves_since_action)},
          {"action", action},
          {"enraged", boss_enraged},
          {"shield", boss_shield}};
}

eng::Task<> Battle::_run_boss_action() {
  if (_boss_cycle.empty()) co_return;
  // Counter and index move on before the wait, so boss_next_action_info already describes the
  // following action while this one plays. With a cycle of 4, index 5 picks entry 1.
  _boss_moves_since_action = 0;
  const BossAction action = _boss_cycle[static_cast<std::size_t>(boss_action_index) % _boss_cycle.size()];
  ++boss_action_index;
  if (_enemy_figure) _enemy_figure->play_ability();
  _sfx("special");
  screen_shake(6.0, 0.22);
  _popup(boss_action_popup(action));
  co_await eng::wait(_clock, 0.35);
  if (_should_stop()) co_return;
  const std::int64_t stage = campaign_stage_data ? campaign_stage_data->stage : 1;
  const int chapter = CampaignRules::chapter_of(stage);
  switch (action) {
    case BossAction::FROST:
      (void)_board->cast_boss_hazard(CampaignRules::frost_count(chapter, boss_enraged));
      break;
    case BossAction::SLIME:
      (void)_board->cast_boss_slime(CampaignRules::slime_count(chapter, boss_enraged));
      break;
    case BossAction::SHIELD:
      // A new shield replaces what is left of the old one; the points do not add up.
      boss_shield = CampaignRules::shield_points(stage, boss_enraged);
      break;
    case BossAction::CRATE:
      (void)_board->cast_boss_crate(CampaignRules::crate_count(chapter, boss_enraged));
      break;
    case BossAction::DRAIN:
      // Skipped on an empty bar, since _add_energy would report a change that did not happen. Its
      // clamp keeps a larger drain from going below zero.
      if (player_energy > 0) _add_energy(-CampaignRules::drain_energy(chapter, boss_enraged));
      (void)_board->cast_boss_disrupt();
      break;
  }
  campaign_hud_updated.emit();
}

// Lowers the caller's amount by what the shield takes. Shield 30 against a hit of 50 leaves 20 for
// the health and breaks the shield; against a hit of 10 it leaves 0 and the shield at 20. The
// enrage itself is handled by _boss_enrage_test.
void Battle::_boss_absorb_and_enrage(int& amount) {
  if (boss_shield <= 0 || amount <= 0) return;
  const std::int64_t absorbed = std::min<std::int64_t>(boss_shield, amount);
  boss_shield -= absorbed;
  amount -= static_cast<int>(absorbed);
  _float_label(_enemy_figure, format_text("\xF0\x9F\x9B\xA1 -%d", {absorbed}), SHIELD_BLUE);
  _sfx("click");
  // Breaking the shield pays the player energy, once per shield, because a shield at zero returns
  // at the top.
  if (boss_shield <= 0) {
    _add_energy(CampaignRules::SHIELD_BREAK_ENERGY);
    _popup("boss_shield_broken");
    screen_shake(6.0, 0.22);
  }
  campaign_hud_updated.emit();
}

void Battle::_boss_enrage_test() {
  // Enrage happens once per battle, and a dead boss is left out so that the heal below cannot
  // revive it.
  if (boss_enraged || enemy_hp <= 0) return;
  const std::int64_t stage = campaign_stage_data ? campaign_stage_data->stage : 1;
  const int chapter = CampaignRules::chapter_of(stage);
  if (enemy_hp > CampaignRules::enrage_threshold(enemy_max_hp, chapter)) return;
  boss_enraged = true;
  // Works on the moves already counted: if 2 have passed since the last action, the progress check
  // after this chain lets the boss act at once.
  boss_attack_interval = 2;
  enemy_hp = static_cast<int>(
      std::min<std::int64_t>(enemy_max_hp, enemy_hp + CampaignRules::enrage_heal(enemy_max_hp, chapter)));
  if (_enemy_figure) {
    _enemy_figure->set_tint(ENRAGE_TINT);
    _enemy_figure->play_ability();
  }
  _sfx("ability");
  screen_shake(9.0, 0.3);
  hp_changed.emit("enemy", enemy_hp, enemy_max_hp);
  _popup("boss_enrage");
  campaign_hud_updated.emit();
}

}  // namespace vx
