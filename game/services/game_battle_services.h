// What a battle asks of the game besides its board and the progress rules, answered by the game's own
// services: sounds and music from the audio service, vibration and the web portal's gameplay notices
// from the platform.
#pragma once

#include "game/battle/battle_services.h"
#include "game/core/audio_manager.h"
#include "game/platform/platform.h"

namespace vx {

class GameBattleServices final : public BattleServices {
public:
  GameBattleServices(AudioManager& audio, Platform& platform) : _audio(audio), _platform(platform) {}

  void play_sfx(std::string_view name) override { _audio.play_sfx(name); }
  void play_music(std::string_view name) override { _audio.play_music(name); }
  void vibrate(int milliseconds) override { _platform.vibrate(milliseconds); }
  void notify_gameplay_start() override { _platform.notify_gameplay_start(); }
  void notify_gameplay_stop() override { _platform.notify_gameplay_stop(); }

private:
  AudioManager& _audio;
  Platform& _platform;
};

}  // namespace vx
