/*
 * Wraps text with a made-up measure of 10 px for each code point, so expected line breaks can be
 * counted by hand and no font is needed. The wrapped helper turns the wrapper's lines into strings
 * for comparison, while the last test reads the line widths directly.
 */
#include "engine/text/text_wrapper.h"

#include "engine/text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

// Every code point is 10 px wide, spaces included.
float ten_per_code_point(std::string_view s) { return 10.0f * static_cast<float>(utf8::count(s)); }

// Lines come back as byte offsets into the text, begin included and end excluded, so each is cut
// out of the original string.
std::vector<std::string> wrapped(std::string_view text, float width) {
  TextWrapper wrapper;
  std::vector<std::string> out;
  for (const TextLine& l : wrapper.wrap(text, width, ten_per_code_point)) out.emplace_back(text.substr(l.begin, l.end - l.begin));
  return out;
}

TEST(TextWrapper, breaks_at_spaces_to_fit_the_width) {
  struct Case {
    const char* name;
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  // "one two" is 7 code points, 70 px, and a line of exactly the given width still fits. Width 0
  // means no limit. Spaces are dropped at a break but kept at the start of a paragraph.
  const Case cases[] = {
      {"fits", "Ходы: 30", 100, {"Ходы: 30"}},
      {"two lines", "one two three", 70, {"one two", "three"}},
      {"exact fit", "one two", 70, {"one two"}},
      {"spaces at a break vanish", "one    two", 40, {"one", "two"}},
      {"newline always breaks", "a\nb c", 100, {"a", "b c"}},
      {"empty paragraph keeps its line", "a\n\nb", 100, {"a", "", "b"}},
      {"leading spaces indent", "  ab cd", 50, {"  ab", "cd"}},
      {"no width: only newlines", "one two three\nfour", 0, {"one two three", "four"}},
      {"cyrillic words", "Уровень семь пройден", 120, {"Уровень семь", "пройден"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(wrapped(c.text, c.width), c.lines);
  }
}

TEST(TextWrapper, a_word_wider_than_the_line_breaks_between_code_points) {
  // The long word has 11 letters and 40 px holds 4, giving pieces of 4, 4 and 3. It starts on a
  // new line and does not fill up the one with "ok"; after "дно", a space and "ok" would need 60
  // px.
  EXPECT_EQ(wrapped("ok Превосходно ok", 40), (std::vector<std::string>{"ok", "Прев", "осхо", "дно", "ok"}));
  EXPECT_EQ(wrapped("Превосходно ok", 40), (std::vector<std::string>{"Прев", "осхо", "дно", "ok"}));
}

TEST(TextWrapper, reports_each_line_width) {
  TextWrapper wrapper;
  const auto& lines = wrapper.wrap("one two three", 70, ten_per_code_point);
  ASSERT_EQ(lines.size(), 2u);
  // The space at the break is not counted: 7 code points give 70, not 80.
  EXPECT_FLOAT_EQ(lines[0].width, 70.0f);
  EXPECT_FLOAT_EQ(lines[1].width, 50.0f);
}

}  // namespace
}  // namespace eng
