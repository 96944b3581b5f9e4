// What a board asks of the game while it is played, answered by the game's own services: sounds from
// the audio service, the low-graphics switch from the save store, and the quest counters and equipped
// board effect from the progress service (which writes them to the save file at once).
#pragma once

#include "game/board/board_services.h"
#include "game/core/audio_manager.h"
#include "game/core/save_manager.h"
#include "game/progress/game_manager.h"

namespace vx {

class GameBoardServices final : public BoardServices {
public:
  GameBoardServices(AudioManager& audio, const SaveManager& save, GameManager& progress)
      : _audio(audio), _save(save), _progress(progress) {}

  void play_sfx(std::string_view name) override { _audio.play_sfx(name); }
  [[nodiscard]] bool low_graphics() const override { return _save.low_graphics(); }
  void record_quest_stat(std::string_view key, int amount) override { _progress.record_quest_stat(key, amount); }
  [[nodiscard]] std::string equipped_effect_id() const override { return _progress.equipped_effect_id(); }

private:
  AudioManager& _audio;
  const SaveManager& _save;
  GameManager& _progress;
};

}  // namespace vx
