// Which platform the game runs on, and the name the boot screen shows for it. The kind is fixed once,
// before any scene runs, from the build's feature tags and the operating system.
#pragma once

#include "engine/sys/feature_tags.h"

#include <string_view>

namespace vx {

enum class PlatformKind { DESKTOP = 0, WEB_YANDEX = 1, ANDROID = 2, WEB_SITE = 3 };

#ifdef __ANDROID__
inline constexpr bool IS_ANDROID_SYSTEM = true;
#else
inline constexpr bool IS_ANDROID_SYSTEM = false;
#endif

// "web" makes a web kind (the portal with "yandex_games" too, else the game's own page); otherwise an
// Android system is ANDROID and everything else DESKTOP.
[[nodiscard]] PlatformKind detect_platform_kind(const eng::FeatureTags& tags, bool is_android = IS_ANDROID_SYSTEM);
// "Desktop", "Yandex Games (HTML5)", "Android" or "Web (browser)".
[[nodiscard]] std::string_view platform_name(PlatformKind kind);

}  // namespace vx
