/*
 * Checks the share a ProgressBar computes from its range and value, and the width of the fill
 * drawn from that share.
 */
#include "engine/ui/progress_bar.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(ProgressBar, the_share_is_the_value_clamped_into_the_range) {
  struct Case {
    double min, max, value, ratio;
  };
  // An empty range (5 to 5) and a reversed one (8 to 2) both give 0, so no division by zero
  // reaches the drawing.
  const Case cases[] = {
      {0, 60, 59, 59.0 / 60.0}, {0, 60, 60, 1.0}, {0, 60, 75, 1.0}, {0, 60, -3, 0.0},
      {10, 20, 15, 0.5},        {5, 5, 5, 0.0},   {8, 2, 4, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " at " << c.value);
    ProgressBar bar;
    bar.set_range(c.min, c.max);
    bar.set_value(c.value);
    EXPECT_DOUBLE_EQ(bar.get_ratio(), c.ratio);
  }
}

TEST(ProgressBar, the_fill_covers_the_share_of_the_width_but_never_less_than_its_rounded_ends) {
  ProgressBar bar;
  bar.fit_rect({{0, 0}, {400, 24}});
  StyleBox fill;
  fill.corner_radius = 8;
  bar.set_fill_style(fill);
  bar.set_range(0, 100);

  bar.set_value(50);
  EXPECT_FLOAT_EQ(bar.fill_rect().size.x, 200.0f);
  bar.set_value(1);
  // One percent of 400 px is 4 px, narrower than two corners of radius 8, so the fill is widened
  // to 16.
  EXPECT_FLOAT_EQ(bar.fill_rect().size.x, 16.0f);
  bar.set_value(0);
  // The minimum width applies only above zero: an empty bar shows no fill at all.
  EXPECT_FLOAT_EQ(bar.fill_rect().size.x, 0.0f);
  EXPECT_FLOAT_EQ(bar.fill_rect().size.y, 24.0f);
}

}  // namespace
}  // namespace eng
