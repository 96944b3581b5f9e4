// JSON in and out of the stand-in server without exceptions: text that does not parse gives nothing,
// and printing replaces bytes that are not UTF-8 instead of throwing.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vxserver {

using Json = nlohmann::json;

[[nodiscard]] std::optional<Json> parse_object(std::string_view text);
[[nodiscard]] std::string to_text(const Json& value);

// Typed reads of an object's field with a fallback for a missing field or another type.
[[nodiscard]] std::string text_field(const Json& object, std::string_view key, std::string_view fallback = {});
[[nodiscard]] std::int64_t int_field(const Json& object, std::string_view key, std::int64_t fallback);
[[nodiscard]] bool bool_field(const Json& object, std::string_view key, bool fallback);
[[nodiscard]] double real_field(const Json& object, std::string_view key, double fallback);

}  // namespace vxserver
