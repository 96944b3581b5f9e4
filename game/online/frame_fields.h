// Typed reads of the fields of a frame or a reply from the server: a field that is missing or of
// another type gives the fallback, so nothing the server sends can change the type of a value.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace vx::frame {

// A text field; fallback when missing or not a text.
[[nodiscard]] std::string text(const nlohmann::json& obj, std::string_view key, std::string_view fallback = {});
// A whole number that fits in an int (JSON integers only: reals, texts and booleans give the fallback).
[[nodiscard]] int integer(const nlohmann::json& obj, std::string_view key, int fallback = 0);
[[nodiscard]] std::int64_t integer64(const nlohmann::json& obj, std::string_view key, std::int64_t fallback = 0);
[[nodiscard]] bool boolean(const nlohmann::json& obj, std::string_view key, bool fallback = false);
// A field read as text for comparisons: a text as it is, a whole number in decimals, else "".
[[nodiscard]] std::string id_text(const nlohmann::json& obj, std::string_view key);
// Leading and trailing blanks removed.
[[nodiscard]] std::string trimmed(std::string_view text);
// Trimmed and with ASCII letters in capitals.
[[nodiscard]] std::string room_code(std::string_view text);
// Parses a message: the object, or a discarded value for anything that is not a JSON object.
[[nodiscard]] nlohmann::json parse_object(std::string_view text);

}  // namespace vx::frame
