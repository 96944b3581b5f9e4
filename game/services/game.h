// Game: the game's global services, made once for the run, in the order they depend on each other,
// and the first scene. The program and every test build one; code reaches the services through it.
//
// The engine parts it runs on (tree, viewport, mixer, assets, data folder, clocks, feature tags) are
// made by the caller and handed in, so a test can give a temporary folder, a manual clock and no window.
#pragma once

#include "engine/audio/mixer.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/io/assets.h"
#include "engine/net/network.h"
#include "engine/sys/feature_tags.h"
#include "engine/sys/secret_store.h"
#include "engine/sys/system_clock.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/viewport.h"
#include "game/battle/duel_trace.h"
#include "game/core/audio_manager.h"
#include "game/core/i18n.h"
#include "game/core/online_services.h"
#include "game/core/page_globals.h"
#include "game/core/save_manager.h"
#include "game/core/server_config.h"
#include "game/menus/force_update_modal.h"
#include "game/menus/invite_notifier.h"
#include "game/menus/kit/screen_context.h"
#include "game/menus/cloud_choice_modal.h"
#include "game/online/online_account.h"
#include "game/online/online_pvp.h"
#include "game/platform/device_services.h"
#include "game/platform/page_bridge.h"
#include "game/platform/platform.h"
#include "game/progress/game_manager.h"
#include "game/progress/random_draw.h"
#include "game/progress/text_lookup.h"
#include "game/services/game_battle_services.h"
#include "game/services/game_board_services.h"
#include "game/services/game_online_host.h"
#include "game/services/online_battle_link.h"
#include "game/services/online_rematch_link.h"
#include "game/scenes/scene_manager.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace vx {

struct GameEngine {
  eng::SceneTree& tree;
  eng::Viewport& viewport;
  eng::Mixer& mixer;
  const eng::Assets& assets;
  std::filesystem::path data_dir;  // empty: no data folder could be made, progress lives in memory
  eng::FeatureTags features;
  eng::SystemClock& system_clock;
  // Looks only (idle wobble, particles, the noise of generated sounds); never a board's draws.
  eng::Pcg32& looks;
  // A stand-in game server on this machine for the desktop (see ServerConfig::is_desktop_test_base),
  // and the token to sign in to it with; both empty for the real server.
  std::string test_api_base;
  std::string test_token;
  // The VK ID app id to sign in with against that server (the build's own when empty).
  std::string test_vk_app_id;
  // Test runs: the addresses the game would open in the system browser go to this file instead, one
  // a line (empty: they are opened).
  std::filesystem::path opened_urls_file;
  // The computer plays the player's side of every battle at this skill (the runner's --autoplay).
  std::optional<Difficulty> autoplay;
  // The file that every online duel writes its step lines to (--duel-trace); empty: none.
  std::string duel_trace;
  // The network the online hub talks through; nullptr (tests, tools) keeps the game offline. The
  // hub uses it only against a loopback test base.
  eng::Network* network = nullptr;
};

class Game {
public:
  // `secrets` keeps the sign-in token; nullptr opens the platform's own store in the data folder.
  explicit Game(GameEngine engine, std::unique_ptr<eng::SecretStore> secrets = nullptr);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Shows the first scene: the boot screen.
  void start();

  const GameEngine& engine() const { return _engine; }
  SaveManager& save() { return *_save; }
  I18n& i18n() { return *_i18n; }
  AudioManager& audio() { return *_audio; }
  ServerConfig& server_config() { return *_server_config; }
  Platform& platform() { return *_platform; }
  GameManager& progress() { return *_progress; }
  // What boards played in this game report to and read: sounds, low graphics, quests, the board effect.
  BoardServices& board_services() { return *_board_services; }
  // What battles report to: sounds, music, vibration and the portal's gameplay notices.
  BattleServices& battle_services() { return *_battle_services; }
  // Texts in the player's language, as the progress rules and the battle read them.
  const TextLookup& text_lookup() const { return *_text_lookup; }
  SceneManager& scenes() { return *_scenes; }
  // The online services as the other services see them; null objects ("nothing open") until they exist.
  OnlinePvPApi& online() { return *_online; }
  // The online hub itself: the duel, the lobby and the update prompts.
  OnlinePvP& online_hub() { return *_online; }
  // Sign-in and cloud saves; nullptr while the game is offline (no game server on this machine).
  OnlineAccount* account() { return _account.get(); }
  InviteNotifierApi& invites() { return *_invites; }
  // The battle invite popup over every scene.
  InviteNotifier& invite_notifier() { return *_invite_notifier; }
  // The game's shared random draws (the economy's rolls and the lucky wheel), apart from every board's.
  RandomDraw& economy_draw() { return _economy_draw; }
  // What the screens of the menus reach.
  ScreenContext& screen_context() { return *_screen_context; }

private:
  void _register_scenes();
  void _make_invite_notifier();
  void _use_test_server();
  void _start_online();
  void _show_update_prompt(const UpdatePrompt* prompt);
  void _start_account();
  [[nodiscard]] CloudSyncView& _cloud_view();

  GameEngine _engine;
  std::unique_ptr<eng::SecretStore> _secrets;
  std::unique_ptr<PageGlobals> _page;
  std::unique_ptr<GameOnlineHost> _online_host;
  std::unique_ptr<OnlinePvP> _online;
  std::unique_ptr<OnlineBattleLink> _online_link;
  std::unique_ptr<OnlineRematchLink> _rematch_link;
  std::unique_ptr<DuelTraceFile> _duel_trace;  // only with GameEngine::duel_trace
  std::unique_ptr<InviteNotifierApi> _invites;
  InviteNotifier* _invite_notifier = nullptr;  // the one `_invites` holds
  std::unique_ptr<SaveManager> _save;
  std::unique_ptr<I18n> _i18n;
  std::unique_ptr<AudioManager> _audio;
  std::unique_ptr<ServerConfig> _server_config;
  std::unique_ptr<DeviceServices> _device;
  std::unique_ptr<PageBridge> _page_bridge;
  std::unique_ptr<Platform> _platform;
  // The economy's own rolls (chests, drops, random heroes): seeded at random once per run, apart from
  // the looks generator and from every board's generator.
  eng::Pcg32 _economy_rng{eng::seed_from_entropy()};
  RandomDrawOf<eng::Pcg32> _economy_draw{_economy_rng};
  std::unique_ptr<TextLookupOf<I18n>> _text_lookup;
  std::unique_ptr<GameManager> _progress;
  std::unique_ptr<GameBoardServices> _board_services;
  std::unique_ptr<GameBattleServices> _battle_services;
  std::unique_ptr<ScreenContext> _screen_context;
  // Last, so that it goes first: its scenes call into the services above.
  std::unique_ptr<SceneManager> _scenes;
  eng::Network* _network = nullptr;  // the engine's, when the server is the loopback test server
  eng::Node* _online_pump = nullptr;
  eng::ObjectRef<eng::CanvasLayer> _update_layer;
  eng::ObjectRef<ForceUpdateModal> _update_modal;  // in the tree; removed as the game goes
  eng::ObjectRef<eng::CanvasLayer> _cloud_layer;
  eng::ObjectRef<CloudSyncView> _cloud_view_ref;
  // After the save store and the hub, before the scenes go: its cloud sync listens to the save.
  std::unique_ptr<OnlineAccount> _account;
  // A hidden browser page is the web's pause: the hub sends an upload that waits, and catches up when
  // the page is shown again. Last, so that it is cut before anything it calls goes.
  eng::ScopedConnection _page_visibility;
};

}  // namespace vx
