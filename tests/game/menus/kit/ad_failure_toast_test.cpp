/*
 * Checks how a reason code for a failed ad becomes the text shown to the player. Codes with and
 * without the ad_ prefix lead to the same texts, and a test build can add a second line with
 * diagnostics.
 */
#include "game/menus/kit/ad_failure_toast.h"

#include "tests/game/battle/end/english_text.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(AdFailureToast, each_reason_has_its_text_and_unknown_ones_say_unavailable) {
  EnglishText text;
  const struct {
    std::string_view reason;
    const char* toast;
  } cases[] = {
      {"loading", "Ad is still loading..."},
      {"ad_loading", "Ad is still loading..."},
      {"no_fill", "Ad is currently unavailable, please try later"},
      {"ad_unavailable", "Ad is currently unavailable, please try later"},
      {"no_ad", "Ad is currently unavailable, please try later"},
      {"network_error", "No internet connection"},
      {"ad_no_internet", "No internet connection"},
      {"timeout", "Ad request timed out"},
      {"ad_timeout", "Ad request timed out"},
      {"no_plugin", "Ads are not supported on this device"},
      {"ad_not_supported", "Ads are not supported on this device"},
      {"dismissed_without_reward", "Ad dismissed — reward not granted"},
      {"ad_dismissed", "Ad dismissed — reward not granted"},
      {"insufficient_gold", "NOT ENOUGH GOLD"},  // a reason that is a text key of its own
      {"", "Ad is currently unavailable, please try later"},
      {"error 3: server said %s", "Ad is currently unavailable, please try later"},
  };
  // A reason that is neither in the list nor a text key must not reach the player as it is: the
  // server message with %s gives the general text, and so does an empty reason.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    EXPECT_EQ(ad_failure_toast(c.reason, text.i18n), c.toast);
  }
}

TEST(AdFailureToast, an_ad_test_build_adds_the_diagnostics_line) {
  EnglishText text;
  // The third argument turns on the second line, which is off when left out, as in the test above.
  EXPECT_EQ(ad_failure_toast("timeout", text.i18n, true, "unit=R-1 code=7"), "Ad request timed out\n[unit=R-1 code=7]");
  // Without any, the line names that in the player's language, never the bare key.
  EXPECT_EQ(ad_failure_toast("timeout", text.i18n, true, ""), "Ad request timed out\n[no diagnostics]");
  struct Russian final : SettingsAccess {
    nlohmann::json read_settings() const override { return {{"language", "ru"}}; }
    void store_settings(nlohmann::json) override {}
  } russian;
  const I18n ru(russian);
  // Both the reason and the note about missing diagnostics have to come out in Russian.
  EXPECT_EQ(ad_failure_toast("timeout", ru, true, ""), "Время ожидания рекламы истекло\n[нет данных диагностики]");
}

}  // namespace
}  // namespace vx
