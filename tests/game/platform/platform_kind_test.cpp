// The platform kind from the build's tags, and the name the boot screen shows for it.
#include "game/platform/platform_kind.h"

#include <gtest/gtest.h>

#include <vector>

namespace vx {
namespace {

TEST(PlatformKind, the_tags_decide_the_kind_and_its_name) {
  struct Case {
    const char* tags;
    PlatformKind kind;
    const char* name;
  };
  const std::vector<Case> cases = {
      {"", PlatformKind::DESKTOP, "Desktop"},
      {"web", PlatformKind::WEB_SITE, "Web (browser)"},
      {"web,yandex_games", PlatformKind::WEB_YANDEX, "Yandex Games (HTML5)"},
      {"yandex_games", PlatformKind::DESKTOP, "Desktop"},  // the portal only exists on the web
      {"channel_rustore,shots", PlatformKind::DESKTOP, "Desktop"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tags);
    const PlatformKind kind = detect_platform_kind(eng::FeatureTags::parse(c.tags));
    EXPECT_EQ(kind, c.kind);
    EXPECT_EQ(platform_name(kind), c.name);
  }
  EXPECT_EQ(platform_name(PlatformKind::ANDROID), "Android");
}

}  // namespace
}  // namespace vx
