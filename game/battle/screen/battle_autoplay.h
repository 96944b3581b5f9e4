// BattleAutoplay: the computer player on the player's side. Whenever the battle hands the player the
// turn with the board idle, it fires the ability when the energy is full, else plays the swap the
// computer player chooses through the board's own swipe report, as a finger would; a battle then
// plays itself from its start to its result. Used by the runner's --autoplay.
#pragma once

#include "engine/core/node.h"
#include "game/battle/ai_controller.h"
#include "game/battle/battle.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace vx {

class BattleAutoplay final : public eng::Node {
 public:
  // The pause before each own action, so that a watched battle reads like one played by hand.
  static constexpr double THINK_TIME = 0.35;

  BattleAutoplay(Battle& battle, Difficulty difficulty, std::uint64_t seed);

  // "easy", "normal" or "hard"; nothing for any other word.
  [[nodiscard]] static std::optional<Difficulty> parse_difficulty(std::string_view word);

  [[nodiscard]] int moves_played() const { return _moves; }
  [[nodiscard]] int abilities_fired() const { return _abilities; }

 protected:
  void process(double dt) override;

 private:
  eng::ObjectRef<Battle> _battle;
  Difficulty _difficulty;
  AIController _ai;
  bool _set_up = false;
  double _waited = 0.0;
  int _moves = 0;
  int _abilities = 0;
};

}  // namespace vx
