// Boss hazards and slime growth.
#include "game/board/board_hazards.h"

#include "game/board/blast_patterns.h"
#include "game/board/board_moves.h"
#include "game/board/match_finder.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vx {

namespace {

constexpr BurstStyle ICE_CAST = {{0.6f, 0.92f, 1.0f}, 8, 8, 180.0f};
constexpr BurstStyle SLIME_SPREAD = {{0.28f, 0.96f, 0.42f}, 8, 8, 170.0f};
constexpr BurstStyle BOSS_SLIME = {{0.28f, 0.96f, 0.42f}, 9, 9, 190.0f};
constexpr BurstStyle CRATE_CAST = {{0.75f, 0.5f, 0.25f}, 9, 9, 180.0f};
constexpr BurstStyle SPECIAL_STRIPPED = {{0.85f, 0.42f, 1.0f}, 12, 12, 220.0f};
constexpr BurstStyle COLOURS_SWAPPED = {{0.82f, 0.42f, 1.0f}, 8, 8, 170.0f};

// Right, left, below, above.
constexpr std::array<Cell, 4> NEIGHBOURS = {Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}};

// A null pointer answers false, so callers can pass the result of piece_at straight in.
bool is_plain(const Piece* p) { return p && p->obstacle == Obstacle::NONE && !p->has_special(); }

// The plain pieces of rows first..last, scan order.
CellList plain_pool(const Board& board, int first_row, int last_row) {
  // The scan order is part of the result: the shuffle works on positions in this list, so listing
  // the cells differently would cover other pieces from the same seed.
  CellList pool;
  for (int x = 0; x < Board::WIDTH; ++x)
    for (int y = first_row; y <= last_row; ++y)
      if (is_plain(board.piece_at(x, y))) pool.push_back({x, y});
  return pool;
}

// Shuffles the pool and covers its first `count` pieces.
int cover_from_pool(Board& board, BoardRng& rng, BoardPresenter& cues, CellList pool, int count, Obstacle kind,
                    const BurstStyle& burst) {
  // The pool is a copy, so the caller's list keeps its order. The whole pool is shuffled before
  // the count is looked at, so the count does not affect how the generator is used.
  rng.shuffle(pool.begin(), pool.size());
  // A negative count becomes 0 and a large one stops at the pool: a count of 5 with 3 candidates
  // covers 3, and an empty pool covers none.
  const int n = std::clamp(count, 0, static_cast<int>(pool.size()));
  for (int i = 0; i < n; ++i) {
    const Cell c = pool[static_cast<std::size_t>(i)];
    Piece& p = board.at(c);
    p.set_obstacle(kind);
    cues.piece_changed(p);
    spawn_burst(cues, c, burst);
  }
  return n;
}

void reroll_if_stuck(Board& board, BoardRng& rng, BoardPresenter& cues) {
  // Called after the board has been changed, so the move search sees the new crates or colours.
  if (!has_available_move(board)) (void)shuffle_grid_instant(board, rng, cues);
}

bool swap_two_colours(Board& board, BoardRng& rng, BoardPresenter& cues, const CellList& plain) {
  // With fewer than two plain pieces there is no pair to swap, and the generator is left
  // untouched.
  if (plain.size() < 2) return false;
  const int n = static_cast<int>(plain.size());
  for (int attempt = 0; attempt < HazardTuning::DISRUPT_TRIES; ++attempt) {
    // Each try makes two picks, also when the pair is then rejected. Picking the same cell twice
    // or two equal colours uses up a try.
    const Cell a = plain[static_cast<std::size_t>(rng.pick(n))];
    const Cell b = plain[static_cast<std::size_t>(rng.pick(n))];
    Piece& pa = board.at(a);
    Piece& pb = board.at(b);
    if (a == b || pa.gem == pb.gem) continue;
    // The swap is tried on the real board, because has_any_match reads the whole grid. Cues wait
    // for the verdict, so the presenter never sees a rejected try.
    std::swap(pa.gem, pb.gem);
    if (!has_any_match(board)) {
      cues.piece_changed(pa);
      cues.piece_changed(pb);
      spawn_burst(cues, a, COLOURS_SWAPPED);
      spawn_burst(cues, b, COLOURS_SWAPPED);
      return true;
    }
    // Undoes the try, so a false answer leaves the colours as they were. False means that no try
    // succeeded, not that no harmless swap exists.
    std::swap(pa.gem, pb.gem);
  }
  return false;
}

}  // namespace

