// The computer player's candidates, scores and mistakes.
#include "game/battle/ai_controller.h"

#include "game/board/board_manager.h"
#include "game/board/match_finder.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace vx {

namespace {

constexpr int MIN_RUN = 3;
constexpr int SQUARE_LEN = 4;
constexpr int SPECIAL_SWAP_LEN = 5;

// The matching colours with a border of one cell without colour all round, so that runs and squares
// stop at the edge without a bounds test: the cell (x, y) is entry (x + 1) × STRIDE + y + 1.
constexpr int STRIDE = Board::HEIGHT + 2;
using PaddedColours = std::array<std::int8_t, static_cast<std::size_t>((Board::WIDTH + 2) * STRIDE)>;

constexpr int padded_index(int x, int y) { return (x + 1) * STRIDE + y + 1; }

PaddedColours padded_colours(const Board& board) {
  PaddedColours colours;
  colours.fill(PieceTypes::NO_GEM);
  const ColourGrid plain = matching_colours(board);
  for (int x = 0; x < Board::WIDTH; ++x)
    for (int y = 0; y < Board::HEIGHT; ++y)
      colours[static_cast<std::size_t>(padded_index(x, y))] = plain[static_cast<std::size_t>(Board::index_of({x, y}))];
  return colours;
}

// Whether one of the four 2 × 2 blocks that hold the cell is wholly of colour c (c is a colour, so a
// block reaching into the border never is).
bool forms_square_at(const std::int8_t* at, int c) {
  constexpr int D[4][2] = {{-1, -1}, {-1, 0}, {0, -1}, {0, 0}};
  for (const auto& d : D) {
    const std::int8_t* corner = at + d[0] * STRIDE + d[1];
    if (corner[0] == c && corner[1] == c && corner[STRIDE] == c && corner[STRIDE + 1] == c) return true;
  }
  return false;
}

// The longest line through the cell (a square counts as four) and its shape bonus.
SwapOutcome eval_cell(const PaddedColours& colours, Cell cell) {
  const std::int8_t* at = &colours[static_cast<std::size_t>(padded_index(cell.x, cell.y))];
  const int c = *at;
  if (c < 0) return {};
  int h = 1;
  for (const std::int8_t* p = at - STRIDE; *p == c; p -= STRIDE) ++h;
  for (const std::int8_t* p = at + STRIDE; *p == c; p += STRIDE) ++h;
  int v = 1;
  for (const std::int8_t* p = at - 1; *p == c; --p) ++v;
  for (const std::int8_t* p = at + 1; *p == c; ++p) ++v;
  const bool square = forms_square_at(at, c);
  int best = std::max(h, v);
  if (square && best < SQUARE_LEN) best = SQUARE_LEN;
  if (best < MIN_RUN) return {};
  const double bonus = h >= MIN_RUN && v >= MIN_RUN ? AITuning::CROSSING_BONUS : square ? AITuning::SQUARE_BONUS : 0.0;
  return {best, bonus};
}

bool swappable(const Piece* p) { return p && !p->is_blocker(); }

// The matching colour a piece would show with another colour: none for rockets and bombs.
std::int8_t colour_with(const Piece& piece, std::int8_t gem) { return piece.is_free_special() ? PieceTypes::NO_GEM : gem; }

// The simulation on the board's matching colours, which it changes for the two cells and restores.
SwapOutcome simulate_on(const Board& board, PaddedColours& colours, Cell a, Cell b) {
  const Piece* pa = board.piece_at(a.x, a.y);
  const Piece* pb = board.piece_at(b.x, b.y);
  if (!swappable(pa) || !swappable(pb)) return {};
  if (pa->special == Special::RAINBOW || pb->special == Special::RAINBOW) return {SPECIAL_SWAP_LEN, AITuning::RAINBOW_BONUS};
  if (pa->special == Special::LIGHTNING || pb->special == Special::LIGHTNING)
    return {SPECIAL_SWAP_LEN, AITuning::LIGHTNING_BONUS};
  if (pa->has_special() && pb->has_special()) return {SPECIAL_SWAP_LEN, AITuning::SPECIAL_PAIR_BONUS};

  // The colours change places; the specials stay in their cells.
  auto& ca = colours[static_cast<std::size_t>(padded_index(a.x, a.y))];
  auto& cb = colours[static_cast<std::size_t>(padded_index(b.x, b.y))];
  const std::int8_t keep_a = ca;
  const std::int8_t keep_b = cb;
  ca = colour_with(*pa, pb->gem);
  cb = colour_with(*pb, pa->gem);
  const SwapOutcome ea = eval_cell(colours, a);
  const SwapOutcome eb = eval_cell(colours, b);
  ca = keep_a;
  cb = keep_b;

  SwapOutcome out{std::max(ea.match_len, eb.match_len), ea.bonus + eb.bonus};
  if (out.match_len >= MIN_RUN && (pa->has_special() || pb->has_special())) out.bonus += AITuning::SWAPPED_SPECIAL_BONUS;
  return out;
}

double shape_score(int match_len) {
  if (match_len >= 5) return AITuning::LINE_OF_FIVE_SCORE;
  if (match_len == 4) return AITuning::LINE_OF_FOUR_SCORE;
  return 0.0;
}

double floor_of(Difficulty difficulty) {
  switch (difficulty) {
    case Difficulty::EASY:
      return AITuning::EASY_FLOOR;
    case Difficulty::NORMAL:
      return AITuning::NORMAL_FLOOR;
    case Difficulty::HARD:
      return AITuning::HARD_FLOOR;
  }
  return 0.0;
}

}  // namespace

