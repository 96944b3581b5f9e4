// AIController: the computer foe of arena and tournament fights. On each enemy turn it lists every
// swap of two neighbours that lines something up, scores them by length, shape and specials, ranks
// them with a small random part, and with a chance set by the difficulty, the arena tier and the
// foe's level takes a weaker one instead of the best.
//
// It only reads the board: swaps are tried on a copy of the board's matching colours. Every draw it
// makes goes through the generator it is given (the battle's own), in a fixed order: one real per
// candidate for its random part, then, with two candidates or more, one real for the mistake roll,
// and after a mistake one pick for the weaker move. A battle replayed from the same seeds therefore
// gets the same moves.
#pragma once

#include "engine/core/node.h"
#include "engine/core/random.h"
#include "game/board/board.h"
#include "game/board/board_rng.h"
#include "game/board/fixed_list.h"
#include "game/core/balance.h"

#include <cstdint>
#include <optional>

namespace vx {

class BoardManager;

// One candidate swap: the first cell, the step to the other one ((1, 0) right or (0, 1) down), the
// longest line the swap forms (4 for a 2 × 2 square, 5 for a rainbow, a lightning or two specials),
// the shape and special bonus, and the ranking score.
struct AIMove {
  int x = 0;
  int y = 0;
  Cell dir{1, 0};
  int match_len = 0;
  double bonus = 0.0;
  double score = 0.0;

  bool operator==(const AIMove&) const = default;
};

// What a simulated swap forms.
struct SwapOutcome {
  int match_len = 0;
  double bonus = 0.0;
  bool operator==(const SwapOutcome&) const = default;
};

// The chosen move and where it stood among the ranked candidates (0: the best).
struct AIDecision {
  AIMove move;
  int rank = 0;
  int candidates = 0;
};

// Every right and down swap of the board: 7 × 8 + 8 × 7.
using AIMoveList = FixedList<AIMove, (Board::WIDTH - 1) * Board::HEIGHT + Board::WIDTH * (Board::HEIGHT - 1)>;

struct AITuning {
  // The mistake chance falls by these per arena tier and per foe level above 3...
  static constexpr double CHANCE_PER_TIER = 0.03;
  static constexpr double CHANCE_PER_LEVEL = 0.015;
  static constexpr int LEVEL_FREE = 3;
  // ...but never below the difficulty's floor (0 for a difficulty the table lacks).
  static constexpr double EASY_FLOOR = 0.24;
  static constexpr double NORMAL_FLOOR = 0.04;
  static constexpr double HARD_FLOOR = 0.0;
  // Away from EASY a mistake takes one of the next few moves only.
  static constexpr int MISTAKE_SPAN = 3;
  // Bonuses of a swap.
  static constexpr double RAINBOW_BONUS = 15.0;
  static constexpr double LIGHTNING_BONUS = 14.0;
  static constexpr double SPECIAL_PAIR_BONUS = 13.0;
  static constexpr double SWAPPED_SPECIAL_BONUS = 6.0;
  static constexpr double CROSSING_BONUS = 10.0;
  static constexpr double SQUARE_BONUS = 7.0;
  // Score on top of length and bonus.
  static constexpr double LINE_OF_FIVE_SCORE = 10.0;
  static constexpr double LINE_OF_FOUR_SCORE = 5.0;
  static constexpr double RANDOM_SCORE = 0.5;  // the random part lies in [0, this)
};

class AIController : public eng::Node {
public:
  AIController();

  // --- set-up -------------------------------------------------------------------------------------
  // Stores the board (read only; it must outlive the controller or be set again) and the skill; the
  // level is raised to at least 1.
  void setup(const BoardManager* board_manager, Difficulty difficulty_, int arena_tier_ = 0, int enemy_level_ = 1);
  // The generator every draw goes through (it must outlive the controller or be unset); null: the
  // controller's own, which reseed() seeds.
  void set_generator(BoardRng* rng);
  // The same for a plain PCG32, such as the battle's own generator; its state advances with each draw.
  void set_generator(eng::Pcg32* rng);
  void reseed(std::uint64_t seed);

  // --- moves --------------------------------------------------------------------------------------
  // The move to play, or nothing without a board or without a candidate.
  std::optional<AIMove> choose_move();
  // The same with its rank among the candidates.
  std::optional<AIDecision> decide();

  // --- queries ------------------------------------------------------------------------------------
  double mistake_chance() const { return mistake_chance_for(difficulty, arena_tier, enemy_level); }

  // --- the rules, on plain values -----------------------------------------------------------------
  // max(floor, base - 0.03 × tier - 0.015 × max(0, level - 3)).
  static double mistake_chance_for(Difficulty difficulty, int arena_tier, int enemy_level);
  // What swapping cells a and b would form; 0 when either is empty, a blocker or off the board.
  static SwapOutcome simulate(const Board& board, Cell a, Cell b);
  // Every candidate in scan order (x, then y; right before down), scored, one draw each.
  static AIMoveList all_legal_moves(const Board& board, BoardRng& rng);
  // The candidates ranked, best first, then the pick: the draws described at the top.
  static std::optional<AIDecision> decide(const Board& board, Difficulty difficulty, int arena_tier, int enemy_level,
                                          BoardRng& rng);

  // The fields a battle sets (through setup) and reads.
  const BoardManager* board = nullptr;
  Difficulty difficulty = Difficulty::NORMAL;
  int arena_tier = 0;
  int enemy_level = 1;

private:
  BoardRng& _generator() { return _rng ? *_rng : _own_rng; }

  // Draws from a PCG32 that someone else owns.
  class Pcg32Ref final : public BoardRng {
  public:
    std::uint32_t next() override { return pcg->next(); }
    eng::Pcg32* pcg = nullptr;
  };

  BoardRng* _rng = nullptr;
  Pcg32Ref _pcg_ref;
  Pcg32BoardRng _own_rng{1};
};

}  // namespace vx
