// What a battle needs from outside besides the board and the progress rules, each behind a small
// interface with a null form, so a battle runs the same in the game, in a tool and in a test:
// sounds and music, the device (vibration, the web portal's gameplay notices), the online link that
// carries this side's moves to the opponent, and the computer player that picks the foe's swaps.
#pragma once

#include "engine/core/random.h"
#include "game/board/board.h"
#include "game/core/balance.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

namespace vx {

class AIController;
class BoardManager;

class BattleServices {
 public:
  virtual ~BattleServices() = default;

  virtual void play_sfx(std::string_view name) { (void)name; }
  virtual void play_music(std::string_view name) { (void)name; }
  virtual void vibrate(int milliseconds) { (void)milliseconds; }
  virtual void notify_gameplay_start() {}
  virtual void notify_gameplay_stop() {}
};

// This side's moves on their way to the online opponent.
class OnlineDuelLink {
 public:
  virtual ~OnlineDuelLink() = default;

  virtual void send_swap(int x, int y, int dx, int dy) { (void)x, (void)y, (void)dx, (void)dy; }
  virtual void send_booster(std::string_view kind, int x, int y) { (void)kind, (void)x, (void)y; }
  virtual void send_ability(std::string_view ability_id) { (void)ability_id; }
  virtual void send_pass() {}
  virtual void send_match_over(bool won) { (void)won; }
  virtual void forfeit_match() {}
};

// One swap the computer chose: the first cell and a step right (1, 0) or down (0, 1).
struct FoeMove {
  int x = 0;
  int y = 0;
  Cell dir{1, 0};
  int match_len = 0;
  double bonus = 0.0;
  double score = 0.0;
};

// The computer player of arena and tournament fights.
class FoePlayer {
 public:
  virtual ~FoePlayer() = default;

  virtual void setup(BoardManager& board, Difficulty difficulty, int arena_tier, int enemy_level) = 0;
  // The chosen swap, or nothing when the board offers none.
  [[nodiscard]] virtual std::optional<FoeMove> choose_move() = 0;
};

// Makes the battle's computer player.
class FoePlayerFactory {
 public:
  virtual ~FoePlayerFactory() = default;
  [[nodiscard]] virtual std::unique_ptr<FoePlayer> make() = 0;
};

// The game's computer player (AIController) behind the seam; every draw goes through `rng`, which
// must outlive it.
class ComputerFoePlayer final : public FoePlayer {
 public:
  explicit ComputerFoePlayer(eng::Pcg32& rng);
  ~ComputerFoePlayer() override;

  void setup(BoardManager& board, Difficulty difficulty, int arena_tier, int enemy_level) override;
  [[nodiscard]] std::optional<FoeMove> choose_move() override;

 private:
  std::unique_ptr<AIController> _ai;
};

}  // namespace vx
