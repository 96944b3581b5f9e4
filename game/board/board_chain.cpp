// The chain of a move: the swap's cases, the resolution loop and its match steps, the destroy step,
// settling and the closing. Every wait is a timer of the matching animation's length; on the instant
// clock none of them suspends, so a whole chain runs inside try_swap.
//
// After every emit and every nested step the chain checks that the board still lives: a handler may
// free it, and then nothing of it may be touched again.
#include "game/board/board_manager.h"

#include "game/board/board_gravity.h"
#include "game/board/board_moves.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

constexpr double FEVER_DAMAGE_FACTOR = 1.5;

struct NewSpecial {
  Cell anchor;
  Special kind;
  int colour;
};

}  // namespace

BoardContext BoardManager::_context() {
  return BoardContext{_board, *_rng, *_services, *_presenter, _totals, _slime_cleared};
}

int BoardManager::_group_damage(int count, int cascade_step) const {
  const double factor = 1.0 + Balance::COMBO_DAMAGE_STEP * cascade_step;
  const double fever = fever_active ? FEVER_DAMAGE_FACTOR : 1.0;
  // Halves round away from zero: 35 × 1.5 = 52.5 deals 53.
  return static_cast<int>(std::lround(Balance::damage_for_match(count) * factor * fever));
}

eng::Task<> BoardManager::_visual_swap(Cell a, Cell b) {
  _presenter->piece_swapped(_board.at(a).id, b, Balance::SWAP_TIME);
  _presenter->piece_swapped(_board.at(b).id, a, Balance::SWAP_TIME);
  co_await eng::wait(_clock, Balance::SWAP_TIME);
}

eng::Task<> BoardManager::_swap_chain(Cell a, Cell b) {
  const std::weak_ptr<const void> life = life_token();
  const Piece& pa = _board.at(a);
  const Piece& pb = _board.at(b);
  const bool both_special = pa.has_special() && pb.has_special();
  const bool colour_special = pa.special == Special::RAINBOW || pb.special == Special::RAINBOW ||
                              pa.special == Special::LIGHTNING || pb.special == Special::LIGHTNING;
  if (both_special || colour_special) {
    // Two specials make a combo; a rainbow or lightning with a piece makes a colour pair. The moved
    // piece's new cell comes first (board_actions.cpp).
    co_await _visual_swap(a, b);
    if (life.expired()) co_return;
    _board.swap_pieces(a, b);
    co_await _trigger_swapped_specials(b, a);
    if (life.expired()) co_return;
  } else if (pa.is_free_special() || pb.is_free_special()) {
    // A rocket or bomb fires in its new place, line or no line.
    const Cell fire = pa.is_free_special() ? b : a;
    co_await _visual_swap(a, b);
    if (life.expired()) co_return;
    _board.swap_pieces(a, b);
    co_await _fire_swapped_specials(fire, fire);
    if (life.expired()) co_return;
  } else {
    co_await _visual_swap(a, b);
    if (life.expired()) co_return;
    _board.swap_pieces(a, b);
    if (!has_any_match(_board)) {
      co_await _visual_swap(a, b);
      if (life.expired()) co_return;
      _board.swap_pieces(a, b);
      _busy = false;
      invalid_swap.emit();
      co_return;
    }
  }
  co_await _resolve_until_stable();
  if (life.expired()) co_return;
  obstacles_changed.emit(_board.count_obstacles());
  if (life.expired()) co_return;
  co_await _finish_chain();
}

// The blast of a rocket or bomb swapped with a plain piece: the destroy set starts with its new cell,
// its specials fire, and the step is reported as one special match.
eng::Task<> BoardManager::_fire_swapped_specials(Cell fire_first, Cell fire_second) {
  const std::weak_ptr<const void> life = life_token();
  BoardContext ctx = _context();
  DestroySet set;
  set.add(fire_first);
  if (_board.at(fire_second).has_special()) set.add(fire_second);
  damage_adjacent_blockers(ctx, set);
  expand_specials(ctx, set);
  match_resolved.emit(static_cast<int>(set.size()), 0, true);
  if (life.expired()) co_return;
  co_await _destroy_step(set);
  if (life.expired()) co_return;
  co_await _settle_gravity_and_treasures();
}

