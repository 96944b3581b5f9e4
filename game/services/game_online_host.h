// What the online hub reaches of the game: the player's card, the battle hand-off (held back while a
// change of scene runs, which would drop it), the clock, the save and the update prompt's view.
#pragma once

#include "engine/sys/system_clock.h"
#include "game/core/save_manager.h"
#include "game/online/frame_fields.h"
#include "game/online/online_pvp.h"
#include "game/progress/game_manager.h"
#include "game/scenes/scene_manager.h"

#include <algorithm>
#include <functional>

namespace vx {

class GameOnlineHost final : public OnlineHost {
 public:
  explicit GameOnlineHost(eng::SystemClock& clock) : _clock(&clock) {}

  // The services made after the hub (the save store needs the hub first).
  void bind_save(SaveManager& save) { _save = &save; }
  void bind(GameManager& progress, SceneManager& scenes) {
    _progress = &progress;
    _scenes = &scenes;
  }
  void set_prompt_view(std::function<void(const UpdatePrompt*)> view) { _prompt_view = std::move(view); }

  [[nodiscard]] PlayerCard player_card() const override {
    PlayerCard card;
    if (!_progress || !_save) return card;
    std::string hero = frame::trimmed(_progress->current_hero_id());
    if (hero.empty()) {
      const nlohmann::json stored = _save->get_value("selected_hero", "ray");
      if (stored.is_string()) hero = frame::trimmed(stored.get<std::string>());
    }
    card.hero_id = hero.empty() ? std::string("ray") : hero;
    card.hero_level = std::max(1, _progress->hero_level(card.hero_id));
    card.trophies = std::max<std::int64_t>(0, _progress->trophies());
    return card;
  }
  [[nodiscard]] bool start_online_match(const nlohmann::json& match) override {
    if (!_progress || !_scenes || _scenes->is_busy()) return false;
    _progress->start_online_pvp_match(match);
    return true;
  }
  [[nodiscard]] double unix_now() const override { return _clock->unix_time(); }
  [[nodiscard]] nlohmann::json save_value(std::string_view key) const override {
    return _save ? _save->get_value(key) : nlohmann::json();
  }
  void store_save_value(std::string_view key, nlohmann::json value) override {
    if (_save) (void)_save->set_value(key, std::move(value));
  }
  // A second check at the door of the inventory: only a chest type the game has is ever added.
  void grant_chest(std::string_view chest_type) override {
    if (_progress && ChestTypes::is_chest_type(chest_type)) _progress->add_chest(chest_type);
  }
  void update_prompt_changed(const UpdatePrompt* prompt) override {
    if (_prompt_view) _prompt_view(prompt);
  }

 private:
  SaveManager* _save = nullptr;
  eng::SystemClock* _clock;
  GameManager* _progress = nullptr;
  SceneManager* _scenes = nullptr;
  std::function<void(const UpdatePrompt*)> _prompt_view;
};

}  // namespace vx
