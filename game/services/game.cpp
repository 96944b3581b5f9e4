// Building the global services in order, and the first scene.
#include "game/services/game.h"

#include "engine/core/log.h"
#include "engine/sys/memory_secret_store.h"
#include "game/platform/browser_page_bridge.h"
#include "game/platform/platform_kind.h"
#include "game/platform/shot_tour_of.h"
#include "game/battle/screen/battle_root.h"
#include "game/menus/arena_screen.h"
#include "game/menus/campaign_screen.h"
#include "game/menus/collection_screen.h"
#include "game/menus/force_update_modal.h"
#include "game/menus/friends_screen.h"
#include "game/menus/heroes_screen.h"
#include "game/menus/main_menu.h"
#include "game/menus/rewards_screen.h"
#include "game/menus/settings_screen.h"
#include "game/menus/shop_screen.h"
#include "game/scenes/standard_scenes.h"
#include "game/services/url_file_device.h"

#include <cstdio>

namespace vx {

namespace {

// The build target decides which page globals exist, so the server config can be given a valid
// object on the desktop as well as in a browser.
std::unique_ptr<PageGlobals> make_page_globals() {
#ifdef __EMSCRIPTEN__
  return std::make_unique<BrowserPageGlobals>();
#else
  return std::make_unique<NoPageGlobals>();
#endif
}

}  // namespace

// Builds the services so that each finds the ones it needs. Where two need each other, one is made
// first and given the other later by a setter. The null invite notifier is such a stand-by: the
// scene manager needs a notifier when it is made, and the real one needs the scene manager.
Game::Game(GameEngine engine, std::unique_ptr<eng::SecretStore> secrets)
    : _engine(std::move(engine)), _secrets(std::move(secrets)), _page(make_page_globals()),
      _invites(std::make_unique<NullInviteNotifier>()) {
  // The hub comes before the save store, which asks it about its modals; it starts once the scenes exist.
  _server_config = std::make_unique<ServerConfig>(_engine.features, *_page, &_engine.assets);
  // Must come before the base address is read below, since it may change which server that address
  // names.
  _use_test_server();
  _online_host = std::make_unique<GameOnlineHost>(_engine.system_clock);
  // This build talks only to a game server on this machine; without one the hub stays offline.
  if (ServerConfig::is_local_test_base(_server_config->api_base())) _network = _engine.network;
  // The socket factory captures this local pointer and not the game. When it is null the hub gets
  // an empty factory and no HTTP client, which is what keeps it offline.
  eng::Network* network = _network;
  _online = std::make_unique<OnlinePvP>(
      *_server_config, *_online_host,
      network ? SocketFactory([network] { return network->make_web_socket(); }) : SocketFactory(),
      network ? &network->http() : nullptr);
  // Without a data folder nothing is kept past the run, the sign-in token neither.
  if (!_secrets)
    _secrets = _engine.data_dir.empty() ? std::make_unique<eng::MemorySecretStore>() : eng::open_secret_store(_engine.data_dir);
  // The save store comes first: every other service reads the record when it starts.
  _save = std::make_unique<SaveManager>(_engine.data_dir, *_secrets, _online.get());
  // Loading comes before the texts and the audio manager are made, because both are built from the
  // save record.
  _save->load_game();
  _i18n = std::make_unique<I18n>(*_save);
  const eng::Assets& assets = _engine.assets;
  eng::Pcg32& looks = _engine.looks;
  // The two lambdas capture references to the caller's assets and looks generator, not to anything
  // in this constructor, so they stay valid as long as the caller keeps those engine parts.
  _audio = std::make_unique<AudioManager>(
      _engine.mixer, read_audio_switches(*_save), [&assets](std::string_view name) { return assets.read(name); },
      [&looks] { return looks.next(); });
  // The host is made before the save store, because the hub needs the host and the save store
  // needs the hub. The save is therefore bound here, once it exists.
  _online_host->bind_save(*_save);
  // The platform service: its kind is fixed as it is made, before the first scene.
  if (_engine.opened_urls_file.empty())
    _device = std::make_unique<DesktopDeviceServices>(_engine.tree);
  else
    _device = std::make_unique<UrlFileDeviceServices>(_engine.tree, _engine.opened_urls_file);
#ifdef __EMSCRIPTEN__
  _page_bridge = std::make_unique<BrowserPageBridge>();
#endif
  PlatformContext context{_engine.tree, _engine.mixer, _engine.features, *_server_config, *_save, *_i18n, *_device};
  // Stays null outside a browser build, where no page bridge is made.
  context.page = _page_bridge.get();
  context.viewport = &_engine.viewport;
  _platform = std::make_unique<Platform>(std::move(context));
  // The progress service after the save store has loaded, before the first scene.
  _text_lookup = std::make_unique<TextLookupOf<I18n>>(*_i18n);
  _progress = std::make_unique<GameManager>(*_save, _engine.system_clock, _economy_draw, _text_lookup.get());
  _progress->set_rewarded_videos(_platform.get());
  _progress->set_web_portal_build(_server_config->is_yandex_games());
  // The video source and the portal flag are set first, so that the progress service already has
  // them when it starts.
  _progress->start();
  _board_services = std::make_unique<GameBoardServices>(*_audio, *_save, *_progress);
  _battle_services = std::make_unique<GameBattleServices>(*_audio, *_platform);
  _scenes = std::make_unique<SceneManager>(_engine.tree, _engine.viewport, *_audio, *_online, _invites.get());
  // The progress service is older than the scene manager, so it gets its navigator by a setter,
  // after its own start.
  _progress->set_scene_navigator(_scenes.get());
  _screen_context = std::make_unique<ScreenContext>(ScreenContext{*_scenes, *_progress, *_i18n, *_audio, *_platform,
                                                                  *_online, *_server_config, _engine.assets,
                                                                  _economy_draw, _engine.looks, _online.get()});
  // The platform's start runs before the first scene; the screenshot director it may add at its end
  // drives the progress service and the scenes, so both exist by then.
  _platform->start([this](Platform& platform) {
    // The director is built on a reference to the target, and both are shared pointers local to
    // this callback. Handing both to the platform at the end keeps them alive after it returns.
    auto target = std::make_shared<ShotTourOf<GameManager>>(*_progress, *_scenes);
    auto director = std::make_shared<ShotDirector>(_engine.tree.get_clock(), *target, platform, platform.page_query(),
                                                   [](std::string_view line) {
                                                     // The line is written by its length because a string
                                                     // view need not end in a zero byte. The flush makes
                                                     // each line visible at once to a program reading the
                                                     // output.
                                                     std::fwrite(line.data(), 1, line.size(), stdout);
                                                     std::fputc('\n', stdout);
                                                     std::fflush(stdout);
                                                   });
    director->start();
    platform.adopt_child(target);
    platform.adopt_child(director);
  });
  _online_link = std::make_unique<OnlineBattleLink>(*_online);
  _make_invite_notifier();
  _rematch_link = std::make_unique<OnlineRematchLink>(*_online);
  if (!_engine.duel_trace.empty()) _duel_trace = std::make_unique<DuelTraceFile>(_engine.duel_trace);
  // The links and the trace file must exist by now: the battle factory captures their raw pointers
  // as they are at registration, so one made later would be missed.
  _register_scenes();
  _start_online();
}

namespace {

// Pumps the network and the online hub once per frame.
class OnlinePump final : public eng::Node {
public:
  // The network may be null, and then the hub is still updated each frame. Neither is owned, so
  // the pump has to leave the tree before the hub goes; ~Game() sees to that.
  OnlinePump(eng::Network* network, OnlinePvP& hub) : eng::Node("OnlinePump"), _network(network), _hub(&hub) {}
  void process(double dt) override {
    // Polling comes first, so that what the network delivers in this frame is there for the hub's
    // update in the same frame.
    if (_network) _network->poll();
    _hub->update(dt);
  }

private:
  eng::Network* _network;
  OnlinePvP* _hub;
};

}  // namespace

void Game::_make_invite_notifier() {
  SceneManager* scenes = _scenes.get();
  auto notifier = std::make_unique<InviteNotifier>(InviteNotifierServices{
      *_online, *_scenes, *_progress, *_i18n, *_audio, *_platform, _engine.viewport, _engine.tree.get_clock(),
      [scenes] {
        // The cast gives null both when no scene is shown and when the scene is not a battle, so
        // the answer is false in either case, as it is for a battle screen that has no battle yet.
        const auto* root = dynamic_cast<const BattleRoot*>(scenes->current_scene());
        return root && root->battle() && root->battle()->is_over();
      }});
  // Kept before the move because `_invites` knows the object by its interface alone. Moving the
  // unique_ptr does not move the object, so the pointer stays valid.
  _invite_notifier = notifier.get();
  _invites = std::move(notifier);
  // The assignment above destroyed the null notifier that the scene manager was built with, so the
  // new one has to be handed over before the scene manager uses its notifier again.
  _scenes->set_online_services(*_online, _invites.get());
}

// Shows a prompt in place of the one that is open; a null prompt just closes it. The hub calls
// this through the view set in _start_online().
void Game::_show_update_prompt(const UpdatePrompt* prompt) {
  // The layer is made at the first call, even for a null prompt, and reused afterwards.
  eng::CanvasLayer* layer = _update_layer.get();
  if (!layer) {
    layer = _engine.viewport.create_child<eng::CanvasLayer>(ForceUpdateModal::LAYER, "UpdateLayer");
    _update_layer = eng::ObjectRef<eng::CanvasLayer>(layer);
  }
  // A prompt replaced by another goes without a word: only its own buttons and dim dismiss it.
  if (ForceUpdateModal* open = _update_modal.get()) open->queue_free();
  // The old modal is queued to be freed and may still exist for a while, so the reference is
  // cleared at once rather than left pointing at a closing modal.
  _update_modal = {};
  if (!prompt) return;
  auto* modal = layer->add_child(std::make_unique<ForceUpdateModal>(*_i18n, *_audio, *_platform));
  modal->setup(_engine.viewport.get_size(), prompt->is_mandatory ? "server_min_version" : "optional_update", *prompt,
               _server_config->is_rustore());
  _update_modal = eng::ObjectRef<ForceUpdateModal>(modal);
  // The connection is tied to the modal and ends with it. The reference is cleared before the hub
  // is told, so that a new prompt raised by the hub in reply finds none open.
  modal->dismissed.connect(*modal, [this] {
    _update_modal = {};
    _online->on_update_prompt_dismissed();
  });
}

void Game::_start_online() {
  // The host gets its services and the prompt view before the hub starts, since starting may
  // already call on them.
  _online_host->bind(*_progress, *_scenes);
  _online_host->set_prompt_view([this](const UpdatePrompt* prompt) { _show_update_prompt(prompt); });
  const nlohmann::json token = _save->get_value(SaveManager::TOKEN_KEY, "");
  // A stored token that is not a string counts as no token, and the hub starts with an empty one.
  _online->start(token.is_string() ? token.get<std::string>() : std::string(), _save->get_value("vk_profile"));
  _start_account();
  _page_visibility = _platform->page_visibility_changed.connect([this](bool visible) {
    if (visible) {
      _online->on_app_resumed();
    } else {
      _online->on_app_leaving();
    }
  });
  // The pump hangs on the tree's root, not on a scene, so scene changes do not stop the network.
  // The tree owns it; the pointer is kept so that ~Game() can remove it.
  _online_pump = _engine.tree.get_root().add_child(std::make_unique<OnlinePump>(_network, *_online));
}

// Finds the cloud view or makes it, with its layer, at first use. Both live in the viewport and
// are held by references that read null once the object is gone, so a lost view is made again.
// Even closing a choice or showing a toast creates the view if there is none.
CloudSyncView& Game::_cloud_view() {
  if (CloudSyncView* view = _cloud_view_ref.get()) return *view;
  eng::CanvasLayer* layer = _cloud_layer.get();
  if (!layer) {
    layer = _engine.viewport.create_child<eng::CanvasLayer>(CloudSyncView::LAYER, "CloudLayer");
    _cloud_layer = eng::ObjectRef<eng::CanvasLayer>(layer);
  }
  auto* view = layer->add_child(std::make_unique<CloudSyncView>(*_i18n, *_audio));
  _cloud_view_ref = eng::ObjectRef<CloudSyncView>(view);
  return *view;
}

void Game::_start_account() {
  // Sign-in and cloud saves speak only to the game server on this machine.
  if (!_network) return;
  AccountSettings settings;
  settings.api_base = _server_config->api_base();
  // The sign-in page and the callback below are both built from the same base, so the whole
  // sign-in stays on one server. The base must be set before them.
  settings.auth_endpoint = settings.api_base + "/vkid/authorize";
  settings.sign_in.app_id = _engine.test_vk_app_id.empty() ? std::string(ServerConfig::VK_APP_ID) : _engine.test_vk_app_id;
  settings.sign_in.redirect_uri = settings.api_base + std::string(ServerConfig::AUTH_VK_PATH) + "/callback";
  // Read after the hub has started, as _start_online() calls this function after that.
  settings.sign_in.server_enabled = _online->is_server_enabled();
  settings.data_folder = _engine.data_dir;
  AccountViews views;
  views.now_unix = [this] { return _engine.system_clock.unix_time(); };
  views.in_battle = [this] { return _scenes->current_scene_key() == "battle"; };
  views.open_choice = [this](const CloudChoice& choice) {
    _cloud_view().open_choice(_engine.viewport.get_size(), choice, [this](std::string_view which) {
      // The answer comes later, from the player, so the account is looked up at that moment and a
      // missing one is ignored.
      if (_account) _account->cloud().choose(which);
    });
  };
  views.close_choice = [this] { _cloud_view().close_choice(); };
  views.cloud_toast = [this](const std::string& key) { _cloud_view().show_toast(key); };
  views.record_replaced = [this] { _progress->on_progress_replaced(); };
  views.cloud_applied = [this] {
    // The shown screen was built from the old progress: the menu is shown anew (not over a battle,
    // nor before the first scene has come).
    const std::string key = _scenes->current_scene_key();
    // The menu itself is not excluded: if it is the current scene it is asked for again, so that
    // it too is built from the new progress.
    if (_scenes->current_scene() && key != "boot" && key != "battle") _scenes->goto_scene("menu");
  };
  views.prepare_tab = [this] { _platform->web_prepare_tab(); };
  views.open_browser = [this](const std::string& url) { _platform->web_navigate_prepared(url); };
  views.close_prepared = [this] { _platform->web_close_prepared(); };
  views.account_wiped = [this] {
    _progress->on_progress_replaced();
    // The audio manager got its switches when it was built, so a wiped record does not reach it by
    // itself; they are read again from the save and set one by one.
    const AudioSwitches switches = read_audio_switches(*_save);
    _audio->set_music_enabled(switches.music_enabled);
    _audio->set_sound_enabled(switches.sound_enabled);
  };
  _account = std::make_unique<OnlineAccount>(*_online, *_save, _network->http(), std::move(settings), std::move(views));
  // Attached before it starts, so the hub already knows the account if starting leads to a call
  // through the hub. The hub keeps a plain pointer, which ~Game() clears.
  _online->attach_account(_account.get());
  _account->start();
}

Game::~Game() {
  // The tree and the viewport belong to the caller and outlive the game, while the nodes put there
  // use its services. They are taken out before those services go, the pump first so that the hub
  // is not updated during the teardown.
  if (_online_pump) (void)_engine.tree.get_root().remove_child(*_online_pump);
  if (eng::CanvasLayer* layer = _update_layer.get()) (void)_engine.viewport.remove_child(*layer);
  if (eng::CanvasLayer* layer = _cloud_layer.get()) (void)_engine.viewport.remove_child(*layer);
  // The account is declared after the hub and so is destroyed before it; without this the hub
  // would hold a pointer to a destroyed account.
  if (_online) _online->attach_account(nullptr);
  // The scenes go first, so that a lucky wheel still spinning grants its prize as it leaves; one that
  // could not (no scenes were ever shown) is granted here, before the save store goes.
  _scenes.reset();
  if (_progress) (void)_progress->grant_pending_wheel_prize();
}

void Game::_use_test_server() {
  constexpr std::string_view TAG = "[Game]";
  if (_engine.test_api_base.empty()) {
    // A token alone changes nothing: the function returns here with the server config untouched.
    if (!_engine.test_token.empty()) eng::log_warning(TAG, "a test token without a test server is ignored");
    return;
  }
  // The token is never logged; the base is an address on this machine or was refused.
  if (_server_config->use_desktop_test_base(_engine.test_api_base, _engine.test_token)) {
    eng::log_info(TAG, "using the game server at ", _server_config->api_base());
  } else {
    eng::log_warning(TAG, "the test server address is refused (only http://127.0.0.1:PORT or "
                          "http://localhost:PORT): the game's own server is used");
  }
}

// The constructor registers the scenes but shows none, so a game can be built and destroyed
// without this call.
void Game::start() { (void)_scenes->show_first_scene("boot"); }

void Game::_register_scenes() {
  const PlatformKind kind = detect_platform_kind(_engine.features);
  // These go first because a later registration of a key replaces the earlier one. Each of the
  // nine placeholders is replaced below; of this call's scenes the boot screen is the one that
  // stays.
  register_standard_scenes(*_scenes, SceneServices{*_i18n, *_audio, _engine.assets, std::string(platform_name(kind)),
                                                   _server_config->is_yandex_games() ? PlatformLine::HIDDEN
                                                                                     : PlatformLine::SHOWN});
  // The factories run whenever a scene is built, long after this function, so they capture plain
  // pointers to objects the game owns. That holds because ~Game() destroys the scene manager
  // before those objects.
  ScreenContext* screens = _screen_context.get();
  (void)_scenes->register_scene("menu", [screens] { return std::make_unique<MainMenu>(*screens); });
  (void)_scenes->register_scene("rewards", [screens] { return std::make_unique<RewardsScreen>(*screens); });
  (void)_scenes->register_scene("shop", [screens] { return std::make_unique<ShopScreen>(*screens); });
  (void)_scenes->register_scene("collection", [screens] { return std::make_unique<CollectionScreen>(*screens); });
  SaveManager* save = _save.get();
  (void)_scenes->register_scene("settings", [screens, save] {
    return std::make_unique<SettingsScreen>(*screens, *save, save->save_path().parent_path());
  });
  (void)_scenes->register_scene("campaign", [screens] { return std::make_unique<CampaignScreen>(*screens); });
  (void)_scenes->register_scene("arena", [screens] { return std::make_unique<ArenaScreen>(*screens); });
  (void)_scenes->register_scene("heroes", [screens] { return std::make_unique<HeroesScreen>(*screens); });
  (void)_scenes->register_scene("friends", [screens] { return std::make_unique<FriendsScreen>(*screens); });
  BoardServices* board_services = _board_services.get();
  eng::Pcg32* looks = &_engine.looks;
  BattleServices* battle_services = _battle_services.get();
  const std::optional<Difficulty> autoplay = _engine.autoplay;
  OnlineBattleLink* link = _online_link.get();
  DuelTraceFile* trace = _duel_trace.get();
  GameManager* progress = _progress.get();
  // Runs for a battle handed to it by the battle screen. The trace is a child of the battle, so it
  // goes when the battle does, while the file it writes to belongs to the game and serves one duel
  // after another. Without a trace file only the link is attached.
  const auto attach = [link, trace, progress](Battle& battle) {
    link->attach(battle);
    if (!trace) return;
    (void)battle.add_child(std::make_unique<DuelTrace>(battle, progress->online_pvp_match(),
                                                       [trace](const std::string& line) { trace->write_line(line); }));
  };
  OnlineRematchLink* rematch = _rematch_link.get();
  (void)_scenes->register_scene("battle", [screens, board_services, battle_services, looks, autoplay, link, attach,
                                           rematch] {
    // A fresh context is made for each battle screen, but the services, the links and the looks
    // generator in it are shared by all of them. The autoplay skill is a copy taken at
    // registration.
    return std::make_unique<BattleRoot>(BattleRootContext{*screens, *board_services, *battle_services, *looks,
                                                          autoplay, link, attach, rematch,
                                                          [rematch](OnlineRematch& r) { rematch->attach(r); }});
  });
}

}  // namespace vx
