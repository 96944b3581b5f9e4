// Neighbour hits, special firing and destruction.
#include "game/board/board_destruction.h"

#include "game/board/fixed_list.h"

namespace vx {

namespace {

struct Burst {
  RgbColor colour;
  int count;
  // Used in place of count when low graphics is on. The styles below set both to the same number,
  // so they look alike in either mode.
  int low_count;
  float speed;
};

constexpr Burst ICE_PEELED = {{0.65f, 0.94f, 1.0f}, 8, 8, 200.0f};
constexpr Burst SLIME_PEELED = {{0.28f, 0.96f, 0.42f}, 10, 10, 210.0f};
constexpr Burst STONE_CRACKED = {{0.72f, 0.76f, 0.84f}, 8, 8, 190.0f};
constexpr Burst NEIGHBOUR_CRACK = {{0.75f, 0.78f, 0.86f}, 8, 8, 180.0f};
constexpr Burst NEIGHBOUR_SLIME = {{0.3f, 0.95f, 0.42f}, 8, 8, 180.0f};
constexpr RgbColor NO_COLOUR_DEBRIS = {0.75f, 0.55f, 0.35f};
constexpr int SPECIAL_DESTROYED_COUNT = 14, SPECIAL_DESTROYED_LOW = 6;
constexpr float SPECIAL_DESTROYED_SPEED = 320.0f;
constexpr int PIECE_DESTROYED_COUNT = 10, PIECE_DESTROYED_LOW = 4;
constexpr float PIECE_DESTROYED_SPEED = 220.0f;

// Positions go to the presenter in cell units, with whole numbers at cell centres, so cell (2, 5)
// gives (2.0, 5.0).
eng::Vec2 centre(Cell c) { return {static_cast<float>(c.x), static_cast<float>(c.y)}; }

void burst(BoardContext& ctx, Cell at, const Burst& b, bool low_graphics = false) {
  ctx.cues.burst(centre(at), b.colour, low_graphics ? b.low_count : b.count, b.speed);
}

// Right, left, below, above.
constexpr std::array<Cell, 4> NEIGHBOURS = {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}};

}  // namespace

// --- Neighbour hits ---------------------------------------------------------------------------
void damage_adjacent_blockers(BoardContext& ctx, DestroySet& set) {
  Board& board = ctx.board;
  // Targets are collected first and hit afterwards, so the scan sees the board and the set as they
  // were on entry. The mask admits a cell once, which also keeps both lists within CELL_COUNT.
  FixedList<Cell, Board::CELL_COUNT> blockers;
  FixedList<Cell, Board::CELL_COUNT> slimes;
  // One bit per cell already listed. A crate lying between two cells of the set takes one hit per
  // call, not two.
  std::uint64_t marked = 0;
  const std::size_t start_size = set.size();  // cells appended below pass no hits on
  for (std::size_t i = 0; i < start_size; ++i) {
    const Cell c = set.cells()[i];
    for (Cell d : NEIGHBOURS) {
      const Cell n{c.x + d.x, c.y + d.y};
      const Piece* p = board.piece_at(n.x, n.y);
      if (!p || p->is_treasure()) continue;
      const std::uint64_t bit = Board::bit_of(n);
      if (marked & bit) continue;
      if (p->obstacle == Obstacle::CRATE || p->obstacle == Obstacle::STONE) {
        marked |= bit;
        blockers.push_back(n);
      } else if (p->is_slime() && !set.contains(n)) {
        // Slime that is in the set itself is left to destroy_cells. Knocked off here, it would
        // leave a bare piece that the same step then destroys, instead of a piece that survives
        // its peeling.
        marked |= bit;
        slimes.push_back(n);
      }
    }
  }
  for (Cell n : blockers) {
    Piece& p = board.at(n);
    // A stone with 2 hit points drops to 1 here and only shows a crack. At the next call that
    // reaches it, it drops to 0 and joins the set.
    --p.obstacle_hp;
    if (p.obstacle_hp <= 0) {
      // The piece stays on the board for now. destroy_cells removes it, since a stone with no more
      // than 1 hit point falls through to its last branch.
      set.add(n);
      ctx.totals.damage += BlastTuning::BLOCKER_BROKEN_DAMAGE;
    } else {
      ctx.cues.piece_hit(p.id);
      burst(ctx, n, NEIGHBOUR_CRACK);
    }
  }
  for (Cell n : slimes) {
    Piece& p = board.at(n);
    if (!p.is_slime()) continue;
    p.set_obstacle(Obstacle::NONE);
    ctx.cues.piece_hit(p.id);
    // Cued after the cover is gone, so the presenter is handed the piece in its new state.
    ctx.cues.piece_changed(p);
    ctx.slime_cleared = true;
    ctx.totals.damage += BlastTuning::SLIME_HIT_DAMAGE;
    burst(ctx, n, NEIGHBOUR_SLIME);
  }
}

