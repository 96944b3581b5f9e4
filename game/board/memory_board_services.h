// Board services for simulations and tests: sounds and quest counts are recorded in memory, never
// played or saved, under the same counter rules as the game's save.
#pragma once

#include "engine/core/signal.h"
#include "game/board/board_services.h"
#include "game/core/quest_counters.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace vx {

class MemoryBoardServices final : public BoardServices {
public:
  eng::Signal<> quests_changed;

  void play_sfx(std::string_view name) override { _sounds.emplace_back(name); }
  bool low_graphics() const override { return _low_graphics; }
  void record_quest_stat(std::string_view key, int amount) override;
  std::string equipped_effect_id() const override;

  void set_low_graphics(bool on) { _low_graphics = on; }
  void set_equipped_effect(std::string id) { _effect_record[QuestCounters::EQUIPPED_EFFECT_KEY] = std::move(id); }

  const std::vector<std::string>& sounds() const { return _sounds; }
  const nlohmann::json& quests_progress() const { return _quests_progress; }
  // A counter's value, 0 when it was never counted.
  std::int64_t quest_stat(std::string_view key) const;
  void clear_sounds() { _sounds.clear(); }
  void reset_quests() { _quests_progress = nlohmann::json::object(); }

private:
  std::vector<std::string> _sounds;
  nlohmann::json _quests_progress = nlohmann::json::object();
  nlohmann::json _effect_record = nlohmann::json::object();  // no "equipped_effect" until one is set
  bool _low_graphics = false;
};

}  // namespace vx
