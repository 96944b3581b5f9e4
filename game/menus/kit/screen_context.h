// The services that a screen of the menus reaches: scenes, progress, texts, sound, the platform, the
// online hub (a null object until it exists), assets, the game's shared random draws and the looks
// generator of figures and particles (never a rule's draw).
#pragma once

#include "engine/core/random.h"
#include "engine/io/assets.h"
#include "game/core/audio_manager.h"
#include "game/core/i18n.h"
#include "game/core/online_services.h"
#include "game/core/server_config.h"
#include "game/online/online_pvp.h"
#include "game/platform/platform.h"
#include "game/progress/game_manager.h"
#include "game/progress/random_draw.h"
#include "game/scenes/scene_manager.h"

namespace vx {

struct ScreenContext {
  SceneManager& scenes;
  GameManager& progress;
  I18n& i18n;
  AudioManager& audio;
  Platform& platform;
  OnlinePvPApi& online;
  const ServerConfig& config;
  const eng::Assets& assets;
  RandomDraw& random;
  eng::Pcg32& looks;
  // The online hub itself (the lobby's); nullptr where a test builds screens without one.
  OnlinePvP* hub = nullptr;
};

}  // namespace vx
