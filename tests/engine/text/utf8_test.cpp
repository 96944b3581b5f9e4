/*
 * Checks counting, decoding, appending and upper-casing of UTF-8 text, with broken byte sequences
 * among the input.
 */
#include "engine/text/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

TEST(Utf8, counts_code_points_not_bytes) {
  struct Case {
    const char* text;
    std::size_t count;
  };
  const Case cases[] = {
      {"", 0},
      {"VORNIX", 6},
      {"Счёт", 4},
      {"💎 ×4 — Combo!", 13},
      {"\xff\xfe", 2},      // stray bytes count one each
      {"\xd0", 1},          // a sequence cut short
      {"\xe2\x80", 2},      // cut short after two bytes: each byte on its own
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(utf8::count(c.text), c.count);
  }
}

TEST(Utf8, decode_refuses_overlong_forms_and_surrogates) {
  // C0 AF would be "/" spelled in two bytes where one is enough, and ED A0 80 would be the
  // surrogate D800. Both follow the bit pattern of UTF-8, so a decoder has to refuse them by
  // value.
  EXPECT_EQ(utf8::decode("\xc0\xaf", 0).code_point, utf8::REPLACEMENT);
  EXPECT_EQ(utf8::decode("\xed\xa0\x80", 0).code_point, utf8::REPLACEMENT);
  EXPECT_EQ(utf8::decode("\xf0\x9f\x92\x8e", 0).code_point, U'\U0001F48E');
  EXPECT_EQ(utf8::decode("\xf0\x9f\x92\x8e", 0).length, 4);
}

TEST(Utf8, append_round_trips_every_length) {
  // These four take one, two, three and four bytes in turn.
  for (const char32_t cp : {U'A', U'ё', U'—', U'\U0001F48E'}) {
    std::string s;
    utf8::append(s, cp);
    EXPECT_EQ(utf8::decode(s, 0).code_point, cp);
    // The decoded length must cover all the bytes that append wrote, so a caller stepping by it
    // lands on the next code point.
    EXPECT_EQ(static_cast<std::size_t>(utf8::decode(s, 0).length), s.size());
  }
}

TEST(Utf8, upper_cases_latin_and_cyrillic_and_leaves_the_rest) {
  struct Case {
    const char* text;
    const char* upper;
  };
  // The letter "ё" has its own row because its code lies outside the unbroken run from "а" to "я",
  // so one fixed offset for the run would miss it.
  const Case cases[] = {
      {"abc xyz", "ABC XYZ"},
      {"абвгдежзийклмнопрстуфхцчшщъыьэюя", "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"},
      {"ёлка", "ЁЛКА"},
      {"Счёт: 12 — ok!", "СЧЁТ: 12 — OK!"},
      {"ÄÖ äö 💎", "ÄÖ äö 💎"},  // outside the two alphabets nothing changes
      {"ЁЖИК", "ЁЖИК"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(utf8::to_upper(c.text), c.upper);
  }
}

}  // namespace
}  // namespace eng
