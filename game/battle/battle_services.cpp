// The game's computer player behind the battle's seam; see battle_services.h.
#include "game/battle/battle_services.h"

#include "game/battle/ai_controller.h"
#include "game/board/board_manager.h"

namespace vx {

// Wraps AIController so that a battle can use it as a FoePlayer: setup hands it the board,
// choose_move copies its answer field by field, and no move stays nothing.
ComputerFoePlayer::ComputerFoePlayer(eng::Pcg32& rng) : _ai(std::make_unique<AIController>()) { _ai->set_generator(&rng); }

// Defined here because unique_ptr needs the complete AIController, which the header only declares.
ComputerFoePlayer::~ComputerFoePlayer() = default;

void ComputerFoePlayer::setup(BoardManager& board, Difficulty difficulty, int arena_tier, int enemy_level) {
  _ai->setup(&board, difficulty, arena_tier, enemy_level);
}

std::optional<FoeMove> ComputerFoePlayer::choose_move() {
  const std::optional<AIMove> move = _ai->choose_move();
  if (!move) return std::nullopt;
  return FoeMove{move->x, move->y, move->dir, move->match_len, move->bonus, move->score};
}

}  // namespace vx
