// Exception-free JSON helpers of the stand-in server.
#include "tools/game_server/core/json_text.h"

#include <cmath>
#include <limits>

namespace vxserver {

namespace {

// Reads and prints JSON so that bad input turns into an empty result or a fallback instead of an
// exception. The typed readers share this lookup, which gives null for a missing key and for a
// value that is not an object; the pointer refers into the object passed in and lasts no longer
// than it does.
const Json* _find(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(std::string(key));
  return it == object.end() ? nullptr : &*it;
}

}  // namespace

std::optional<Json> parse_object(std::string_view text) {
  // The final false turns parse exceptions off; a failed parse then comes back as a discarded
  // value, tested below. Valid JSON that is an array or a bare number is refused as well.
  Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
  return parsed;
}

std::string to_text(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

std::string text_field(const Json& object, std::string_view key, std::string_view fallback) {
  const Json* v = _find(object, key);
  if (!v || !v->is_string()) return std::string(fallback);
  return v->get_ref<const std::string&>();
}

// Numbers are never read from strings: "5" gives the fallback. A fraction is cut toward zero, so
// 2.9 gives 2 and -2.9 gives -2.
std::int64_t int_field(const Json& object, std::string_view key, std::int64_t fallback) {
  const Json* v = _find(object, key);
  if (!v) return fallback;
  if (v->is_number_integer()) return v->get<std::int64_t>();
  if (v->is_number_unsigned()) {
    const auto u = v->get<std::uint64_t>();
    return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) ? std::numeric_limits<std::int64_t>::max()
                                                                                    : static_cast<std::int64_t>(u);
  }
  if (v->is_number_float()) {
    const double d = v->get<double>();
    if (!std::isfinite(d)) return fallback;
    // Casting a double outside the 64-bit range is undefined, so values are clamped a little
    // inside the limit of about 9.223e18.
    if (d >= 9.2e18) return std::numeric_limits<std::int64_t>::max();
    if (d <= -9.2e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(d);
  }
  return fallback;
}

bool bool_field(const Json& object, std::string_view key, bool fallback) {
  const Json* v = _find(object, key);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

double real_field(const Json& object, std::string_view key, double fallback) {
  const Json* v = _find(object, key);
  if (!v || !v->is_number()) return fallback;
  const double d = v->get<double>();
  return std::isfinite(d) ? d : fallback;
}

}  // namespace vxserver
