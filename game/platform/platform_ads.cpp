// Rewarded videos of the platform service: the Android plugin, the portal SDK's video and the site's
// rewarded block, with one outcome signal, time-outs, the master mute and the failure reasons.
//
// Every wait is numbered (_ad_seq): each arming of a time-out and each end of a wait moves the
// number on, so an older time-out finds a newer number and does nothing. Results that arrive for a
// request whose wait already ended are dropped instead of reaching the listener of a newer request:
//   - site: the page callbacks of a wait are dropped when it ends, so a late report reaches nothing;
//   - portal: the page reports carry the number of their show, and reports of an older show are dropped;
//   - Android: the plugin answers its requests in order, and the answer of a timed-out one is dropped.
#include "game/platform/platform.h"

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "game/platform/blank_text.h"

#include <algorithm>
#include <cstdio>

namespace vx {

namespace {

constexpr std::string_view TAG = "[Platform.Ads]";

std::string _arg_text(const nlohmann::json& args, std::size_t i) {
  if (!args.is_array() || args.size() <= i) return {};
  return eng::json_string(args[i], "");
}

std::string _diagnostics(std::string_view stage, std::string_view unit, std::string_view init, int code,
                         std::string_view desc) {
  std::string line = "Stage: ";
  line += stage;
  line += " | Unit: ";
  line += unit;
  line += " | Init: ";
  line += init;
  line += " | Code: ";
  line += std::to_string(code);
  line += " | Desc: ";
  line += desc;
  return line;
}

}  // namespace

bool Platform::has_rewarded_ads() const {
  switch (_kind) {
    case Kind::WEB_YANDEX: return _portal_ready;
    case Kind::ANDROID: return _ads_plugin != nullptr;
    case Kind::WEB_SITE:
      // The network's manager loads later than the game, so the page is asked each time.
      return _config->web_rewarded_enabled() && _page->eval(page_call("vxPage", "siteAdsReady")) == "true";
    case Kind::DESKTOP: return false;
  }
  return false;
}

bool Platform::show_rewarded_ad(std::string_view placement) {
  _last_ad_error_reason.clear();
  _last_ad_error_code = 0;
  eng::log_info(TAG, "show_rewarded_ad requested: placement=", placement, ", kind=", static_cast<int>(_kind),
                ", has_plugin=", _has_ads_plugin());

  if (_kind == Kind::WEB_YANDEX && _portal_ready) {
    if (_ad_waiting) {
      // The running show's outcome is still to come; this request has none of its own.
      eng::log_info(TAG, "ad already in progress, ignoring the new request");
      return true;
    }
    if (_portal_callback == 0) {
      _portal_callback = _page->make_callback([this](const nlohmann::json& args) { _on_yandex_ad_event(args); });
    }
    if (_js_set_global("vornixOnAdEvent", _portal_callback)) {
      _portal_outcome_sent = false;
      ++_portal_show;
      _mixer->set_master_muted(true);
      _arm_ad_timeout(YG_AD_TIMEOUT_SEC);
      (void)_page->eval(page_call("vxPage", "showPortalRewarded", {_portal_show}));
      return true;
    }
    eng::log_warning(TAG, "bridge to the page failed, the ad is not shown");
  } else if (_kind == Kind::WEB_SITE && has_rewarded_ads()) {
    // The callback learns its own id once it is made, to tell whether it is still live when called.
    auto own_id = std::make_shared<PageCallbackId>(0);
    const PageCallbackId made =
        _page->make_callback([this, own_id](const nlohmann::json& args) { _on_yandex_rewarded(*own_id, args); });
    *own_id = made;
    _site_callbacks.push_back(made);
    if (_js_set_global("vornixOnRewarded", made)) {
      _mixer->set_master_muted(true);
      _arm_ad_timeout(WEB_SITE_AD_TIMEOUT_SEC);
      (void)_page->eval(page_call("vxPage", "showSiteRewarded", {_config->rsya_touch_id(), _config->rsya_desktop_id()}));
      return true;
    }
  } else if (_has_ads_plugin()) {
    if (_plugin_has(VornixAdsPlugin::Method::SHOW_REWARDED) && _ads_plugin->has_rewarded_finished()) {
      if (!_android_connection.is_connected()) {
        _android_connection = _ads_plugin->rewarded_finished.connect([this](bool ok) { _on_android_rewarded(ok); });
      }
      _mixer->set_master_muted(true);
      _arm_ad_timeout(AD_RESPONSE_TIMEOUT_SEC);
      _android_requests.push_back(false);
      _ads_plugin->show_rewarded(placement);
      return true;
    }
  }

  if (is_debug_fallback_allowed()) {
    eng::log_info(TAG, "Debug fallback allowed (Desktop preview), emitting true");
    _emit_deferred(true);
    return true;
  }

  _ad_waiting = false;
  _mixer->set_master_muted(false);
  if (_kind == Kind::ANDROID && !_ads_plugin) {
    _last_ad_error_reason = "no_plugin";
    eng::log_warning(TAG, "VornixAds singleton not available on Android");
  } else {
    _last_ad_error_reason = "ad_unavailable";
    eng::log_warning(TAG, "Ads not supported in this runtime environment");
  }
  _emit_deferred(false);
  return false;
}

std::string Platform::get_ad_diagnostics(std::string_view placement) const {
  const std::string_view unit = _unit_for(placement);
  if (_kind != Kind::ANDROID) return _diagnostics("DESKTOP_PREVIEW", unit, "MOCK", 0, "desktop test");
  if (!_ads_plugin) {
    return _diagnostics("NO_SINGLETON", unit, "нет данных", -99, "the VornixAds plugin is not registered");
  }
  if (_plugin_has(VornixAdsPlugin::Method::GET_AD_DIAGNOSTICS)) {
    std::string line(trimmed(_ads_plugin->get_ad_diagnostics(placement)));
    if (!line.empty()) return line;
  }
  return _diagnostics("NO_METHOD", unit, "нет данных", -98, "the VornixAds plugin offers no getAdDiagnostics");
}

std::string_view Platform::_unit_for(std::string_view placement) const {
  return placement == "post_battle_gold" ? _config->get_rewarded_gold_unit_id() : _config->get_rewarded_gems_unit_id();
}

bool Platform::_plugin_has(VornixAdsPlugin::Method method) const {
  return _ads_plugin != nullptr && _ads_plugin->has_method(method);
}

void Platform::_configure_ad_units() {
  if (!_plugin_has(VornixAdsPlugin::Method::CONFIGURE_AD_UNITS)) return;
  const std::string_view gems = _config->get_rewarded_gems_unit_id();
  const std::string_view gold = _config->get_rewarded_gold_unit_id();
  eng::log_info(TAG, "Configuring VornixAds with gems=", gems, ", gold=", gold, " (adtest=", _config->is_ad_test_build(),
                ")");
  _ads_plugin->configure_ad_units(gems, gold);
}

void Platform::_inject_ad_loader() {
  (void)_page->eval(page_call("vxPage", "injectAdLoader", {std::string(RSYA_LOADER_URL)}));
}

bool Platform::_js_set_global(std::string_view name, PageCallbackId callback) {
  if (!is_web()) return false;
  const std::string type = _page->eval(page_call("vxPage", "setGlobal", {std::string(name), callback}));
  eng::log_info(TAG, "bridge ", name, ": ", type.empty() ? std::string("undefined") : type);
  return type == "function";
}

void Platform::_arm_ad_timeout(double seconds) {
  seconds *= _ad_timeout_scale;
  const std::uint64_t seq = ++_ad_seq;
  _ad_waiting = true;
  // The tree's clock moves with real frame time whatever the game does with its own pace, so a
  // paused or slowed game still times out.
  std::weak_ptr<int> life = _life;
  (void)_tree->get_clock().call_after(seconds, [this, life, seq, seconds] {
    if (!life.expired()) _on_ad_timeout(seq, seconds);
  });
}

void Platform::_on_ad_timeout(std::uint64_t seq, double seconds) {
  if (!_ad_waiting || seq != _ad_seq) return;
  _ad_waiting = false;
  _drop_site_callbacks();
  for (bool& timed_out : _android_requests) timed_out = true;
  _mixer->set_master_muted(_page_hidden);
  char text[32];
  std::snprintf(text, sizeof text, "%f", seconds);
  eng::log_warning(TAG, "Ad response timed out (", text, " s)");
  if (_kind == Kind::WEB_YANDEX) {
    _finish_yg_ad(false, "timeout");
    return;
  }
  _last_ad_error_reason = "timeout";
  ads_rewarded_finished.emit(false);
}

void Platform::_emit_deferred(bool rewarded) {
  std::weak_ptr<int> life = _life;
  _tree->call_deferred([this, life, rewarded] {
    if (!life.expired()) ads_rewarded_finished.emit(rewarded);
  });
}

void Platform::_on_yandex_ad_event(const nlohmann::json& args) {
  const std::string event = _arg_text(args, 0);
  const std::string detail = _arg_text(args, 1);
  eng::log_info(TAG, "yandex event: ", event, " ", detail);
  const std::uint64_t show =
      args.is_array() && args.size() > 2 ? static_cast<std::uint64_t>(eng::json_int64(args[2], 0)) : 0;
  if (show != _portal_show) {
    eng::log_info(TAG, "dropped an event of an earlier show");
    return;
  }
  if (event == "open") {
    // The wait starts anew from the opening; a show that already timed out is not woken up again.
    if (_ad_waiting) _arm_ad_timeout(YG_AD_TIMEOUT_SEC);
  } else if (event == "rewarded") {
    // The video is still on screen: the bus stays muted and new requests wait for the close.
    _finish_yg_ad(true, "");
  } else if (event == "close" || event == "error") {
    ++_ad_seq;
    _ad_waiting = false;
    _mixer->set_master_muted(_page_hidden);
    _finish_yg_ad(false, event == "close" && detail == "shown" ? "ad_dismissed" : "ad_unavailable");
  }
}

void Platform::_finish_yg_ad(bool ok, std::string_view reason) {
  if (_portal_outcome_sent) return;
  _portal_outcome_sent = true;
  _last_ad_error_reason = std::string(reason);
  eng::log_info(TAG, "_on_yandex_rewarded: ok=", ok, " reason=", reason);
  ads_rewarded_finished.emit(ok);
}

void Platform::_on_yandex_rewarded(PageCallbackId callback, const nlohmann::json& args) {
  if (std::find(_site_callbacks.begin(), _site_callbacks.end(), callback) == _site_callbacks.end()) {
    eng::log_info(TAG, "dropped a report of a block whose wait has ended");
    return;
  }
  ++_ad_seq;
  _ad_waiting = false;
  _mixer->set_master_muted(false);
  _drop_site_callbacks();
  const bool ok = args.is_array() && !args.empty() && eng::json_bool(args[0], false);
  _last_ad_error_reason = ok ? "" : "ad_unavailable";
  eng::log_info(TAG, "_on_yandex_rewarded: ok=", ok);
  ads_rewarded_finished.emit(ok);
}

void Platform::_on_android_rewarded(bool success) {
  if (_android_requests.empty()) {
    eng::log_warning(TAG, "dropped a VornixAds result that no request is waiting for");
    return;
  }
  const bool timed_out = _android_requests.front();
  _android_requests.pop_front();
  if (timed_out) {
    eng::log_warning(TAG, "dropped a late VornixAds result of a request that timed out");
    return;
  }
  ++_ad_seq;
  _ad_waiting = false;
  _mixer->set_master_muted(false);
  if (success) {
    _last_ad_error_reason.clear();
    _last_ad_error_code = 0;
  } else {
    if (_plugin_has(VornixAdsPlugin::Method::GET_LAST_ERROR_REASON)) {
      _last_ad_error_reason = std::string(trimmed(_ads_plugin->get_last_error_reason()));
    }
    if (_plugin_has(VornixAdsPlugin::Method::GET_LAST_ERROR_CODE)) _last_ad_error_code = _ads_plugin->get_last_error_code();
    if (_last_ad_error_reason.empty()) _last_ad_error_reason = "ad_unavailable";
  }
  eng::log_info(TAG, "_on_android_rewarded: success=", success, ", reason=", _last_ad_error_reason,
                ", code=", _last_ad_error_code);
  ads_rewarded_finished.emit(success);
}

void Platform::_drop_site_callbacks() {
  for (const PageCallbackId id : _site_callbacks) _page->drop_callback(id);
  _site_callbacks.clear();
}

}  // namespace vx
