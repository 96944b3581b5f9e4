// UTF-8 decoding, encoding and case mapping.
#include "engine/text/utf8.h"

namespace eng::utf8 {

// Converts between UTF-8 bytes and code points with bit arithmetic and no shared state. Decoding
// yields a code point and the number of bytes to step over; counting and upper-casing walk a
// string by that step, which is at least 1, so they also reach the end of malformed text. Encoding
// is the reverse and rebuilds the upper-cased string.
Decoded decode(std::string_view text, std::size_t at) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char b0 = byte(at);
  if (b0 < 0x80) return {b0, 1};
  int length;
  char32_t cp;
  char32_t min;
  if ((b0 & 0xE0) == 0xC0) {
    length = 2, cp = b0 & 0x1F, min = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    length = 3, cp = b0 & 0x0F, min = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    length = 4, cp = b0 & 0x07, min = 0x10000;
  } else {
    return {};
  }
  // Checked before the following bytes are read, so a sequence cut short by the end of the text is
  // not read past it.
  if (at + static_cast<std::size_t>(length) > text.size()) return {};
  for (int i = 1; i < length; ++i) {
    const unsigned char b = byte(at + static_cast<std::size_t>(i));
    if ((b & 0xC0) != 0x80) return {};
    // Each following byte adds six bits: D0 96 starts as 0x10, then (0x10 << 6) | 0x16 gives
    // U+0416.
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not text.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
  return {cp, length};
}

void append(std::string& out, char32_t cp) {
  // Values UTF-8 cannot carry are written as U+FFFD, so the output stays well formed.
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = REPLACEMENT;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::size_t count(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); i += static_cast<std::size_t>(decode(text, i).length)) ++n;
  return n;
}

char32_t to_upper(char32_t cp) {
  if (cp >= U'a' && cp <= U'z') return cp - 0x20;
  if (cp >= 0x0430 && cp <= 0x044F) return cp - 0x20;  // а-я
  // ё is U+0451 and Ё is U+0401, hence 0x50 here and not the 0x20 of the main alphabet.
  if (cp >= 0x0450 && cp <= 0x045F) return cp - 0x50;  // ѐ-џ, ё among them
  return cp;
}

std::string to_upper(std::string_view text) {
  std::string out;
  // The mapped letters keep their byte length, but a malformed byte becomes the three bytes of
  // U+FFFD, so the result can outgrow this reserve.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = decode(text, i);
    append(out, to_upper(d.code_point));
    i += static_cast<std::size_t>(d.length);
  }
  return out;
}

bool is_emoji_joiner(char32_t cp) {
  return cp == 0x200D || cp == 0xFE0F || cp == 0xFE0E || cp == 0x20E3 || (cp >= 0x1F3FB && cp <= 0x1F3FF) ||
         (cp >= 0xE0020 && cp <= 0xE007F);
}

}  // namespace eng::utf8
