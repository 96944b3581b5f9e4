// Playing the player's side with the computer player.
#include "game/battle/screen/battle_autoplay.h"

namespace vx {

// Plays the player's side from process(), frame by frame. Once the battle has a board it sets the
// computer player up, then waits for the player's turn on an idle board and, after THINK_TIME,
// fires the ability or reports a swipe.
BattleAutoplay::BattleAutoplay(Battle& battle, Difficulty difficulty, std::uint64_t seed)
    : eng::Node("BattleAutoplay"), _battle(battle), _difficulty(difficulty) {
  _ai.reseed(seed);
}

std::optional<Difficulty> BattleAutoplay::parse_difficulty(std::string_view word) {
  if (word == "easy") return Difficulty::EASY;
  if (word == "normal") return Difficulty::NORMAL;
  if (word == "hard") return Difficulty::HARD;
  return std::nullopt;
}

void BattleAutoplay::process(double dt) {
  Battle* b = _battle.get();
  if (!b || !b->_board) return;
  if (!_set_up) {
    // Setup waits for the first frame with a board and runs once.
    _ai.setup(b->_board, _difficulty, b->arena_tier(), b->hero_level());
    _set_up = true;
  }
  if (b->state != Battle::State::PLAYER_TURN || b->_board->is_busy() || !b->_board->accept_input) {
    // Any interruption restarts the pause, so the 0.35 s must be idle without a break.
    _waited = 0.0;
    return;
  }
  _waited += dt;
  if (_waited < THINK_TIME) return;
  _waited = 0.0;
  if (b->player_energy >= b->hero_data().energy_required) {
    ++_abilities;
    b->use_ability();
    return;
  }
  // Without a move nothing is sent, and the choice is tried again after another pause.
  if (const std::optional<AIMove> m = _ai.choose_move()) {
    ++_moves;
    b->_board->player_swiped.emit(m->x, m->y, m->dir);
  }
}

}  // namespace vx
