// JSON helpers: parsing that never throws, the house print form, and typed getters with fallbacks.
//
// Every number that comes back from a file may be an integer or a real, and any value may have the
// wrong type; the getters below turn whatever is there into the type the caller needs, or give the
// caller's fallback. They never throw.
//
// Conversion rules:
//   - booleans are not numbers: json_int(true, 7) is 7;
//   - NaN, infinities, texts, nulls, lists and objects give the fallback;
//   - reals become whole numbers by truncation toward zero (2.9 -> 2, -2.9 -> -2);
//   - values outside the target type's range clamp to its nearest end.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

using Json = nlohmann::json;

// Deeper nesting than this is refused: printing and copying a value recurse once per level.
inline constexpr int MAX_JSON_DEPTH = 256;

// The parsed value, or nothing when the text is not valid JSON (invalid UTF-8 included) or nests
// deeper than MAX_JSON_DEPTH.
[[nodiscard]] std::optional<Json> parse_json(std::string_view text);

// One tab per level, object keys sorted at every level (nlohmann keeps objects in a std::map).
// Invalid UTF-8 inside texts is replaced rather than thrown about.
[[nodiscard]] std::string dump_json(const Json& value);

// The value under key when value is an object holding it; nullptr otherwise.
[[nodiscard]] const Json* json_find(const Json& object, std::string_view key);

[[nodiscard]] int json_int(const Json& value, int fallback);
[[nodiscard]] std::int64_t json_int64(const Json& value, std::int64_t fallback);
[[nodiscard]] double json_real(const Json& value, double fallback);
[[nodiscard]] bool json_bool(const Json& value, bool fallback);
[[nodiscard]] std::string json_string(const Json& value, std::string_view fallback);
// An object value as it is; anything else gives an empty object.
[[nodiscard]] Json json_object(const Json& value);
// A list value as it is; anything else gives an empty list.
[[nodiscard]] Json json_array(const Json& value);

// The same, reading the field key of an object (a missing key or a non-object gives the fallback).
[[nodiscard]] int json_int(const Json& object, std::string_view key, int fallback);
[[nodiscard]] std::int64_t json_int64(const Json& object, std::string_view key, std::int64_t fallback);
[[nodiscard]] double json_real(const Json& object, std::string_view key, double fallback);
[[nodiscard]] bool json_bool(const Json& object, std::string_view key, bool fallback);
[[nodiscard]] std::string json_string(const Json& object, std::string_view key, std::string_view fallback);
[[nodiscard]] Json json_object(const Json& object, std::string_view key);
[[nodiscard]] Json json_array(const Json& object, std::string_view key);

}  // namespace eng
