/*
 * Checks the mapping from a window's pixel size to a logical size that is always 720 wide. The
 * height grows with windows taller than 9:16 and otherwise stays at 1280, as it does for a width
 * of zero.
 */
#include "engine/draw/logical_screen.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(LogicalScreen, keeps_the_width_and_follows_tall_windows_only) {
  struct Case {
    const char* name;
    int w, h;
    Vec2 expected;
  };
  const Case cases[] = {
      {"design size", 720, 1280, {720, 1280}},
      {"exact 9:16 at another scale", 1080, 1920, {720, 1280}},
      {"tall phone", 1080, 2400, {720, 1600}},
      {"tall page, height rounded", 400, 900, {720, 1620}},
      {"a pixel taller than 9:16", 720, 1281, {720, 1281}},
      {"a pixel wider than 9:16: bars", 721, 1280, {720, 1280}},
      {"landscape: bars at the sides", 1280, 720, {720, 1280}},
      {"square", 800, 800, {720, 1280}},
      {"no pixels", 0, 1280, {720, 1280}},
  };
  // Tall windows get height 720 * h / w: 400 x 900 gives 720 * 900 / 400 = 1620.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(logical_screen_size(c.w, c.h), c.expected);
  }
}

}  // namespace
}  // namespace eng