// --- Firing -----------------------------------------------------------------------------------
namespace {

struct Firing {
  int damage;
  const char* sound;
};

// NONE and unknown values deal no damage. expand_specials tests has_special before it asks, so an
// ordinary piece never gets this far.
Firing firing_of(Special s) {
  switch (s) {
    case Special::ROCKET_H:
    case Special::ROCKET_V: return {Balance::ROCKET_DAMAGE, "rocket"};
    case Special::BOMB: return {Balance::BOMB_DAMAGE, "bomb"};
    case Special::RAINBOW: return {Balance::RAINBOW_DAMAGE, "special"};
    case Special::LIGHTNING: return {Balance::LIGHTNING_DAMAGE, "special"};
    case Special::NONE: break;
  }
  return {0, ""};
}

using CellStack = FixedList<Cell, Board::CELL_COUNT>;

// Adds the cell to the set and the stack if it is new; answers whether it was.
bool add_target(DestroySet& set, CellStack& stack, Cell c) {
  // A cell already in the set was stacked when it joined, so it is not stacked again. This bounds
  // the stack by CELL_COUNT and ends chains of specials that hit each other.
  if (!set.add(c)) return false;
  if (Board::in_bounds(c)) stack.push_back(c);
  return true;
}

// When `added` is given, it receives just the cells that were new to the set, not every cell of
// the colour.
void add_colour_cells(const Board& board, int colour, DestroySet& set, CellStack& stack,
                      FixedList<Cell, Board::CELL_COUNT>* added) {
  for (int x = 0; x < Board::WIDTH; ++x) {
    for (int y = 0; y < Board::HEIGHT; ++y) {
      if (board.gem_at(x, y) != colour) continue;
      if (add_target(set, stack, {x, y}) && added) added->push_back({x, y});
    }
  }
}

}  // namespace

void expand_specials(BoardContext& ctx, DestroySet& set, std::uint64_t pre_fired) {
  Board& board = ctx.board;
  // Holds cells still to be examined. It starts with the set's cells on the board, and add_target
  // pushes each newcomer, so a special caught in a blast fires in turn.
  CellStack stack;
  for (Cell c : set.cells())
    if (Board::in_bounds(c)) stack.push_back(c);
  std::uint64_t fired = pre_fired;
  while (!stack.empty()) {
    // The last cell pushed is handled first. This order is part of the game's outcome: rainbows,
    // and lightning without a gem colour, draw from the generator as they fire, so another order
    // would give them other colours.
    const Cell c = stack.back();
    stack.pop_back();
    const std::uint64_t bit = Board::bit_of(c);
    // Cells in pre_fired are stopped here: they stay in the set to be destroyed but neither score
    // nor blast.
    if (fired & bit) continue;
    const Piece& p = board.at(c);
    if (p.is_empty() || !p.has_special()) continue;
    fired |= bit;
    const Special kind = p.special;
    ctx.services.record_quest_stat("specials_used", 1);
    const Firing f = firing_of(kind);
    ctx.totals.damage += f.damage;
    ctx.totals.energy += Balance::SPECIAL_ENERGY;
    ctx.services.play_sfx(f.sound);
    switch (kind) {
      case Special::ROCKET_H:
        // Adds the whole row, empty cells and chests included; destroy_cells skips those later.
        for (int x = 0; x < Board::WIDTH; ++x) add_target(set, stack, {x, c.y});
        break;
      case Special::ROCKET_V:
        for (int y = 0; y < Board::HEIGHT; ++y) add_target(set, stack, {c.x, y});
        break;
      case Special::BOMB:
        // A 3 by 3 block clipped to the board: 9 cells in the open, 4 for a bomb in corner (0, 0).
        for (int dx = -1; dx <= 1; ++dx)
          for (int dy = -1; dy <= 1; ++dy)
            if (Board::in_bounds(c.x + dx, c.y + dy)) add_target(set, stack, {c.x + dx, c.y + dy});
        break;
      case Special::RAINBOW: add_colour_cells(board, ctx.rng.gem(), set, stack, nullptr); break;
      case Special::LIGHTNING: {
        // The generator is used only when the piece has no gem colour. An extra draw here would
        // shift every later draw of the game.
        const int colour = PieceTypes::is_gem(p.gem) ? int{p.gem} : ctx.rng.gem();
        FixedList<Cell, Board::CELL_COUNT> added;
        add_colour_cells(board, colour, set, stack, &added);
        int obstacles = 0;
        // Both loops test the limit, so the search ends at the second obstacle. It goes down each
        // column from the left, so the leftmost obstacles win. Those already in the set do not use
        // up the limit.
        for (int x = 0; x < Board::WIDTH && obstacles < BlastTuning::LIGHTNING_OBSTACLE_TARGETS; ++x) {
          for (int y = 0; y < Board::HEIGHT && obstacles < BlastTuning::LIGHTNING_OBSTACLE_TARGETS; ++y) {
            const Piece* q = board.piece_at(x, y);
            if (!q || !q->is_clearable_obstacle() || set.contains({x, y})) continue;
            add_target(set, stack, {x, y});
            added.push_back({x, y});
            ++obstacles;
          }
        }
        // Bolts go only to cells this firing added. If the set already held all its targets, there
        // is no cue.
        if (!added.empty()) ctx.cues.lightning_bolts(c, std::span<const Cell>(added.data(), added.size()));
        break;
      }
      case Special::NONE: break;
    }
  }
}

