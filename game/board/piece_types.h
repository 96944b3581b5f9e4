// The three kinds a piece is made of (colour, special, obstacle), the number of colours and the
// colours the gems are drawn in. The enums are passed as their whole numbers at the board's edges
// (save data, the probe, the network), so their order is fixed.
#pragma once

#include <cstdint>

namespace vx {

enum class Gem : std::int8_t { RUBY = 0, SAPPHIRE, EMERALD, GOLD, AMETHYST, TOPAZ };
enum class Special : std::int8_t { NONE = 0, ROCKET_H, ROCKET_V, BOMB, RAINBOW, LIGHTNING };
enum class Obstacle : std::int8_t { NONE = 0, ICE, CRATE, STONE, SLIME, TREASURE };

// A colour as red, green and blue fractions from 0 to 1.
struct RgbColor {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  constexpr bool operator==(const RgbColor&) const = default;
};

class PieceTypes {
public:
  static constexpr int GEM_COUNT = 6;
  static constexpr int SPECIAL_COUNT = 6;
  static constexpr int OBSTACLE_COUNT = 6;
  // The colour value of a piece that has none (crates, stones, chests).
  static constexpr int NO_GEM = -1;

  // The gem's colour; grey for -1 and every other value that names no gem.
  static RgbColor color_for(int gem);
  // The gem's dark shade; a darker grey for a value that names no gem.
  static RgbColor dark_for(int gem);

  static constexpr bool is_gem(int gem) { return gem >= 0 && gem < GEM_COUNT; }
  static constexpr bool is_special(int value) { return value >= 0 && value < SPECIAL_COUNT; }
  static constexpr bool is_obstacle(int value) { return value >= 0 && value < OBSTACLE_COUNT; }
};

}  // namespace vx
