// Gem colours.
#include "game/board/piece_types.h"

#include <array>

namespace vx {

namespace {

// Holds the gem colours as tables built from hex values at compile time and looks them up by gem
// number, with greys for numbers outside the tables.
constexpr RgbColor from_hex(unsigned rgb) {
  return {static_cast<float>((rgb >> 16) & 0xffu) / 255.0f, static_cast<float>((rgb >> 8) & 0xffu) / 255.0f,
          static_cast<float>(rgb & 0xffu) / 255.0f};
}

// Indexed by the Gem value, so the entries here and in GEM_DARK must keep the enum's order.
constexpr std::array<RgbColor, PieceTypes::GEM_COUNT> GEM_COLORS = {
    from_hex(0xff4d5e), from_hex(0x3aa0ff), from_hex(0x36d17a),
    from_hex(0xffce3a), from_hex(0xb06bff), from_hex(0xff9a3c)};
constexpr std::array<RgbColor, PieceTypes::GEM_COUNT> GEM_DARK = {
    from_hex(0xc22a3c), from_hex(0x1c6fc0), from_hex(0x1d9a54),
    from_hex(0xd19f12), from_hex(0x7e3fd0), from_hex(0xd16a18)};
constexpr RgbColor NO_GEM_COLOR = {0.72f, 0.76f, 0.84f};
constexpr RgbColor NO_GEM_DARK = {0.42f, 0.45f, 0.52f};

}  // namespace

// The test must precede the cast: -1 would become a huge index.
RgbColor PieceTypes::color_for(int gem) { return is_gem(gem) ? GEM_COLORS[static_cast<std::size_t>(gem)] : NO_GEM_COLOR; }

RgbColor PieceTypes::dark_for(int gem) { return is_gem(gem) ? GEM_DARK[static_cast<std::size_t>(gem)] : NO_GEM_DARK; }

}  // namespace vx
