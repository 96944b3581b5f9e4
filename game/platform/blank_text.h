// Addresses and texts that reach the platform often come with blanks around them (a server's string,
// a plugin's reason): the platform trims them before deciding anything.
#pragma once

#include <string_view>

namespace vx {

[[nodiscard]] constexpr bool is_blank_char(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The text without the blanks at its two ends.
[[nodiscard]] constexpr std::string_view trimmed(std::string_view s) {
  while (!s.empty() && is_blank_char(s.front())) s.remove_prefix(1);
  while (!s.empty() && is_blank_char(s.back())) s.remove_suffix(1);
  return s;
}

[[nodiscard]] constexpr bool is_blank(std::string_view s) { return trimmed(s).empty(); }

}  // namespace vx
