/*
 * Checks two ways of fitting a label into a button, cutting the text and shrinking the font,
 * against widths measured with the real fonts. The limits are fractions of the measured full
 * width, so the tests do not depend on exact glyph sizes.
 */
#include "engine/ui/button.h"

#include "engine/text/font_chain.h"
#include "tests/support/test_fonts.h"

#include <gtest/gtest.h>

#include <cmath>

namespace eng {
namespace {

TEST(ButtonText, a_text_too_wide_is_shortened_to_end_in_dots_and_one_that_fits_stays) {
  FontChain fonts(vx_test::fonts_dir());
  TextStyle style;
  style.size = 17.0f;
  const std::string line = "🏆 АРЕНА 1 — КРИСТАЛЬНАЯ ДОЛИНА  •  ЛЕГКО";
  const float full = fonts.measure_width(line, style);
  // Without a real width here, the fractions below would test nothing.
  ASSERT_GT(full, 100.0f);
  for (const float width : {full * 0.8f, full * 0.5f, 60.0f}) {
    SCOPED_TRACE(width);
    const std::string cut = Button::ellipsize(fonts, line, style, width);
    // The ellipsis is one character but three bytes in UTF-8, hence the 3 in the size check and in
    // both cuts.
    ASSERT_GE(cut.size(), 3u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "…");
    EXPECT_LE(fonts.measure_width(cut, style), width);
    const std::string head = cut.substr(0, cut.size() - 3);
    EXPECT_EQ(line.compare(0, head.size(), head), 0);  // a start of the text, cut between code points
    // A cut that falls after a space must drop the space too, so the dots follow a letter or sign
    // directly.
    EXPECT_NE(head.back(), ' ');
  }
  // With one spare pixel the text comes back unchanged, without dots.
  EXPECT_EQ(Button::ellipsize(fonts, line, style, full + 1.0f), line);
}

TEST(ButtonText, a_text_too_wide_is_drawn_at_the_largest_whole_size_that_fits_but_not_below_half) {
  FontChain fonts(vx_test::fonts_dir());
  TextStyle style;
  style.size = 24.0f;
  const std::string line = "🎡 БЕСПЛАТНОЕ ВРАЩЕНИЕ!";
  const float full = fonts.measure_width(line, style);
  ASSERT_GT(full, 100.0f);
  EXPECT_EQ(Button::fitted_size(fonts, line, style, full + 1.0f), 24.0f);
  for (const float width : {full * 0.9f, full * 0.7f}) {
    SCOPED_TRACE(width);
    TextStyle fitted = style;
    fitted.size = Button::fitted_size(fonts, line, style, width);
    EXPECT_LT(fitted.size, 24.0f);
    EXPECT_EQ(fitted.size, std::floor(fitted.size));
    EXPECT_LE(fonts.measure_width(line, fitted), width);
    fitted.size += 1.0f;
    EXPECT_GT(fonts.measure_width(line, fitted), width);  // the largest that fits
  }
  // No allowed size fits 10 px, so the answer stops at half of 24 even though the text is still
  // too wide.
  EXPECT_EQ(Button::fitted_size(fonts, line, style, 10.0f), 12.0f);
}

}  // namespace
}  // namespace eng
