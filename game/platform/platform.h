// Platform: the global service that hides where the game runs (an Android phone, the Yandex Games
// portal, the game's own web page or a desktop). Everything else asks it instead of testing the
// platform itself: its name, vibration, opening an address, sharing, reloading or leaving the page,
// the portal's notices, rewarded videos (platform_ads.cpp) and the store's forced update.
//
// It owns the web page bridge (web builds), the store updater (every build) and, on builds with the
// feature tag "shots", the screenshot director. start() runs once before the first scene; it pauses
// only to wait up to 4 s for the portal SDK, and announces nothing when it is done.
#pragma once

#include "engine/audio/mixer.h"
#include "engine/core/scene_tree.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "engine/io/assets.h"
#include "engine/sys/feature_tags.h"
#include "engine/ui/viewport.h"
#include "game/core/i18n.h"
#include "game/core/rewarded_video_service.h"
#include "game/core/server_config.h"
#include "game/core/settings_access.h"
#include "game/platform/app_update_client.h"
#include "game/platform/device_services.h"
#include "game/platform/page_bridge.h"
#include "game/platform/platform_kind.h"
#include "game/platform/rustore_updater.h"
#include "game/platform/vornix_ads_plugin.h"
#include "game/platform/web_bridge.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The advertising network's context loader for the site's rewarded blocks; a deployment may set another.
#ifndef VX_RSYA_LOADER_URL
#define VX_RSYA_LOADER_URL "https://yandex.ru/ads/system/context.js"
#endif

namespace vx {

// What the platform service works with. Everything is owned elsewhere and outlives the service.
struct PlatformContext {
  eng::SceneTree& tree;  // its clock runs the time-outs and the SDK wait; deferred outcomes
  eng::Mixer& mixer;     // the master bus that videos and a hidden page mute
  const eng::FeatureTags& features;
  const ServerConfig& config;
  SettingsAccess& settings;  // the "vibration" switch
  I18n& i18n;                // the portal's language
  DeviceServices& device;
  PageBridge* page = nullptr;            // web builds: the page; nullptr elsewhere
  VornixAdsPlugin* ads_plugin = nullptr;  // Android with VornixAds registered; nullptr otherwise
  bool is_android = IS_ANDROID_SYSTEM;
  AppUpdateClientSources store_clients;  // where the store's update package may be found
  eng::Viewport* viewport = nullptr;     // where the open-page modal goes
  ThemeFonts* fonts = nullptr;
};

class Platform final : public RewardedVideoService {
 public:
  using Kind = PlatformKind;

  static constexpr double AD_RESPONSE_TIMEOUT_SEC = 90.0;
  static constexpr double WEB_SITE_AD_TIMEOUT_SEC = 180.0;
  static constexpr double YG_AD_TIMEOUT_SEC = 240.0;
  static constexpr double YG_SDK_POLL_SEC = 0.1;
  static constexpr double YG_SDK_WAIT_SEC = 4.0;
  static constexpr int DEFAULT_VIBRATION_MS = 30;
  static constexpr std::string_view RSYA_LOADER_URL = VX_RSYA_LOADER_URL;
  // Only a debug build may grant a reward without a video (the desktop preview), and only a debug
  // build may run the screenshot director: both are decided when the program is compiled.
#ifdef NDEBUG
  static constexpr bool IS_DEBUG_BUILD = false;
#else
  static constexpr bool IS_DEBUG_BUILD = true;
#endif

  // ads_rewarded_finished (RewardedVideoService): the outcome of each video request.
  eng::Signal<std::string, std::string> forced_update_required;  // reason, update address
  eng::Signal<> forced_update_cleared;

  explicit Platform(PlatformContext context);
  ~Platform() override;
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // The start-up sequence. director: made at its end on builds with "shots" (nullptr for none).
  using DirectorFactory = std::function<void(Platform&)>;
  void start(DirectorFactory director = {});

  [[nodiscard]] Kind kind() const { return _kind; }
  [[nodiscard]] std::string_view platform_name() const { return vx::platform_name(_kind); }
  [[nodiscard]] bool is_web() const { return _kind == Kind::WEB_YANDEX || _kind == Kind::WEB_SITE; }
  [[nodiscard]] bool is_portal_ready() const { return _portal_ready; }
  [[nodiscard]] bool is_start_done() const { return _start_done; }
  [[nodiscard]] bool is_page_hidden() const { return _page_hidden; }
  // The page was shown (true) or hidden (false); on the web only, and only on a change.
  eng::Signal<bool> page_visibility_changed;
  // Whether a build with "shots" adds the director here (never a release build).
  [[nodiscard]] bool is_shots_enabled() const { return IS_DEBUG_BUILD && _features->has("shots"); }

  void vibrate(int milliseconds = DEFAULT_VIBRATION_MS);
  void notify_game_ready();
  void notify_gameplay_start();
  void notify_gameplay_stop();

