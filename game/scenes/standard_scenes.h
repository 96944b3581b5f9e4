// The scenes every run can show, registered with the scene manager by key: the boot screen, and a
// placeholder for each screen still to be built (a later registration of the same key replaces it).
// The main menu comes from the menus, which the game registers after these.
#pragma once

#include "engine/io/assets.h"
#include "game/core/audio_manager.h"
#include "game/core/i18n.h"
#include "game/scenes/boot.h"
#include "game/scenes/scene_manager.h"

#include <string>

namespace vx {

struct SceneServices {
  const I18n& i18n;
  AudioManager& audio;
  const eng::Assets& assets;
  std::string platform_name;
  PlatformLine platform_line = PlatformLine::SHOWN;
};

void register_standard_scenes(SceneManager& scenes, const SceneServices& services);

}  // namespace vx
