// What the board needs from the game's services while it plays: sounds, the low-graphics setting,
// the quest counters and the equipped board effect. The game hands in an implementation over its
// audio, save and progress services; simulations and tests use the null one (or the in-memory
// counters of MemoryBoardServices) and so never touch a sound card or a save file.
#pragma once

#include <string>
#include <string_view>

namespace vx {

class BoardServices {
public:
  virtual ~BoardServices() = default;

  virtual void play_sfx(std::string_view name) = 0;
  // Fewer particles in bursts.
  [[nodiscard]] virtual bool low_graphics() const = 0;
  // Adds to a lifetime quest counter ("gems_matched", "specials_used", ...); 0 or less is ignored.
  virtual void record_quest_stat(std::string_view key, int amount) = 0;
  // The id of the board effect the player has equipped ("fx_classic" when none was chosen).
  [[nodiscard]] virtual std::string equipped_effect_id() const = 0;
};

class NullBoardServices final : public BoardServices {
public:
  void play_sfx(std::string_view) override {}
  bool low_graphics() const override { return false; }
  void record_quest_stat(std::string_view, int) override {}
  std::string equipped_effect_id() const override { return "fx_classic"; }
};

}  // namespace vx
