// BoardScene: a seeded board to play with the mouse or a finger, on its own screen: the board view
// in the middle, every swipe played at once. It stands where the battle will be until the battle
// screen exists; the back key returns to the menu.
#pragma once

#include "engine/core/random.h"
#include "game/board/board_services.h"
#include "game/scenes/scene.h"

#include <cstdint>

namespace vx {

class BoardView;

class BoardScene final : public Scene {
public:
  static constexpr std::uint64_t DEFAULT_SEED = 20261231;
  static constexpr float BOARD_CENTRE_Y = 700.0f;

  // `services` and `looks` must outlive the scene; the board's chains run on the tree's clock.
  BoardScene(BoardServices& services, eng::Pcg32& looks, std::uint64_t seed = DEFAULT_SEED);

  BoardView* board_view() const { return _view; }
  std::uint64_t seed() const { return _seed; }

protected:
  void ready() override;

private:
  BoardServices& _services;
  eng::Pcg32& _looks;
  std::uint64_t _seed;
  BoardView* _view = nullptr;
};

}  // namespace vx
