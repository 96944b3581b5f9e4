// The game's own text formatter, and the helpers for texts that must never be formatted.
//
// Texts from the string tables hold printf-like placeholders, but they are data, never a printf format:
// only format_text fills them, and it understands exactly four sequences:
//   %d    a whole number
//   %s    a text
//   %02d  a whole number padded with zeros to two digits (clock faces)
//   %%    one percent sign
// Everything else, a bare "20% crit" included, is copied as it stands. Values fill the placeholders by
// position. A placeholder without a value is left in the text as it was written, so a missing value
// shows up on screen instead of crashing or printing garbage; values beyond the last placeholder are
// ignored. A text given for %d is shown as its number when it is one and as it stands otherwise; a number
// given for %s is shown in decimal.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace vx {

// One value for a placeholder: a whole number or a text. The constructors are implicit so that a call
// reads format_text(t("stage_num"), {stage}).
class FormatArg {
 public:
  template <typename T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char>)
  FormatArg(T value) : _value(_to_int64(value)) {}
  FormatArg(std::string_view text) : _value(std::string(text)) {}
  FormatArg(const char* text) : _value(std::string(text != nullptr ? text : "")) {}
  FormatArg(const std::string& text) : _value(text) {}

  [[nodiscard]] bool is_integer() const { return std::holds_alternative<std::int64_t>(_value); }
  // The number, or 0 for a text.
  [[nodiscard]] std::int64_t integer() const;
  // The text, or empty for a number.
  [[nodiscard]] std::string_view text() const;

 private:
  template <typename T>
  static std::int64_t _to_int64(T value) {
    // Unsigned values past the largest int64 saturate rather than wrap to a negative number.
    if constexpr (std::is_unsigned_v<T> && sizeof(T) >= sizeof(std::int64_t)) {
      constexpr auto MAX = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
      return value > MAX ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(value);
    } else {
      return static_cast<std::int64_t>(value);
    }
  }

  std::variant<std::int64_t, std::string> _value;
};

// The text with its placeholders filled by position.
[[nodiscard]] std::string format_text(std::string_view text, std::initializer_list<FormatArg> args);
[[nodiscard]] std::string format_text(std::string_view text, std::span<const FormatArg> args);

// The placeholders of a text in their order, joined by single blanks ("%d %s", "%d %%", "" for none).
// The two languages of a key must give the same answer, since callers fill them by position.
[[nodiscard]] std::string placeholder_signature(std::string_view text);

// A text that did not come from the string tables (a server message, a player's name) made ready to show
// as it is: never formatted, and with every byte that is not valid UTF-8 replaced by U+FFFD, so the font
// layer and the code point counts below see well-formed text.
[[nodiscard]] std::string plain_text(std::string_view text);

// The number of Unicode code points of a UTF-8 text. Length limits on names and codes count these, never
// bytes: one Cyrillic letter is two bytes and one emoji four. A byte that is not valid UTF-8 counts as
// one, as it does once plain_text has replaced it.
[[nodiscard]] std::size_t count_code_points(std::string_view text);

// The longest name of a player or a foe that the game shows, in code points.
inline constexpr std::size_t MAX_SHOWN_NAME = 24;

// A name that came from an opponent or a server, made ready to show on one line: plain text (above),
// every control character (C0, DEL and C1: line breaks, tabs, escapes, direction marks are not among
// them) dropped, blanks trimmed at both ends, and cut after `max_code_points` code points.
[[nodiscard]] std::string plain_name(std::string_view text, std::size_t max_code_points = MAX_SHOWN_NAME);

}  // namespace vx
