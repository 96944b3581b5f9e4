// Stand-ins for what the platform service talks to: the web page (a script that answers by the page
// method called), the Android ads plugin, the store's update package and the device; and a fixture
// that builds a Platform of any kind on a manual clock.
#pragma once

#include "engine/audio/mixer.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_tree.h"
#include "engine/sys/feature_tags.h"
#include "engine/ui/viewport.h"
#include "game/core/i18n.h"
#include "game/core/page_globals.h"
#include "game/core/server_config.h"
#include "game/core/settings_access.h"
#include "game/platform/app_update_client.h"
#include "game/platform/device_services.h"
#include "game/platform/page_bridge.h"
#include "game/platform/platform.h"
#include "game/platform/vornix_ads_plugin.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace vxtest {

// One page method call, as the guarded script of vx::page_call names it.
struct PageCall {
  std::string object;
  std::string method;
  nlohmann::json args = nlohmann::json::array();
};

// The page: it reads back which method each evaluated script calls and with what, records it, and
// answers through `answer` (by "object.method"). Callbacks are kept until dropped; setGlobal is
// played by the page, so a test can call the global a script would call.
class FakePage final : public vx::PageBridge {
 public:
  std::map<std::string, std::string> answers;  // "vxPage.siteAdsReady" -> "true"
  std::function<std::string(const PageCall&)> on_call;  // answers first, when set
  std::vector<PageCall> calls;
  std::vector<std::string> scripts;
  bool set_global_works = true;

  std::string eval(std::string_view script) override {
    scripts.emplace_back(script);
    std::optional<PageCall> call = parse(script);
    if (!call) return {};
    calls.push_back(*call);
    const std::string key = call->object + "." + call->method;
    if (key == "vxPage.setGlobal") {
      if (!set_global_works) return "undefined";
      globals[call->args[0].get<std::string>()] = call->args[1].get<vx::PageCallbackId>();
      return "function";
    }
    if (on_call) {
      std::string a = on_call(*call);
      if (!a.empty()) return a;
    }
    auto it = answers.find(key);
    return it == answers.end() ? std::string() : it->second;
  }
  vx::PageCallbackId make_callback(vx::PageCallback fn) override {
    const vx::PageCallbackId id = ++_next;
    _callbacks[id] = std::move(fn);
    return id;
  }
  void drop_callback(vx::PageCallbackId id) override { _callbacks.erase(id); }

  // What the page would do when its script calls the function of callback id: true when it reached one.
  bool call_back(vx::PageCallbackId id, nlohmann::json args) {
    auto it = _callbacks.find(id);
    if (it == _callbacks.end()) return false;
    vx::PageCallback fn = it->second;
    fn(args);
    return true;
  }
  // Calls the page global of that name (as set through setGlobal).
  bool call_global(const std::string& name, nlohmann::json args) {
    auto it = globals.find(name);
    return it != globals.end() && call_back(it->second, std::move(args));
  }
  std::size_t count(const std::string& object_method) const {
    std::size_t n = 0;
    for (const PageCall& c : calls)
      if (c.object + "." + c.method == object_method) ++n;
    return n;
  }
  const PageCall* last(const std::string& object_method) const {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->object + "." + it->method == object_method) return &*it;
    return nullptr;
  }
  std::size_t live_callbacks() const { return _callbacks.size(); }

  std::map<std::string, vx::PageCallbackId> globals;

  // Reads "window.OBJ;...o.METHOD.apply(o,ARGS);" back out of vx::page_call's script.
  static std::optional<PageCall> parse(std::string_view script) {
    const std::string s(script);
    const auto o = s.find("var o=window.");
    const auto m = s.find(".apply(o,");
    if (o == std::string::npos || m == std::string::npos) return std::nullopt;
    PageCall call;
    call.object = s.substr(o + 13, s.find(';', o) - (o + 13));
    const auto dot = s.rfind("=o.", m);
    call.method = s.substr(dot + 3, m - (dot + 3));
    const auto args_end = s.find(");return r==null", m);
    call.args = nlohmann::json::parse(s.substr(m + 9, args_end - (m + 9)), nullptr, false);
    return call;
  }

 private:
  vx::PageCallbackId _next = 0;
  std::map<vx::PageCallbackId, vx::PageCallback> _callbacks;
};

