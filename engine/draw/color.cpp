// Colour parsing from hex text.
#include "engine/draw/color.h"

namespace eng {

namespace {

std::optional<int> hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

}  // namespace

std::optional<Color> Color::from_hex(std::string_view hex) {
  if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Alpha starts at 255, so six digits, which never reach bytes[3], give an opaque colour.
  std::uint8_t bytes[4] = {0, 0, 0, 255};
  // Only 6 or 8 digits get here, so i + 1 stays in range and i / 2 stays below 4.
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const auto hi = hex_digit(hex[i]);
    const auto lo = hex_digit(hex[i + 1]);
    if (!hi || !lo) return std::nullopt;
    // For "8f" this is 8 * 16 + 15 = 143.
    bytes[i / 2] = static_cast<std::uint8_t>(*hi * 16 + *lo);
  }
  return from_bytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

}  // namespace eng
