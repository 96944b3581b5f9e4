// Which scene each key builds for now; the main menu is registered by the game with the menus.
#include "game/scenes/standard_scenes.h"

#include "game/scenes/placeholder_scene.h"

#include <array>
#include <string_view>

namespace vx {

namespace {
struct Placeholder {
  std::string_view key;
  std::string_view root;       // the node name the real screen's root will have
  std::string_view title_key;  // its title in the string tables
};
constexpr std::array<Placeholder, 9> PLACEHOLDERS = {{
    {"battle", "BattleRoot", "play"},
    {"campaign", "CampaignScreen", "campaign_title"},
    {"heroes", "HeroesScreen", "heroes_title"},
    {"arena", "ArenaScreen", "arena_title"},
    {"collection", "CollectionScreen", "collection_title"},
    {"settings", "SettingsScreen", "settings_title"},
    {"rewards", "RewardsScreen", "rewards_title"},
    {"shop", "ShopScreen", "shop_title"},
    {"friends", "FriendsScreen", "friends_title"},
}};
}  // namespace

void register_standard_scenes(SceneManager& scenes, const SceneServices& services) {
  // The factories outlive this call: they capture the services, which live as long as the game.
  const I18n* i18n = &services.i18n;
  AudioManager* audio = &services.audio;
  const eng::Assets* assets = &services.assets;
  SceneManager* manager = &scenes;
  const std::string platform = services.platform_name;
  const PlatformLine line = services.platform_line;

  (void)scenes.register_scene("boot", [manager, assets, platform, line] {
    return std::make_unique<Boot>(*manager, *assets, platform, line);
  });
  for (const Placeholder& p : PLACEHOLDERS) {
    (void)scenes.register_scene(p.key, [manager, i18n, audio, p] {
      return std::make_unique<PlaceholderScene>(std::string(p.root), i18n->t(p.title_key), i18n->t("back"), *manager,
                                                *audio);
    });
  }
}

}  // namespace vx
