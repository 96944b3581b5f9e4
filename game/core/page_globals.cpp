// Reading page globals in the browser build.
#include "game/core/page_globals.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace vx {

namespace {

bool _is_identifier(std::string_view name) {
  if (name.empty()) return false;
  for (std::size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    if (!letter && !(i > 0 && c >= '0' && c <= '9')) return false;
  }
  return true;
}

#ifdef __EMSCRIPTEN__
std::optional<std::string> _eval_text(const std::string& script) {
  // The script catches its own failures, so a broken page reads as empty instead of aborting.
  const std::string guarded = "(function(){try{var v=" + script + ";return v==null?'':String(v);}catch(e){return '';}})()";
  const char* out = emscripten_run_script_string(guarded.c_str());
  if (!out || !*out) return std::nullopt;
  return std::string(out);
}
#endif

}  // namespace

std::optional<std::string> BrowserPageGlobals::global_text(std::string_view name) {
  if (!_is_identifier(name)) return std::nullopt;
#ifdef __EMSCRIPTEN__
  return _eval_text("window['" + std::string(name) + "']");
#else
  return std::nullopt;
#endif
}

std::optional<std::string> BrowserPageGlobals::page_origin() {
#ifdef __EMSCRIPTEN__
  // An opaque origin (a file page, a sandboxed frame) prints as "null": no origin at all.
  auto origin = _eval_text("window.location.origin");
  if (origin && *origin == "null") return std::nullopt;
  return origin;
#else
  return std::nullopt;
#endif
}

}  // namespace vx