int cast_ice(Board& board, BoardRng& rng, BoardPresenter& cues, int count) {
  return cover_from_pool(board, rng, cues, plain_pool(board, HazardTuning::ICE_FIRST_ROW, Board::HEIGHT - 1), count,
                         Obstacle::ICE, ICE_CAST);
}

int cast_slime(Board& board, BoardRng& rng, BoardPresenter& cues, int count) {
  return cover_from_pool(board, rng, cues, plain_pool(board, HazardTuning::SLIME_FIRST_ROW, Board::HEIGHT - 1),
                         count, Obstacle::SLIME, BOSS_SLIME);
}

int cast_crates(Board& board, BoardRng& rng, BoardPresenter& cues, int count) {
  // The count is kept before the possible re-roll, which does not alter the answer.
  const int placed = cover_from_pool(board, rng, cues,
                                     plain_pool(board, HazardTuning::CRATE_FIRST_ROW, HazardTuning::CRATE_LAST_ROW),
                                     count, Obstacle::CRATE, CRATE_CAST);
  reroll_if_stuck(board, rng, cues);
  return placed;
}

int spread_slime(Board& board, BoardRng& rng, BoardPresenter& cues, int count) {
  CellList candidates;
  // Marks cells already listed. A piece touching two slimes is listed once, so it is no likelier
  // to be picked and cannot be counted twice.
  std::uint64_t listed = 0;
  for (int x = 0; x < Board::WIDTH; ++x) {
    for (int y = 0; y < Board::HEIGHT; ++y) {
      const Piece* p = board.piece_at(x, y);
      if (!p || !p->is_slime()) continue;
      for (Cell d : NEIGHBOURS) {
        const Cell n{x + d.x, y + d.y};
        const Piece* q = board.piece_at(n.x, n.y);
        // Only the cover is tested, not is_plain, which is how specials become candidates. Slime
        // itself fails the test, so it is never covered again.
        if (!q || q->obstacle != Obstacle::NONE || (listed & Board::bit_of(n))) continue;
        listed |= Board::bit_of(n);
        candidates.push_back(n);
      }
    }
  }
  // Candidates were gathered before anything is covered, so slime placed by this call does not
  // spread further until the next one.
  return cover_from_pool(board, rng, cues, candidates, count, Obstacle::SLIME, SLIME_SPREAD);
}

bool cast_disrupt(Board& board, BoardRng& rng, BoardPresenter& cues) {
  CellList specials;
  CellList plain;
  for (int x = 0; x < Board::WIDTH; ++x) {
    for (int y = 0; y < Board::HEIGHT; ++y) {
      const Piece* p = board.piece_at(x, y);
      if (!p || p->is_blocker()) continue;
      // A rainbow lands in neither list: it is barred here, and is_plain turns down every special.
      // The disruption thus neither strips it nor recolours it.
      if (p->has_special() && p->special != Special::RAINBOW) specials.push_back({x, y});
      else if (is_plain(p)) plain.push_back({x, y});
    }
  }
  bool acted = false;
  if (!specials.empty()) {
    const Cell c = specials[static_cast<std::size_t>(rng.pick(static_cast<int>(specials.size())))];
    Piece& p = board.at(c);
    p.set_special(Special::NONE);
    cues.piece_changed(p);
    spawn_burst(cues, c, SPECIAL_STRIPPED);
    acted = true;
  } else {
    // Reached only when there is no special to strip. It may fail, and then the board is unchanged
    // and the re-roll is skipped.
    acted = swap_two_colours(board, rng, cues, plain);
  }
  if (acted) reroll_if_stuck(board, rng, cues);
  return acted;
}

}  // namespace vx
