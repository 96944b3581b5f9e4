#include "game/menus/cloud_choice_modal.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(CloudSyncView, the_cloud_copy_time_is_read_in_utc_and_shown_in_local_time) {
  const struct {
    const char* updated_at;
    long offset;
    const char* shown;  // nullptr: no time shown
  } cases[] = {
      {"2026-03-05T10:07:09Z", 0, "05.03 10:07"},
      {"2026-03-05T10:07:09.123+00:00", 3 * 3600, "05.03 13:07"},
      {"2026-12-31T22:30:00", 3 * 3600, "01.01 01:30"},  // past midnight and the year's end
      {"2026-03-01T01:00:00", -2 * 3600, "28.02 23:00"},  // back into February
      {"2028-02-28T23:00:00", 3600, "29.02 00:00"},       // a leap day
      {"2026-03-05T10:07", 0, nullptr},                   // too short
      {"2026-13-05T10:07:09", 0, nullptr},                // no such month
      {"yesterday, at noon!!", 0, nullptr},
      {"", 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.updated_at);
    const std::optional<std::string> shown = CloudSyncView::saved_at(c.updated_at, c.offset);
    if (c.shown) {
      ASSERT_TRUE(shown.has_value());
      EXPECT_EQ(*shown, c.shown);
    } else {
      EXPECT_FALSE(shown.has_value());
    }
  }
}

}  // namespace
}  // namespace vx