// --- Destruction ------------------------------------------------------------------------------
DestroyOutcome destroy_cells(BoardContext& ctx, const DestroySet& set, bool fever) {
  DestroyOutcome out;
  if (set.empty()) return out;
  Board& board = ctx.board;
  const bool low = ctx.services.low_graphics();
  const int factor = fever ? 2 : 1;
  // Fever doubles the colour counts but not popped. Three gems of one colour add 6 to that colour
  // and 3 to popped.
  auto count = [&](const Piece& p) {
    if (!PieceTypes::is_gem(p.gem)) return;
    out.gem_counts.counts[static_cast<std::size_t>(p.gem)] += factor;
    ++out.popped;
  };
  for (Cell c : set.cells()) {
    if (!Board::in_bounds(c)) continue;
    Piece& p = board.at(c);
    if (p.is_empty() || p.is_treasure()) continue;
    if (p.obstacle == Obstacle::ICE || p.obstacle == Obstacle::SLIME) {
      // Read before the cover is cleared, because is_slime answers false afterwards.
      const bool slime = p.is_slime();
      p.set_obstacle(Obstacle::NONE);
      ctx.cues.piece_hit(p.id);
      ctx.cues.piece_changed(p);
      if (slime) ctx.slime_cleared = true;
      ctx.totals.damage += slime ? BlastTuning::SLIME_PEEL_DAMAGE : BlastTuning::ICE_PEEL_DAMAGE;
      burst(ctx, c, slime ? SLIME_PEELED : ICE_PEELED, low);
      // The uncovered piece stays on the board yet counts as popped. A step that only peels covers
      // therefore returns popped above 0 with destroyed_any still false.
      count(p);
    } else if (p.obstacle == Obstacle::STONE && p.obstacle_hp > 1) {
      // Only a stone with more than 1 hit point survives, and it is not counted. A crate goes to
      // the branch below whatever its hit points.
      --p.obstacle_hp;
      ctx.cues.piece_hit(p.id);
      ctx.cues.piece_changed(p);
      burst(ctx, c, STONE_CRACKED, low);
    } else {
      count(p);
      const RgbColor colour = PieceTypes::is_gem(p.gem) ? PieceTypes::color_for(p.gem) : NO_COLOUR_DEBRIS;
      if (p.has_special())
        ctx.cues.burst(centre(c), colour, low ? SPECIAL_DESTROYED_LOW : SPECIAL_DESTROYED_COUNT,
                       SPECIAL_DESTROYED_SPEED);
      else
        ctx.cues.burst(centre(c), colour, low ? PIECE_DESTROYED_LOW : PIECE_DESTROYED_COUNT,
                       PIECE_DESTROYED_SPEED);
      // `p` refers to the piece in its cell, so its id, colour and special are read before
      // remove_piece empties that cell.
      ctx.cues.piece_destroyed(p.id, Balance::DESTROY_TIME);
      board.remove_piece(c);
      out.destroyed_any = true;
    }
  }
  if (out.popped > 0) ctx.services.record_quest_stat("gems_matched", out.popped);
  return out;
}

}  // namespace vx
