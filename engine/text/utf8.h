// UTF-8 helpers for text the game shows: decoding, counting and upper-casing with Cyrillic.
// Malformed bytes decode as U+FFFD one byte at a time, so a broken string still shows and measures.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eng::utf8 {

inline constexpr char32_t REPLACEMENT = 0xFFFD;

struct Decoded {
  char32_t code_point = REPLACEMENT;
  int length = 1;  // bytes consumed, at least 1 while text remains
};

// The code point starting at byte `at` (at < text.size()).
Decoded decode(std::string_view text, std::size_t at);
void append(std::string& out, char32_t code_point);
std::size_t count(std::string_view text);

// a-z, а-я, ё and the other Cyrillic lower letters (ѐ-џ) to capitals; everything else stays.
char32_t to_upper(char32_t code_point);
std::string to_upper(std::string_view text);

// Code points that join an emoji to its neighbours or change its look: variation selectors,
// zero width joiner, keycap, skin tones and tag characters.
bool is_emoji_joiner(char32_t code_point);

}  // namespace eng::utf8
