// BoardScene: a seeded board to play with the mouse or a finger, on its own screen: the board view
// where the battle puts its board (BoardPlacement), every swipe played at once. It stands where the battle will be until the battle
// screen exists; the back key returns to the menu.
#pragma once

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "game/board/board_services.h"
#include "game/scenes/scene.h"

#include <cstdint>

namespace vx {

class BoardView;

class BoardScene final : public Scene {
public:
  static constexpr std::uint64_t DEFAULT_SEED = 20261231;

  // `services` and `looks` must outlive the scene; the board's chains run on the tree's clock.
  BoardScene(BoardServices& services, eng::Pcg32& looks, std::uint64_t seed = DEFAULT_SEED);

  BoardView* board_view() const { return _view; }
  std::uint64_t seed() const { return _seed; }

protected:
  void ready() override;

private:
  // Puts the board and its clip where a screen of this size wants them.
  void _place(eng::Vec2 screen);

  BoardServices& _services;
  eng::Pcg32& _looks;
  std::uint64_t _seed;
  eng::Control* _clip = nullptr;
  BoardView* _view = nullptr;
};

}  // namespace vx
