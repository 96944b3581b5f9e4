// JSON helpers: no exceptions escape, numbers saturate.
#include "engine/io/json.h"

#include <cmath>
#include <limits>

namespace eng {

namespace {

// Truncates toward zero and clamps into [lo, hi]; nothing for NaN and infinities.
std::optional<std::int64_t> _real_to_int64(double d) {
  // NaN has to leave first: both range checks below are false for it, and casting it to an integer
  // is undefined behaviour.
  if (!std::isfinite(d)) return std::nullopt;
  // 2^63 is exactly representable; anything at or above it does not fit.
  constexpr double TWO_63 = 9223372036854775808.0;
  // Both ends are tested before the cast, because converting a double that does not fit is
  // undefined. 1e19 gives 9223372036854775807; exactly -2^63 would fit, and clamping it gives the
  // same number.
  if (d >= TWO_63) return std::numeric_limits<std::int64_t>::max();
  if (d <= -TWO_63) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(std::trunc(d));
}

std::optional<std::int64_t> _as_int64(const Json& v) {
  switch (v.type()) {
    case Json::value_t::number_integer:
      return v.get<std::int64_t>();
    case Json::value_t::number_unsigned: {
      const std::uint64_t u = v.get<std::uint64_t>();
      constexpr auto MAX = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
      // An unsigned value can exceed the signed range: 9223372036854775808 is one more than MAX
      // and comes back as MAX, while 5 passes unchanged.
      return u > MAX ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(u);
    }
    case Json::value_t::number_float:
      return _real_to_int64(v.get<double>());
    default:
      return std::nullopt;
  }
}

// Whether brackets outside of texts nest deeper than MAX_JSON_DEPTH.
bool _too_deep(std::string_view text) {
  // The scan only counts brackets and does not pair them. Malformed text such as ]] ends with
  // depth -2, passes here and is left to the parser to refuse.
  int depth = 0;
  bool in_text = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (in_text) {
      // Without the skip, the escaped quote in "a\"[" would end the text early, and the bracket
      // after it would count as nesting.
      if (c == '\\') {
        ++i;  // an escaped character, perhaps a quote
      } else if (c == '"') {
        in_text = false;
      }
    } else if (c == '"') {
      in_text = true;
    } else if (c == '[' || c == '{') {
      // The count rises before the comparison, so the 256th open bracket is accepted and the 257th
      // stops the scan.
      if (++depth > MAX_JSON_DEPTH) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

}  // namespace

std::optional<Json> parse_json(std::string_view text) {
  if (_too_deep(text)) return std::nullopt;
  // The null callback and the false flag make the parser return a discarded value on a syntax
  // error instead of throwing.
  Json parsed = Json::parse(text.begin(), text.end(), nullptr, false);
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

std::string dump_json(const Json& value) {
  return value.dump(1, '\t', false, Json::error_handler_t::replace);
}

// The result points into object itself, so it must not be used once object is destroyed or the
// entry is removed.
const Json* json_find(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  const auto it = object.find(std::string(key));
  return it == object.end() ? nullptr : &*it;
}

int json_int(const Json& value, int fallback) {
  const auto v = _as_int64(value);
  if (!v) return fallback;
  // A second clamp after the 64-bit one: with a 32-bit int, 3000000000 passes _as_int64 unchanged
  // and becomes 2147483647 here.
  if (*v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (*v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(*v);
}

std::int64_t json_int64(const Json& value, std::int64_t fallback) {
  return _as_int64(value).value_or(fallback);
}

double json_real(const Json& value, double fallback) {
  switch (value.type()) {
    case Json::value_t::number_integer:
      // Whole numbers beyond 2^53 may be rounded: 9007199254740993 comes back as 9007199254740992.
      return static_cast<double>(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
      return static_cast<double>(value.get<std::uint64_t>());
    case Json::value_t::number_float: {
      const double d = value.get<double>();
      return std::isfinite(d) ? d : fallback;
    }
    default:
      return fallback;
  }
}

bool json_bool(const Json& value, bool fallback) {
  return value.is_boolean() ? value.get<bool>() : fallback;
}

std::string json_string(const Json& value, std::string_view fallback) {
  return value.is_string() ? value.get<std::string>() : std::string(fallback);
}

Json json_object(const Json& value) {
  // Returned by value: the caller owns a copy, and changes to it do not reach the source.
  return value.is_object() ? value : Json::object();
}

Json json_array(const Json& value) {
  return value.is_array() ? value : Json::array();
}

int json_int(const Json& object, std::string_view key, int fallback) {
  const Json* v = json_find(object, key);
  // A missing key gives a null pointer and the fallback here; a value of the wrong type gets the
  // same fallback from the one-value getter.
  return v ? json_int(*v, fallback) : fallback;
}

std::int64_t json_int64(const Json& object, std::string_view key, std::int64_t fallback) {
  const Json* v = json_find(object, key);
  return v ? json_int64(*v, fallback) : fallback;
}

double json_real(const Json& object, std::string_view key, double fallback) {
  const Json* v = json_find(object, key);
  return v ? json_real(*v, fallback) : fallback;
}

bool json_bool(const Json& object, std::string_view key, bool fallback) {
  const Json* v = json_find(object, key);
  return v ? json_bool(*v, fallback) : fallback;
}

std::string json_string(const Json& object, std::string_view key, std::string_view fallback) {
  const Json* v = json_find(object, key);
  return v ? json_string(*v, fallback) : std::string(fallback);
}

Json json_object(const Json& object, std::string_view key) {
  const Json* v = json_find(object, key);
  return v ? json_object(*v) : Json::object();
}

Json json_array(const Json& object, std::string_view key) {
  const Json* v = json_find(object, key);
  return v ? json_array(*v) : Json::array();
}

}  // namespace eng
