// Detecting the platform kind and naming it.
#include "game/platform/platform_kind.h"

namespace vx {

// Maps feature tags and the Android flag to one kind, and a kind to its display name; "web" is
// tested first, so "yandex_games" without it has no effect.
PlatformKind detect_platform_kind(const eng::FeatureTags& tags, bool is_android) {
  if (tags.has("web")) return tags.has("yandex_games") ? PlatformKind::WEB_YANDEX : PlatformKind::WEB_SITE;
  return is_android ? PlatformKind::ANDROID : PlatformKind::DESKTOP;
}

std::string_view platform_name(PlatformKind kind) {
  switch (kind) {
    case PlatformKind::DESKTOP: return "Desktop";
    case PlatformKind::WEB_YANDEX: return "Yandex Games (HTML5)";
    case PlatformKind::ANDROID: return "Android";
    case PlatformKind::WEB_SITE: return "Web (browser)";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "Desktop";
}

}  // namespace vx