AIController::AIController() : eng::Node("AIController") {}

void AIController::setup(const BoardManager* board_manager, Difficulty difficulty_, int arena_tier_, int enemy_level_) {
  board = board_manager;
  difficulty = difficulty_;
  arena_tier = arena_tier_;
  enemy_level = std::max(1, enemy_level_);
}

void AIController::set_generator(BoardRng* rng) { _rng = rng; }

void AIController::set_generator(eng::Pcg32* rng) {
  _pcg_ref.pcg = rng;
  _rng = rng ? &_pcg_ref : nullptr;
}

void AIController::reseed(std::uint64_t seed) { _own_rng = Pcg32BoardRng(seed); }

std::optional<AIMove> AIController::choose_move() {
  const auto d = decide();
  if (!d) return std::nullopt;
  return d->move;
}

std::optional<AIDecision> AIController::decide() {
  if (!board) return std::nullopt;
  return decide(board->board(), difficulty, arena_tier, enemy_level, _generator());
}

double AIController::mistake_chance_for(Difficulty difficulty, int arena_tier, int enemy_level) {
  const double base =
      Balance::ai_mistake_chance(static_cast<int>(difficulty)).value_or(Balance::AI_MISTAKE_CHANCE_FALLBACK);
  const int levels_above = std::max(0, enemy_level - AITuning::LEVEL_FREE);
  const double chance = base - AITuning::CHANCE_PER_TIER * arena_tier - AITuning::CHANCE_PER_LEVEL * levels_above;
  return std::max(floor_of(difficulty), chance);
}

SwapOutcome AIController::simulate(const Board& board, Cell a, Cell b) {
  PaddedColours colours = padded_colours(board);
  return simulate_on(board, colours, a, b);
}

AIMoveList AIController::all_legal_moves(const Board& board, BoardRng& rng) {
  PaddedColours colours = padded_colours(board);
  AIMoveList moves;
  const auto consider = [&](Cell a, Cell dir) {
    const Cell b{a.x + dir.x, a.y + dir.y};
    if (!Board::in_bounds(b)) return;
    const SwapOutcome o = simulate_on(board, colours, a, b);
    if (o.match_len <= 0) return;
    const double score = o.match_len + o.bonus + shape_score(o.match_len) + rng.real() * AITuning::RANDOM_SCORE;
    moves.push_back({a.x, a.y, dir, o.match_len, o.bonus, score});
  };
  for (int x = 0; x < Board::WIDTH; ++x) {
    for (int y = 0; y < Board::HEIGHT; ++y) {
      consider({x, y}, {1, 0});
      consider({x, y}, {0, 1});
    }
  }
  return moves;
}

std::optional<AIDecision> AIController::decide(const Board& board, Difficulty difficulty, int arena_tier,
                                               int enemy_level, BoardRng& rng) {
  const AIMoveList moves = all_legal_moves(board, rng);
  const int n = static_cast<int>(moves.size());
  if (n == 0) return std::nullopt;

  // Highest score first; an exact tie keeps scan order, so the ranking is the same on every library.
  std::array<std::uint8_t, AIMoveList::CAPACITY> order{};
  for (int i = 0; i < n; ++i) order[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  std::sort(order.begin(), order.begin() + n, [&](std::uint8_t l, std::uint8_t r) {
    if (moves[l].score != moves[r].score) return moves[l].score > moves[r].score;
    return l < r;
  });

  int rank = 0;
  if (n >= 2 && rng.real() < mistake_chance_for(difficulty, arena_tier, std::max(1, enemy_level))) {
    const int span = difficulty == Difficulty::EASY ? n - 1 : std::min(AITuning::MISTAKE_SPAN, n - 1);
    rank = 1 + rng.pick(std::max(1, span));
  }
  return AIDecision{moves[order[static_cast<std::size_t>(rank)]], rank, n};
}

}  // namespace vx
