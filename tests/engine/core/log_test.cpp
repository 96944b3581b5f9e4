/*
 * Checks how log calls join their parts into a line and how LogCapture and LogOnce treat it.
 * Captures nest, and a line reaches only the innermost one alive.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

TEST(LogCapture, captures_lines_with_their_tag_parts_and_level_innermost_first) {
  LogCapture outer;
  {
    LogCapture inner;
    log_error("[SceneManager]", "scene ", 3, " of ", 2u, " missing: ", std::string("menu"), ", ok=", false);
    ASSERT_EQ(inner.lines().size(), 1u);
    EXPECT_EQ(inner.lines()[0].text, "[SceneManager] scene 3 of 2 missing: menu, ok=false");
    EXPECT_EQ(inner.error_count(), 1u);
  }
  log_warning("[Tag]", "a %s is not a format");
  // The error logged while inner was alive is not counted here.
  ASSERT_EQ(outer.lines().size(), 1u);
  EXPECT_EQ(outer.lines()[0].level, LogLevel::WARNING);
  EXPECT_EQ(outer.lines()[0].text, "[Tag] a %s is not a format");
}

TEST(LogOnce, speaks_only_the_first_time) {
  LogCapture logs;
  LogOnce once;
  for (int i = 0; i < 3; ++i) once.error("[Guard]", "misuse ", i);
  EXPECT_EQ(logs.count("[Guard] misuse"), 1u);
  // The number in the text proves that the first call was the one kept.
  EXPECT_TRUE(logs.contains("misuse 0"));
}

}  // namespace
}  // namespace eng
