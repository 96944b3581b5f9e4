/*
 * Checks that both clipboard calls report failure when no video system is running.
 */
#include "engine/sys/clipboard.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(Clipboard, reports_failure_while_no_video_is_running) {
  EXPECT_FALSE(set_clipboard_text("VX-A7K2"));
  EXPECT_FALSE(get_clipboard_text().has_value());
}

}  // namespace
}  // namespace eng
