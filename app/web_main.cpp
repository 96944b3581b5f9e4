// The browser side of the program's entry.
#include "app/web_main.h"

#ifdef __EMSCRIPTEN__

#include "game/core/save_manager.h"

#include <emscripten.h>

#include <array>
#include <string>
#include <string_view>

namespace vx::web {

namespace {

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
  if (!loop.first_shown) {
    loop.first_shown = true;
    EM_ASM({ window['vxFirstFrame'] = true; });
  }
}

}  // namespace

void run_frames(FrameStep step, void* context) {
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
  for (const char c : v) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

void run_test_hooks(SaveManager& save) {
  const nlohmann::json held = save.get_value(PROBE_KEY, "");
  _vx_set_page_string("vxProbeValue", held.is_string() ? held.get_ref<const std::string&>().c_str() : "");

  std::array<char, PROBE_MAX + 2> buf{};
  const int n = _vx_query_param("vx_probe", buf.data(), static_cast<int>(buf.size()));
  if (n < 0 || static_cast<std::size_t>(n) >= buf.size()) return;
  const std::string value(buf.data(), static_cast<std::size_t>(n));
  if (!_is_probe_value(value)) return;
  if (save.set_value(PROBE_KEY, value)) EM_ASM({ window['vxProbeWritten'] = true; });
}

#else

void run_test_hooks(SaveManager&) {}

#endif

}  // namespace vx::web

#endif