class FakeAdsPlugin final : public vx::VornixAdsPlugin {
 public:
  static inline const std::set<Method> ALL_METHODS{Method::CONFIGURE_AD_UNITS, Method::SHOW_REWARDED,
                                                  Method::GET_LAST_ERROR_REASON, Method::GET_LAST_ERROR_CODE,
                                                  Method::GET_AD_DIAGNOSTICS};
  std::set<Method> methods = ALL_METHODS;
  bool emits_rewarded_finished = true;
  std::vector<std::pair<std::string, std::string>> configured;
  std::vector<std::string> shown;
  std::string error_reason;
  int error_code = 0;
  std::string diagnostics;

  void reset() {
    methods = ALL_METHODS;
    emits_rewarded_finished = true;
    configured.clear();
    shown.clear();
    error_reason.clear();
    error_code = 0;
  }

  bool has_method(Method m) const override { return methods.count(m) > 0; }
  bool has_rewarded_finished() const override { return emits_rewarded_finished; }
  void configure_ad_units(std::string_view gems, std::string_view gold) override {
    configured.emplace_back(gems, gold);
  }
  void show_rewarded(std::string_view placement) override { shown.emplace_back(placement); }
  std::string get_last_error_reason() override { return error_reason; }
  int get_last_error_code() override { return error_code; }
  std::string get_ad_diagnostics(std::string_view) override { return diagnostics; }
};

class FakeDevice final : public vx::DeviceServices {
 public:
  std::vector<std::string> opened;
  std::vector<int> vibrations;
  int quits = 0;
  bool open_url(std::string_view url) override {
    opened.emplace_back(url);
    return true;
  }
  void vibrate(int ms) override { vibrations.push_back(ms); }
  void quit_app() override { ++quits; }
};

class FakeSettings final : public vx::SettingsAccess {
 public:
  nlohmann::json record = {{"vibration", true}, {"language", "ru"}};
  nlohmann::json read_settings() const override { return record; }
  void store_settings(nlohmann::json s) override { record = std::move(s); }
};

// Builds a Platform for the given feature tags; the Android flag, plugin and page are set before build().
class PlatformFixture : public ::testing::Test {
 protected:
  eng::ManualClock clock;
  eng::SceneTree tree{clock, eng::ClockDrive::EXTERNAL};
  eng::Mixer mixer;
  eng::FeatureTags tags;
  vx::NoPageGlobals page_globals;
  vx::WebBlockIds blocks{"R-A-1234567-1", "R-A-1234567-2"};
  std::unique_ptr<vx::ServerConfig> config;
  FakeSettings settings;
  std::unique_ptr<vx::I18n> i18n;
  FakeDevice device;
  FakePage page;
  FakeAdsPlugin plugin;
  eng::Viewport* viewport = nullptr;
  bool is_android = false;
  bool with_plugin = false;
  bool with_page = false;
  vx::AppUpdateClientSources store_clients;
  std::unique_ptr<vx::Platform> platform;
  eng::LogCapture log;
  // Outcomes heard by a listener connected for the whole test.
  std::vector<bool> outcomes;

  void SetUp() override { i18n = std::make_unique<vx::I18n>(settings); }

  vx::Platform& build(std::string_view tag_list, bool start = true) {
    tags = eng::FeatureTags::parse(tag_list);
    config = std::make_unique<vx::ServerConfig>(tags, page_globals, nullptr, blocks);
    if (!viewport) viewport = tree.get_root().create_child<eng::Viewport>();
    vx::PlatformContext ctx{tree, mixer, tags, *config, settings, *i18n, device};
    ctx.page = with_page ? &page : nullptr;
    ctx.ads_plugin = with_plugin ? &plugin : nullptr;
    ctx.is_android = is_android;
    ctx.store_clients = store_clients;
    ctx.viewport = viewport;
    platform = std::make_unique<vx::Platform>(std::move(ctx));
    platform->ads_rewarded_finished.connect([this](bool ok) { outcomes.push_back(ok); });
    if (start) platform->start();
    return *platform;
  }
  // A frame without moving the clock: deferred outcomes arrive.
  void frame() { tree.frame(0.0); }
};

}  // namespace vxtest
