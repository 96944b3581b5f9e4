// The platform kind from the build's tags, and the name the boot screen shows for it.
#include "game/platform/platform_kind.h"

#include <gtest/gtest.h>

#include <vector>

namespace vx {
namespace {

TEST(PlatformKind, the_tags_decide_the_kind_and_its_name) {
  struct Case {
    const char* tags;
    bool android;
    PlatformKind kind;
    const char* name;
  };
  const std::vector<Case> cases = {
      {"", false, PlatformKind::DESKTOP, "Desktop"},
      {"web", false, PlatformKind::WEB_SITE, "Web (browser)"},
      {"web,yandex_games", false, PlatformKind::WEB_YANDEX, "Yandex Games (HTML5)"},
      {"yandex_games", false, PlatformKind::DESKTOP, "Desktop"},  // the portal only exists on the web
      {"channel_rustore,shots", false, PlatformKind::DESKTOP, "Desktop"},
      {"channel_rustore", true, PlatformKind::ANDROID, "Android"},
      {"web", true, PlatformKind::WEB_SITE, "Web (browser)"},  // a browser on a phone is still the web
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tags);
    const PlatformKind kind = detect_platform_kind(eng::FeatureTags::parse(c.tags), c.android);
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(platform_name(kind), c.name);
  }
  EXPECT_EQ(static_cast<int>(PlatformKind::WEB_SITE), 3) << "the number is printed in the ad log line";
}

}  // namespace
}  // namespace vx
