// Writing values into page script safely, and the guarded method call every page operation goes through.
#include "game/platform/page_bridge.h"

#include <string>

namespace vx {

namespace {

// Our own object and method names only; anything else would be a mistake in the game's code.
bool _is_identifier(std::string_view name) {
  constexpr std::string_view WORD_CHARS = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_$0123456789";
  return !name.empty() && name.find_first_not_of(WORD_CHARS) == std::string_view::npos &&
         !(name.front() >= '0' && name.front() <= '9');
}

}  // namespace

std::string js_literal(const nlohmann::json& value) {
  // ensure_ascii writes every non-ASCII character as \uXXXX, which takes care of U+2028 and U+2029
  // (line breaks inside a script literal for older engines); replace turns broken UTF-8 into U+FFFD
  // instead of throwing.
  return value.dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

std::string js_string_literal(std::string_view text) { return js_literal(nlohmann::json(std::string(text))); }

std::string page_call(std::string_view object, std::string_view method, const nlohmann::json& args) {
  if (!_is_identifier(object) || !_is_identifier(method)) return "''";
  const std::string o(object);
  const std::string m(method);
  const std::string list = args.is_array() ? js_literal(args) : "[]";
  return "(function(){try{var o=window." + o + ";if(!o||typeof o." + m + "!=='function')return '';var r=o." + m +
         ".apply(o," + list + ");return r==null?'':String(r);}catch(e){return '';}})()";
}

}  // namespace vx