eng::Task<> BoardManager::_resolve_until_stable() {
  const std::weak_ptr<const void> life = life_token();
  for (int step = 0;; ++step) {
    const MatchList groups = find_all_matches(_board);
    if (groups.empty()) co_return;
    co_await _resolve_matches(groups, step);
    if (life.expired()) co_return;
    co_await _settle_gravity_and_treasures();
    if (life.expired()) co_return;
    _totals.max_cascade = std::max(_totals.max_cascade, step);
  }
}

eng::Task<> BoardManager::_resolve_matches(const MatchList& groups, int cascade_step) {
  const std::weak_ptr<const void> life = life_token();
  DestroySet set;
  FixedList<NewSpecial, MatchList::CAPACITY> specials;
  for (const MatchGroup& g : groups) {
    const Special kind = g.special();
    if (kind != Special::NONE) {
      const Cell anchor = g.anchor();
      specials.push_back({anchor, kind, _board.gem_at(anchor.x, anchor.y)});
    }
    for (Cell c : g.cells) set.add(c);
    // Fever is read group by group: a handler of the previous group may have started it.
    _totals.damage += _group_damage(g.count, cascade_step);
    _totals.energy += Balance::energy_for_match(g.count) + Balance::COMBO_ENERGY_BONUS * cascade_step;
    match_resolved.emit(g.count, cascade_step, kind != Special::NONE);
    if (life.expired()) co_return;
  }
  BoardContext ctx = _context();
  damage_adjacent_blockers(ctx, set);
  expand_specials(ctx, set);
  for (const NewSpecial& s : specials) set.remove(s.anchor);
  co_await _destroy_step(set);
  if (life.expired()) co_return;
  for (const NewSpecial& s : specials) {
    if (_board.is_empty(s.anchor)) continue;
    Piece& p = _board.at(s.anchor);
    // The new special takes the anchor's cover off, for no points.
    if (p.is_covered()) {
      if (p.is_slime()) _slime_cleared = true;
      p.set_obstacle(Obstacle::NONE);
    }
    p.set_special(s.kind);
    _presenter->piece_changed(p);
  }
}

eng::Task<> BoardManager::_destroy_step(const DestroySet& set) {
  const std::weak_ptr<const void> life = life_token();
  BoardContext ctx = _context();
  const DestroyOutcome out = destroy_cells(ctx, set, fever_active);
  if (!out.gem_counts.empty()) {
    gems_collected.emit(out.gem_counts);
    if (life.expired()) co_return;
  }
  if (out.destroyed_any) co_await eng::wait(_clock, Balance::DESTROY_TIME);
}

eng::Task<> BoardManager::_settle_gravity_and_treasures() {
  const std::weak_ptr<const void> life = life_token();
  BoardContext ctx = _context();
  for (;;) {
    if (apply_gravity(ctx)) {
      co_await eng::wait(_clock, Balance::FALL_TIME);
      if (life.expired()) co_return;
    }
    if (collect_bottom_treasures(ctx) == 0) break;
    _services->play_sfx("reward");
    co_await eng::wait(_clock, SettleTuning::CHEST_TIME);
    if (life.expired()) co_return;
    treasure_collected.emit(_board.count_treasures());
    if (life.expired()) co_return;
  }
  if (spawn_new(ctx)) co_await eng::wait(_clock, Balance::FALL_TIME);
}

eng::Task<> BoardManager::_finish_chain() {
  const std::weak_ptr<const void> life = life_token();
  const ChainTotals totals = _totals;
  _totals = {};
  if (!vx::has_available_move(_board)) {
    co_await shuffle_board();
    if (life.expired()) co_return;
  }
  _busy = false;
  chain_finished.emit(totals.damage, totals.energy, totals.max_cascade);
}

eng::Task<> BoardManager::shuffle_board() {
  const std::weak_ptr<const void> life = life_token();
  board_shuffled.emit();
  if (life.expired()) co_return;
  shuffle_colours(_board, *_rng, *_presenter);
  co_await eng::wait(_clock, ShuffleTuning::SHUFFLE_TIME);
}

}  // namespace vx
