// The game's own text formatter: %d, %s, %02d and %%, nothing else, and never a crash.
#include "game/core/text_format.h"

#include <algorithm>
#include <optional>

namespace vx {
namespace {

enum class Placeholder { NONE, INTEGER, TEXT, INTEGER_2, PERCENT };

struct Scan {
  Placeholder kind = Placeholder::NONE;
  std::size_t length = 0;  // bytes of the placeholder, 0 when there is none
};

// What starts at text[at], which is a '%'.
Scan scan_placeholder(std::string_view text, std::size_t at) {
  const std::string_view rest = text.substr(at);
  if (rest.starts_with("%%")) return {Placeholder::PERCENT, 2};
  if (rest.starts_with("%d")) return {Placeholder::INTEGER, 2};
  if (rest.starts_with("%s")) return {Placeholder::TEXT, 2};
  if (rest.starts_with("%02d")) return {Placeholder::INTEGER_2, 4};
  return {};
}

std::string decimal(std::int64_t value, std::size_t min_digits) {
  // Built by hand: the smallest int64 has no positive counterpart, so take the digits off the
  // unsigned magnitude.
  const bool negative = value < 0;
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string digits;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + magnitude % 10));
    magnitude /= 10;
  } while (magnitude != 0);
  // Like printf's %02d, the width counts the sign: -5 stays "-5".
  const std::size_t width = digits.size() + (negative ? 1 : 0);
  if (width < min_digits) digits.insert(0, min_digits - width, '0');
  return negative ? "-" + digits : digits;
}

// A text that is exactly a whole number (an optional sign, then digits), saturated to int64.
std::optional<std::int64_t> parse_integer(std::string_view text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  if (i == text.size()) return std::nullopt;
  constexpr std::uint64_t LIMIT = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  std::uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(text[i] - '0');
    // Saturate at the smallest int64's magnitude, LIMIT + 1, before the multiplication could wrap.
    magnitude = magnitude > (LIMIT + 1 - digit) / 10 ? LIMIT + 1 : magnitude * 10 + digit;
  }
  if (negative) return magnitude > LIMIT ? std::numeric_limits<std::int64_t>::min() : -static_cast<std::int64_t>(magnitude);
  return magnitude > LIMIT ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(magnitude);
}

std::string number_text(const FormatArg& arg, std::size_t min_digits) {
  if (arg.is_integer()) return decimal(arg.integer(), min_digits);
  if (const auto number = parse_integer(arg.text())) return decimal(*number, min_digits);
  return std::string(arg.text());
}

// Length in bytes of the valid UTF-8 sequence at text[at], or 0 when the bytes there are not one.
std::size_t utf8_sequence_length(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  char32_t code = 0;
  char32_t smallest = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, code = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, code = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, code = lead & 0x07, smallest = 0x10000;
  } else {
    return 0;
  }
  if (at + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(at + i) & 0x3F);
  }
  // Overlong forms, UTF-16 surrogates and values past U+10FFFF are not text.
  if (code < smallest || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return 0;
  return length;
}

}  // namespace

std::int64_t FormatArg::integer() const {
  const auto* value = std::get_if<std::int64_t>(&_value);
  return value != nullptr ? *value : 0;
}

std::string_view FormatArg::text() const {
  const auto* value = std::get_if<std::string>(&_value);
  return value != nullptr ? std::string_view(*value) : std::string_view();
}

std::string format_text(std::string_view text, std::initializer_list<FormatArg> args) {
  return format_text(text, std::span<const FormatArg>(args.begin(), args.size()));
}

std::string format_text(std::string_view text, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(text.size() + 16);
  std::size_t next_arg = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '%') {
      out.push_back(text[i++]);
      continue;
    }
    const Scan scan = scan_placeholder(text, i);
    if (scan.kind == Placeholder::NONE) {
      out.push_back(text[i++]);  // a bare percent sign stays as it is
      continue;
    }
    if (scan.kind == Placeholder::PERCENT) {
      out.push_back('%');
    } else if (next_arg >= args.size()) {
      out.append(text.substr(i, scan.length));  // no value for it: keep the placeholder visible
    } else {
      const FormatArg& arg = args[next_arg++];
      switch (scan.kind) {
        case Placeholder::INTEGER: out += number_text(arg, 1); break;
        case Placeholder::INTEGER_2: out += number_text(arg, 2); break;
        case Placeholder::TEXT: out += arg.is_integer() ? decimal(arg.integer(), 1) : std::string(arg.text()); break;
        case Placeholder::NONE:
        case Placeholder::PERCENT: break;
      }
    }
    i += scan.length;
  }
  return out;
}

std::string placeholder_signature(std::string_view text) {
  std::string signature;
  std::size_t i = 0;
  while (i < text.size()) {
    const Scan scan = text[i] == '%' ? scan_placeholder(text, i) : Scan{};
    if (scan.kind == Placeholder::NONE) {
      ++i;
      continue;
    }
    if (!signature.empty()) signature.push_back(' ');
    signature.append(text.substr(i, scan.length));
    i += scan.length;
  }
  return signature;
}

std::string plain_text(std::string_view text) {
  static constexpr std::string_view REPLACEMENT = "\xEF\xBF\xBD";  // U+FFFD
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::size_t length = utf8_sequence_length(text, i);
    if (length == 0) {
      out.append(REPLACEMENT);
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

std::size_t count_code_points(std::string_view text) {
  // A byte that is not valid UTF-8 counts as one, as it shows as one U+FFFD once made plain.
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size(); ++count) i += std::max<std::size_t>(1, utf8_sequence_length(text, i));
  return count;
}

std::string plain_name(std::string_view text, std::size_t max_code_points) {
  const std::string plain = plain_text(text);
  std::string kept;
  kept.reserve(plain.size());
  for (std::size_t i = 0; i < plain.size();) {
    const std::size_t length = std::max<std::size_t>(1, utf8_sequence_length(plain, i));
    const auto lead = static_cast<unsigned char>(plain[i]);
    // C1 controls are U+0080..U+009F: two bytes, 0xC2 then 0x80..0x9F.
    const bool c0_or_del = length == 1 && (lead < 0x20 || lead == 0x7F);
    const bool c1 = length == 2 && lead == 0xC2 && static_cast<unsigned char>(plain[i + 1]) < 0xA0;
    if (!c0_or_del && !c1) kept.append(plain, i, length);
    i += length;
  }
  const std::size_t first = kept.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const std::size_t last = kept.find_last_not_of(' ');
  const std::string_view trimmed = std::string_view(kept).substr(first, last - first + 1);
  std::size_t end = 0;
  for (std::size_t count = 0; end < trimmed.size() && count < max_code_points; ++count)
    end += std::max<std::size_t>(1, utf8_sequence_length(trimmed, end));
  std::string out(trimmed.substr(0, end));
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace vx