  // Only http and https addresses leave the game; a blank one does nothing. True when the address was
  // handed on (to the page on the web, which reports no failure; to the system's opener elsewhere).
  bool open_url(std::string_view url);
  void web_prepare_tab();
  void web_navigate_prepared(std::string_view url);
  void web_close_prepared();
  [[nodiscard]] std::string share_text(std::string_view text);
  void reload_page();
  void quit_app();
  void open_store_update_page();
  bool check_forced_update();

  // Rewarded videos (platform_ads.cpp).
  [[nodiscard]] bool has_rewarded_ads() const override;
  bool show_rewarded_ad(std::string_view placement = "bonus") override;
  [[nodiscard]] std::string get_last_ad_error_reason() const override { return _last_ad_error_reason; }
  [[nodiscard]] int get_last_ad_error_code() const { return _last_ad_error_code; }
  [[nodiscard]] std::string get_ad_diagnostics(std::string_view placement = "shop_gems") const;
  [[nodiscard]] bool is_ad_waiting() const { return _ad_waiting; }
  [[nodiscard]] std::uint64_t ad_request_seq() const { return _ad_seq; }
  [[nodiscard]] bool is_debug_fallback_allowed() const { return IS_DEBUG_BUILD && _kind == Kind::DESKTOP; }
  // Test pages only (the game keeps 1): every ad time-out is this many times its length, so that a
  // browser test sees a time-out without waiting minutes.
  void set_ad_timeout_scale(double scale) { _ad_timeout_scale = scale > 0.0 ? scale : 1.0; }

  // The children.
  [[nodiscard]] WebBridge* web_bridge() const { return _web.get(); }
  [[nodiscard]] RuStoreUpdater& store_updater() { return *_updater; }
  [[nodiscard]] const eng::FeatureTags& features() const { return *_features; }
  [[nodiscard]] PageBridge* page() const { return _page; }
  [[nodiscard]] eng::SceneTree& tree() const { return *_tree; }
  // The query part of the page's address ("?a=b"), empty off the web.
  [[nodiscard]] std::string page_query() const;
  // Keeps the screenshot director (or anything else the start made) for the run.
  void adopt_child(std::shared_ptr<void> child) { _children.push_back(std::move(child)); }

 private:
  eng::Task<> _start_sequence(DirectorFactory director);
  eng::Task<> _init_yandex_web();
  void _on_page_visibility(bool page_visible);
  void _apply_visibility_mute();
  [[nodiscard]] bool _has_ads_plugin() const { return _kind == Kind::ANDROID && _ads_plugin != nullptr; }
  [[nodiscard]] bool _plugin_has(VornixAdsPlugin::Method method) const;

  // platform_ads.cpp
  void _configure_ad_units();
  void _inject_ad_loader();
  [[nodiscard]] std::string_view _unit_for(std::string_view placement) const;
  [[nodiscard]] bool _js_set_global(std::string_view name, PageCallbackId callback);
  void _arm_ad_timeout(double seconds);
  void _on_ad_timeout(std::uint64_t seq, double seconds);
  void _emit_deferred(bool rewarded);
  void _on_yandex_ad_event(const nlohmann::json& args);
  void _finish_yg_ad(bool ok, std::string_view reason);
  void _on_yandex_rewarded(PageCallbackId callback, const nlohmann::json& args);
  void _on_android_rewarded(bool success);
  void _drop_site_callbacks();

  NoPageBridge _no_page;  // stands in for the page of a web kind that has none (before _page)
  eng::SceneTree* _tree;
  eng::Mixer* _mixer;
  const eng::FeatureTags* _features;
  const ServerConfig* _config;
  SettingsAccess* _settings;
  I18n* _i18n;
  DeviceServices* _device;
  PageBridge* _page;
  VornixAdsPlugin* _ads_plugin;
  bool _is_android = false;
  eng::Viewport* _viewport;
  ThemeFonts* _fonts;

  Kind _kind = Kind::DESKTOP;
  bool _portal_ready = false;
  bool _game_ready_sent = false;
  bool _page_hidden = false;
  bool _start_done = false;

  std::unique_ptr<WebBridge> _web;
  std::unique_ptr<RuStoreUpdater> _updater;
  std::vector<std::shared_ptr<void>> _children;
  std::vector<eng::ScopedConnection> _connections;
  eng::TaskSet _tasks;

  // Rewarded-video state shared by the three back ends.
  bool _ad_waiting = false;
  double _ad_timeout_scale = 1.0;
  std::uint64_t _ad_seq = 0;
  std::string _last_ad_error_reason;
  int _last_ad_error_code = 0;
  PageCallbackId _portal_callback = 0;
  bool _portal_outcome_sent = false;
  std::uint64_t _portal_show = 0;  // numbers the portal shows, so a late event of an old one is dropped
  std::vector<PageCallbackId> _site_callbacks;
  eng::ScopedConnection _android_connection;
  // Plugin requests not yet answered, oldest first: true once its wait has timed out. The plugin
  // answers in order, so a result for a timed-out request is recognised and dropped.
  std::deque<bool> _android_requests;
  // Timers and deferred calls hold a weak copy: a service that is gone is never called back.
  std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace vx
