// BoardManager: the blasts that do not come from a plain match (two-special combos, colour-special
// pairs, boosters, hero abilities) and the obstacles put on the board between chains (campaign
// placement, boss hazards, slime growth).
//
// Every action here that changes the grid is refused while the board is busy: it then changes
// nothing, logs why and answers ActionStatus::BUSY (an ability answers a record marked refused).
#include "game/board/board_manager.h"

#include "engine/core/log.h"
#include "game/board/board_boosters.h"
#include "game/board/board_hazards.h"
#include "game/board/board_moves.h"
#include "game/board/obstacle_placement.h"
#include "game/board/special_combos.h"

#include <string_view>

namespace vx {

namespace {

constexpr std::string_view TAG = "[BoardManager]";

// Holds the busy flag for an awaited action. Should its awaiter drop the action half-way, the flag is
// given back (unless the board itself is gone), so the board can never stay busy for ever.
class BusyHold {
public:
  BusyHold(std::weak_ptr<const void> life, bool& busy) : _life(std::move(life)), _busy(busy) { _busy = true; }
  ~BusyHold() {
    if (_armed && !_life.expired()) _busy = false;
  }
  BusyHold(const BusyHold&) = delete;
  BusyHold& operator=(const BusyHold&) = delete;
  // The action clears the flag itself from here on.
  void release() { _armed = false; }

private:
  std::weak_ptr<const void> _life;
  bool& _busy;
  bool _armed = true;
};

void say_refused(std::string_view action) { eng::log_warning(TAG, action, " while the board is busy was ignored"); }

std::uint64_t bits_of(Cell a, Cell b) { return Board::bit_of(a) | Board::bit_of(b); }

}  // namespace

// --- Specials swapped together ----------------------------------------------------------------------
eng::Task<> BoardManager::_trigger_swapped_specials(Cell moved, Cell other) {
  const Piece& pm = _board.at(moved);
  const Piece& po = _board.at(other);
  if (pm.has_special() && po.has_special()) co_await _trigger_special_combo(moved, other);
  else if (pm.special == Special::RAINBOW || po.special == Special::RAINBOW) co_await _trigger_rainbow_pair(moved, other);
  else co_await _trigger_lightning_pair(moved, other);
}

eng::Task<> BoardManager::_trigger_special_combo(Cell moved, Cell other) {
  const std::weak_ptr<const void> life = life_token();
  BoardContext ctx = _context();
  ComboBlast combo = start_special_combo(ctx, moved, other);
  combo_triggered.emit(combo.key);
  if (life.expired()) co_return;
  match_resolved.emit(static_cast<int>(combo.set.size()), 0, true);
  if (life.expired()) co_return;
  // The swapped pair fires as the combo, never one by one.
  co_await _hit_fire_destroy_settle(combo.set, bits_of(moved, other));
}

eng::Task<> BoardManager::_trigger_rainbow_pair(Cell moved, Cell other) {
  const std::weak_ptr<const void> life = life_token();
  BoardContext ctx = _context();
  DestroySet set = start_rainbow_pair(ctx, moved, other);
  match_resolved.emit(static_cast<int>(set.size()), 0, true);
  if (life.expired()) co_return;
  co_await _hit_fire_destroy_settle(set, 0);
}

eng::Task<> BoardManager::_trigger_lightning_pair(Cell moved, Cell other) {
  const std::weak_ptr<const void> life = life_token();
  BoardContext ctx = _context();
  DestroySet set = start_lightning_pair(ctx, moved, other);
  match_resolved.emit(static_cast<int>(set.size()), 0, true);
  if (life.expired()) co_return;
  co_await _hit_fire_destroy_settle(set, 0);
}

eng::Task<> BoardManager::_hit_fire_destroy_settle(DestroySet& set, std::uint64_t pre_fired) {
  const std::weak_ptr<const void> life = life_token();
  BoardContext ctx = _context();
  damage_adjacent_blockers(ctx, set);
  expand_specials(ctx, set, pre_fired);
  co_await _destroy_step(set);
  if (life.expired()) co_return;
  co_await _settle_gravity_and_treasures();
}

// --- Boosters -----------------------------------------------------------------------------------------
eng::Task<ActionStatus> BoardManager::booster_blast(std::string kind, int x, int y) {
  if (is_busy()) {
    say_refused("booster_blast");
    co_return ActionStatus::BUSY;
  }
  const std::weak_ptr<const void> life = life_token();
  BusyHold hold(life, _busy);
  _slime_cleared = false;
  BoosterBlast blast = booster_blast_cells(_board, *_rng, booster_kind_from(kind), x, y);
  if (!blast.set.empty()) {
    _services->play_sfx("bomb");
    _totals.damage += blast.own_damage;
    BoardContext ctx = _context();
    expand_specials(ctx, blast.set);  // a booster's blast hits no neighbours
    co_await _destroy_step(blast.set);
    if (life.expired()) co_return ActionStatus::DONE;
    co_await _settle_gravity_and_treasures();
    if (life.expired()) co_return ActionStatus::DONE;
    co_await _resolve_until_stable();
    if (life.expired()) co_return ActionStatus::DONE;
    obstacles_changed.emit(_board.count_obstacles());
    if (life.expired()) co_return ActionStatus::DONE;
  }
  hold.release();
  co_await _finish_chain();
  co_return ActionStatus::DONE;
}

eng::Task<ActionStatus> BoardManager::booster_shuffle_and_gift() {
  if (is_busy()) {
    say_refused("booster_shuffle_and_gift");
    co_return ActionStatus::BUSY;
  }
  const std::weak_ptr<const void> life = life_token();
  BusyHold hold(life, _busy);
  _services->play_sfx("special");
  co_await shuffle_board();
  if (life.expired()) co_return ActionStatus::DONE;
  (void)gift_special(_board, *_rng, *_presenter);
  hold.release();
  _busy = false;
  co_return ActionStatus::DONE;
}

// --- Hero abilities -----------------------------------------------------------------------------------
eng::Task<AbilityResult> BoardManager::execute_hero_ability(std::string ability_id, int bonus_damage) {
  if (is_busy()) {
    say_refused("execute_hero_ability");
    co_return AbilityResult{.refused = true};
  }
  const std::weak_ptr<const void> life = life_token();
  BusyHold hold(life, _busy);
  _slime_cleared = false;
  BoardContext ctx = _context();
  AbilityPattern pattern = ability_pattern(ctx, ability_id, bonus_damage);
  co_await _hit_fire_destroy_settle(pattern.set, 0);
  if (life.expired()) co_return AbilityResult{};
  co_await _resolve_until_stable();
  if (life.expired()) co_return AbilityResult{};
  if (pattern.makes_specials) place_starfall_specials(_board, *_rng, *_presenter);
  obstacles_changed.emit(_board.count_obstacles());
  if (life.expired()) co_return AbilityResult{};
  AbilityResult result = pattern.grants;
  result.damage = ability_damage(_totals.damage, bonus_damage);
  // An ability gives no energy and reports no cascade: the chain's totals are dropped.
  _totals = {};
  if (!vx::has_available_move(_board)) {
    co_await shuffle_board();
    if (life.expired()) co_return result;
  }
  hold.release();
  _busy = false;
  co_return result;
}

// --- Obstacles and hazards ----------------------------------------------------------------------------
// These act whenever no chain runs, the battle's lock or not: the battle places a stage's obstacles
// and casts a boss's or an ultimate's hazards in turns where it keeps the board locked against the
// player, and a cast refused then would be lost. Only a running chain, whose steps own the board, refuses.
HazardResult BoardManager::place_campaign_obstacles(int ice, int crate, int stone, int slime, int treasure) {
  if (_busy) {
    say_refused("place_campaign_obstacles");
    return {ActionStatus::BUSY, 0};
  }
  const int before = _board.count_obstacles() + _board.count_treasures();
  vx::place_campaign_obstacles(_board, *_rng, *_presenter, {ice, crate, stone, slime, treasure});
  const int after = _board.count_obstacles() + _board.count_treasures();
  obstacles_changed.emit(_board.count_obstacles());
  return {ActionStatus::DONE, after - before};
}

HazardResult BoardManager::cast_boss_hazard(int count) {
  if (_busy) {
    say_refused("cast_boss_hazard");
    return {ActionStatus::BUSY, 0};
  }
  const int placed = cast_ice(_board, *_rng, *_presenter, count);
  obstacles_changed.emit(_board.count_obstacles());
  return {ActionStatus::DONE, placed};
}

HazardResult BoardManager::_cast_counted(std::string_view action, int (*cast)(Board&, BoardRng&, BoardPresenter&, int),
                                         int count) {
  if (_busy) {
    say_refused(action);
    return {ActionStatus::BUSY, 0};
  }
  const int placed = cast(_board, *_rng, *_presenter, count);
  if (placed > 0) obstacles_changed.emit(_board.count_obstacles());
  return {ActionStatus::DONE, placed};
}

HazardResult BoardManager::cast_boss_slime(int count) { return _cast_counted("cast_boss_slime", cast_slime, count); }

HazardResult BoardManager::cast_boss_crate(int count) { return _cast_counted("cast_boss_crate", cast_crates, count); }

HazardResult BoardManager::spread_slime(int count) { return _cast_counted("spread_slime", vx::spread_slime, count); }

HazardResult BoardManager::cast_boss_disrupt() {
  if (_busy) {
    say_refused("cast_boss_disrupt");
    return {ActionStatus::BUSY, 0};
  }
  return {ActionStatus::DONE, cast_disrupt(_board, *_rng, *_presenter) ? 1 : 0};
}

}  // namespace vx
