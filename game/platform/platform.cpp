// The platform service: the kind, start-up, vibration, page operations, portal notices, visibility and
// the forced-update signals. Rewarded videos are in platform_ads.cpp.
#include "game/platform/platform.h"

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/sys/open_url.h"
#include "game/platform/blank_text.h"

namespace vx {

namespace {

constexpr std::string_view TAG = "[Platform]";

// The game's language for the portal SDK's language: Russian for the languages of the Russian-speaking
// audience, English for every other one, nothing when the SDK gave none.
std::string_view _language_for_portal(std::string_view lang) {
  if (lang.empty()) return {};
  for (const std::string_view prefix : {"ru", "be", "kk"}) {
    if (lang.substr(0, prefix.size()) == prefix) return "ru";
  }
  return "en";
}

// Pages only ever receive checked web addresses: anything else could run script or open local files.
bool _is_openable(std::string_view url) {
  if (eng::is_web_url(url)) return true;
  eng::log_warning(TAG, "refused to open an address that is not a plain http or https address");
  return false;
}

}  // namespace

Platform::Platform(PlatformContext context)
    : _tree(&context.tree),
      _mixer(&context.mixer),
      _features(&context.features),
      _config(&context.config),
      _settings(&context.settings),
      _i18n(&context.i18n),
      _device(&context.device),
      _page(context.page ? context.page : &_no_page),
      _ads_plugin(context.ads_plugin),
      _is_android(context.is_android),
      _viewport(context.viewport),
      _fonts(context.fonts) {
  // The kind is fixed before anything else runs, so the boot screen can already show it.
  _kind = detect_platform_kind(*_features, _is_android);
  _updater = std::make_unique<RuStoreUpdater>(*_config, _is_android, std::move(context.store_clients));
  _connections.emplace_back(_updater->forced_update_required.connect(
      [this](std::string reason, std::string url) { forced_update_required.emit(reason, url); }));
  _connections.emplace_back(_updater->update_completed.connect([this] { forced_update_cleared.emit(); }));
}

Platform::~Platform() {
  _tasks.clear();
  _drop_site_callbacks();
  if (_portal_callback != 0) _page->drop_callback(_portal_callback);
}

void Platform::start(DirectorFactory director) { _tasks.start(_start_sequence(std::move(director))); }

eng::Task<> Platform::_start_sequence(DirectorFactory director) {
  if (is_web()) {
    _web = std::make_unique<WebBridge>(*_page, *_i18n, _viewport, _fonts);
    _web->setup();
    _connections.emplace_back(_web->page_visibility_changed.connect([this](bool visible) { _on_page_visibility(visible); }));
  }
  if (_kind == Kind::WEB_SITE && _config->web_rewarded_enabled()) _inject_ad_loader();
  if (_has_ads_plugin()) _configure_ad_units();
  if (_kind == Kind::WEB_YANDEX) co_await _init_yandex_web();
  if (director && is_shots_enabled()) director(*this);
  _start_done = true;
}

eng::Task<> Platform::_init_yandex_web() {
  if (_page->eval(page_call("vxPage", "initPortal")) != "true") {
    eng::log_info(TAG, "no portal SDK on this page");
    co_return;
  }
  // The SDK answers through a promise, so its flags are polled: at most 40 waits of 0.1 s.
  constexpr int MAX_WAITS = static_cast<int>(YG_SDK_WAIT_SEC / YG_SDK_POLL_SEC + 0.5);
  for (int waits = 0; waits < MAX_WAITS; ++waits) {
    if (!_page->eval(page_call("vxPage", "portalState")).empty()) break;
    co_await eng::wait(_tree->get_clock(), YG_SDK_POLL_SEC);
  }
  _portal_ready = _page->eval(page_call("vxPage", "portalState")) == "ready";
  eng::log_info(TAG, "portal SDK ready: ", _portal_ready);
  if (!_portal_ready) co_return;
  const std::string lang = _page->eval(page_call("vxPage", "portalLang"));
  const std::string_view code = _language_for_portal(lang);
  if (!code.empty()) _i18n->set_language(code);
}

void Platform::vibrate(int milliseconds) {
  const nlohmann::json settings = _settings->read_settings();
  if (!eng::json_bool(settings, "vibration", true)) return;
  if (_kind == Kind::ANDROID) {
    _device->vibrate(milliseconds);
  } else if (is_web()) {
    (void)_page->eval(page_call("vxPage", "vibrate", {milliseconds}));
  }
}

void Platform::notify_game_ready() {
  if (_game_ready_sent) return;
  // Only the first call of the run may send it, even when the SDK was not ready for that call.
  _game_ready_sent = true;
  if (_kind == Kind::WEB_YANDEX && _portal_ready) (void)_page->eval(page_call("vxPage", "portalNotice", {"ready"}));
}

void Platform::notify_gameplay_start() {
  if (_kind == Kind::WEB_YANDEX && _portal_ready) (void)_page->eval(page_call("vxPage", "portalNotice", {"start"}));
}

void Platform::notify_gameplay_stop() {
  if (_kind == Kind::WEB_YANDEX && _portal_ready) (void)_page->eval(page_call("vxPage", "portalNotice", {"stop"}));
}

bool Platform::open_url(std::string_view url) {
  url = trimmed(url);
  if (url.empty() || !_is_openable(url)) return false;
  if (_web) {
    _web->open_url(url);
    return true;
  }
  if (is_web()) return true;
  if (_device->open_url(url)) return true;
  eng::log_warning(TAG, "the system could not open the address");
  return false;
}

void Platform::web_prepare_tab() {
  if (_web) (void)_web->prepare_tab();
}

void Platform::web_navigate_prepared(std::string_view url) {
  const std::string_view address = trimmed(url);
  if (_web) {
    // An address that may not be opened leaves no blank tab behind.
    if (address.empty() || !_is_openable(address)) {
      _web->close_prepared();
      return;
    }
    _web->navigate_prepared(address);
    return;
  }
  if (is_web() || address.empty() || !_is_openable(address)) return;
  if (!_device->open_url(address)) eng::log_warning(TAG, "the system could not open the address");
}

void Platform::web_close_prepared() {
  if (_web) _web->close_prepared();
}

std::string Platform::share_text(std::string_view text) { return _web ? _web->share(text) : std::string(); }

void Platform::reload_page() {
  if (_web) _web->reload_page();
}

void Platform::quit_app() {
  if (is_web()) {
    if (_web) _web->go_to_site();
    return;
  }
  _device->quit_app();
}

void Platform::open_store_update_page() {
  if (is_web()) {
    reload_page();
    return;
  }
  if (!_device->open_url(ServerConfig::RUSTORE_APP_URL)) eng::log_warning(TAG, "the system could not open the store page");
}

std::string Platform::page_query() const {
  if (!is_web()) return {};
  return _page->eval("String(window.location.search||'')");
}

bool Platform::check_forced_update() { return _updater->check_and_force_update(); }

void Platform::_on_page_visibility(bool page_visible) {
  _page_hidden = !page_visible;
  _apply_visibility_mute();
  page_visibility_changed.emit(page_visible);
}

void Platform::_apply_visibility_mute() { _mixer->set_master_muted(_page_hidden || _ad_waiting); }

}  // namespace vx
