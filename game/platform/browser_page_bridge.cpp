// The browser's page bridge.
#include "game/platform/browser_page_bridge.h"

#include "engine/core/log.h"
#include "engine/io/json.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace vx {

#ifdef __EMSCRIPTEN__
namespace {

// The page calls one exported function, which needs the bridge of the page's one program.
BrowserPageBridge* _live_bridge = nullptr;

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void vx_take_page_calls() {
  if (_live_bridge) _live_bridge->take_page_calls();
}
#endif

BrowserPageBridge::BrowserPageBridge() {
#ifdef __EMSCRIPTEN__
  _live_bridge = this;
  EM_ASM({ window['vxPagePoll'] = function() { _vx_take_page_calls(); }; });
#endif
}

BrowserPageBridge::~BrowserPageBridge() {
#ifdef __EMSCRIPTEN__
  if (_live_bridge == this) _live_bridge = nullptr;
  EM_ASM({ window['vxPagePoll'] = null; });
#endif
}

std::string BrowserPageBridge::eval(std::string_view script) {
#ifdef __EMSCRIPTEN__
  // A script that throws, or does not even parse, answers nothing instead of aborting the program. It
  // runs through a global eval of its text, so it may be a list of statements; its last value answers.
  const std::string guarded = "(function(){try{var v=(0,eval)(" + js_string_literal(script) +
                              ");return v==null?'':String(v);}catch(e){return '';}})()";
  const char* out = emscripten_run_script_string(guarded.c_str());
  return out ? std::string(out) : std::string();
#else
  (void)script;
  return {};
#endif
}

PageCallbackId BrowserPageBridge::make_callback(PageCallback fn) {
  const PageCallbackId id = ++_next;
  _callbacks[id] = std::move(fn);
  return id;
}

void BrowserPageBridge::drop_callback(PageCallbackId id) { _callbacks.erase(id); }

void BrowserPageBridge::take_page_calls() {
  // Each call comes as {"id": n, "args": [...]}; the queue is empty when the page answers nothing.
  for (;;) {
    const std::string text = eval("window.vxPage?window.vxPage.takeCall():''");
    if (text.empty()) return;
    const std::optional<nlohmann::json> call = eng::parse_json(text);
    if (!call || !call->is_object()) {
      eng::log_warning("[BrowserPageBridge]", "a page call that is not a JSON object was dropped");
      continue;
    }
    const PageCallbackId id = eng::json_int64(*call, "id", 0);
    auto it = _callbacks.find(id);
    if (it == _callbacks.end()) continue;  // dropped: it reaches nothing
    const PageCallback fn = it->second;    // the callback may drop itself while it runs
    const nlohmann::json args = eng::json_array(*call, "args");
    if (fn) fn(args);
  }
}

}  // namespace vx
