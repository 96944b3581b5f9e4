// The browser side of the program's entry.
#include "app/web_main.h"

#ifdef __EMSCRIPTEN__

#include "engine/io/json.h"
#include "engine/sys/feature_tags.h"
#include "engine/ui/viewport.h"
#include "game/core/save_manager.h"
#include "game/platform/platform.h"

#include <emscripten.h>

#include <array>
#include <string>
#include <string_view>

namespace vx::web {

namespace {

// What the browser's callback needs on each call: the step to run, its context, and whether the
// page has been told of the first frame.
struct FrameLoop {
  FrameStep step = nullptr;
  void* context = nullptr;
  bool first_shown = false;
};

// The browser runs one main loop per page, so one record of it is all there is.
FrameLoop _loop;

void _frame(void* arg) {
  auto& loop = *static_cast<FrameLoop*>(arg);
  loop.step(loop.context);
  // The flag is raised after the step has returned, so a page that waits for it finds a frame
  // already presented. It is set once per loop.
  if (!loop.first_shown) {
    loop.first_shown = true;
    EM_ASM({ window['vxFirstFrame'] = true; });
  }
}

}  // namespace

void run_frames(FrameStep step, void* context) {
  // The loop is given a pointer to this record, which therefore has static storage and is filled
  // before the loop is registered.
  _loop = FrameLoop{step, context, false};
  // 0 frames per second: the browser's own frame callback paces the loop. The last argument makes this
  // call not return, so nothing after it in main() runs while the page lives.
  emscripten_set_main_loop_arg(&_frame, &_loop, 0, 1);
}

#ifdef VX_WEB_TEST_HOOKS

namespace {

constexpr std::string_view PROBE_KEY = "web_probe";
constexpr std::size_t PROBE_MAX = 64;

// The page's query parameter, copied into out; its length, or -1 when it is absent.
EM_JS(int, _vx_query_param, (const char* name, char* out, int capacity), {
  var v = new URLSearchParams(window.location.search).get(UTF8ToString(name));
  if (v === null) return -1;
  stringToUTF8(v, out, capacity);
  return lengthBytesUTF8(v);
});

EM_JS(void, _vx_set_page_string, (const char* name, const char* value), {
  window[UTF8ToString(name)] = UTF8ToString(value);
});

// The query string is outside input: only a short word of safe characters is taken.
bool _is_probe_value(std::string_view v) {
  if (v.empty() || v.size() > PROBE_MAX) return false;
  // The test goes byte by byte, so a letter outside ASCII, which is several bytes in UTF-8, is
  // refused.
  for (const char c : v) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

// A time-out of 30 s becomes 0.6 s.
constexpr double FAST_AD_TIMEOUT_SCALE = 0.02;

std::string _arg(const nlohmann::json& args, std::size_t i) {
  // A missing argument, or args that are no array, give an empty string, so the hooks below need
  // no checks of their own.
  return args.is_array() && args.size() > i ? eng::json_string(args[i], "") : std::string();
}

// vxTest: the platform's operations for the page's test, each a page callback of the bridge.
void _install_platform_hooks(Platform& platform) {
  PageBridge* page = platform.page();
  if (!page) return;
  // Registers a callback and returns its number as text, ready to be put into the script that
  // builds vxTest. The callbacks hold the platform by reference, so it must outlive their use by
  // the page.
  const auto make = [page](PageCallback fn) { return std::to_string(page->make_callback(std::move(fn))); };
  const std::string show = make([&platform](const nlohmann::json& args) {
    const std::string placement = _arg(args, 0);
    (void)platform.show_rewarded_ad(placement.empty() ? "bonus" : placement);
  });
  const std::string notify = make([&platform](const nlohmann::json& args) {
    const std::string which = _arg(args, 0);
    // A word that is none of these three does nothing.
    if (which == "ready") platform.notify_game_ready();
    if (which == "start") platform.notify_gameplay_start();
    if (which == "stop") platform.notify_gameplay_stop();
  });
  const std::string open = make([&platform](const nlohmann::json& args) { platform.open_url(_arg(args, 0)); });
  const std::string share = make([&platform, page](const nlohmann::json& args) {
    // The answer becomes part of a script that is evaluated, so it goes in as a string literal and
    // not as bare text.
    const std::string result = platform.share_text(_arg(args, 0));
    (void)page->eval("window.vxShareResult=" + js_string_literal(result));
  });
  const std::string report = make([&platform, page](const nlohmann::json&) {
    // The kind is sent as the enum's number, so a change in the order of its values changes what
    // the page reads.
    const nlohmann::json state = {{"kind", static_cast<int>(platform.kind())},
                                  {"portalReady", platform.is_portal_ready()},
                                  {"hasAds", platform.has_rewarded_ads()},
                                  {"pageHidden", platform.is_page_hidden()}};
    (void)page->eval("window.vxPlatformState=" + js_literal(state));
  });
  (void)page->eval("window.vxAdOutcomes=[];window.vxTest={showAd:vxPage.callback(" + show + "),notify:vxPage.callback(" +
                   notify + "),openUrl:vxPage.callback(" + open + "),share:vxPage.callback(" + share +
                   "),report:vxPage.callback(" + report + ")}");
  // Static, so that the connection outlasts this function. It is assigned separately because an
  // initializer would run on the first call only, while this replaces the connection on each call.
  static eng::ScopedConnection outcomes;
  outcomes = platform.ads_rewarded_finished.connect([&platform, page](bool rewarded) {
    const nlohmann::json outcome = {{"rewarded", rewarded}, {"reason", platform.get_last_ad_error_reason()}};
    (void)page->eval("window.vxAdOutcomes.push(" + js_literal(outcome) + ")");
  });
}

EM_JS(void, _vx_report_viewport, (double width, double height), { window['vxViewport'] = [width, height]; });

// The touch flag crosses over as an int and is turned back into a boolean on the page.
EM_JS(void, _vx_report_press, (double x, double y, int touch), {
  window['vxLastPress'] = {x: x, y: y, touch: touch !== 0};
});

void _report_viewport(eng::Vec2 size) { _vx_report_viewport(size.x, size.y); }

void _install_screen_hooks(eng::Viewport& viewport) {
  // Reported once by hand, since the signal below tells only of later changes.
  _report_viewport(viewport.get_size());
  static eng::ScopedConnection resized;
  resized = viewport.size_changed.connect([](eng::Vec2 size) { _report_viewport(size); });
  static eng::ScopedConnection presses;
  presses = viewport.pre_gui_input.connect([](const eng::InputEvent& event) {
    const eng::PointerEvent* p = eng::as_pointer(event);
    // Motion, releases and events that are no pointer events are passed over, so vxLastPress keeps
    // the latest press.
    if (!p || p->phase != eng::PointerPhase::PRESS) return;
    _vx_report_press(p->position.x, p->position.y, p->is_touch ? 1 : 0);
  });
}

}  // namespace

void run_test_hooks(SaveManager& save, Platform& platform, eng::Viewport& viewport) {
  _install_platform_hooks(platform);
  _install_screen_hooks(viewport);
  {
    std::array<char, 4> fast{};
    // The returned length is that of the whole value, not of what fitted into the buffer. So "1"
    // gives length 1 and is taken, while "10" gives 2 and an absent parameter -1, and both are
    // ignored.
    if (_vx_query_param("vx_fast_ads", fast.data(), static_cast<int>(fast.size())) == 1 && fast[0] == '1') {
      platform.set_ad_timeout_scale(FAST_AD_TIMEOUT_SCALE);
    }
  }

  std::string tags;
  const eng::FeatureTags compiled = eng::FeatureTags::compiled();
  for (const std::string& tag : compiled.all()) tags += (tags.empty() ? "" : ",") + tag;
  _vx_set_page_string("vxFeatureTags", tags.c_str());

  // Read before the new value is stored at the end, so the page sees what an earlier visit left
  // and not what this one writes.
  const nlohmann::json held = save.get_value(PROBE_KEY, "");
  _vx_set_page_string("vxProbeValue", held.is_string() ? held.get_ref<const std::string&>().c_str() : "");

  // Room for 64 characters, the closing zero and one more. A value of 65 characters arrives whole
  // and is refused by _is_probe_value(); from 66 on the text would be cut short, and the length
  // check refuses it.
  std::array<char, PROBE_MAX + 2> buf{};
  const int n = _vx_query_param("vx_probe", buf.data(), static_cast<int>(buf.size()));
  if (n < 0 || static_cast<std::size_t>(n) >= buf.size()) return;
  const std::string value(buf.data(), static_cast<std::size_t>(n));
  if (!_is_probe_value(value)) return;
  // The page flag is set only if the save store accepted the value.
  if (save.set_value(PROBE_KEY, value)) EM_ASM({ window['vxProbeWritten'] = true; });
}

#else

// Same signature with an empty body, so main() can call it without asking whether the hooks are
// built in.
void run_test_hooks(SaveManager&, Platform&, eng::Viewport&) {}

#endif

}  // namespace vx::web

#endif
