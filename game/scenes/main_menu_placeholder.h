// MainMenuPlaceholder: the main menu until the real one is built: the game's title, a button for
// each screen (named so that scripts can press them) and the menu music. The back key never leaves
// it through the scene manager; here it only asks, as a toast, whether to leave the game.
#pragma once

#include "engine/ui/button.h"
#include "game/core/audio_manager.h"
#include "game/core/i18n.h"
#include "game/scenes/scene.h"

#include <array>
#include <string_view>

namespace vx {

class SceneManager;

class MainMenuPlaceholder final : public Scene {
public:
  struct Entry {
    std::string_view button;  // node name
    std::string_view text_key;
    std::string_view scene_key;
  };
  static constexpr std::array<Entry, 9> ENTRIES = {{
      {"PlayButton", "play", "battle"},
      {"CampaignButton", "campaign", "campaign"},
      {"ArenaButton", "arena", "arena"},
      {"HeroesButton", "heroes", "heroes"},
      {"CollectionButton", "collection", "collection"},
      {"RewardsButton", "rewards", "rewards"},
      {"ShopButton", "shop", "shop"},
      {"FriendsButton", "friends", "friends"},
      {"SettingsButton", "settings_title", "settings"},
  }};

  MainMenuPlaceholder(SceneManager& scenes, const I18n& i18n, AudioManager& audio);

  // Always takes the back key.
  [[nodiscard]] bool on_back_pressed() override;

protected:
  void ready() override;

private:
  SceneManager& _scenes;
  const I18n& _i18n;
  AudioManager& _audio;
};

}  // namespace vx
