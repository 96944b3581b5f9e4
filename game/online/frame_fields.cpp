// Typed field reads of server frames.
#include "game/online/frame_fields.h"

#include <limits>

namespace vx::frame {

namespace {

// Reads single fields of server JSON without throwing on a wrong shape, and cleans up typed or
// received text. The typed readers go through field, which gives null both for a missing key and
// for a value that is not an object, so they share one path to the fallback. parse_object fits in
// front of them: its discarded value is not an object either, so reads from it give fallbacks.
const nlohmann::json* field(const nlohmann::json& obj, std::string_view key) {
  if (!obj.is_object()) return nullptr;
  const auto it = obj.find(std::string(key));
  return it == obj.end() ? nullptr : &*it;
}

}  // namespace

std::string text(const nlohmann::json& obj, std::string_view key, std::string_view fallback) {
  const nlohmann::json* v = field(obj, key);
  return v && v->is_string() ? v->get<std::string>() : std::string(fallback);
}

std::int64_t integer64(const nlohmann::json& obj, std::string_view key, std::int64_t fallback) {
  const nlohmann::json* v = field(obj, key);
  if (!v) return fallback;
  // Tested first because is_number_integer is also true for unsigned values, and the parser stores
  // non-negative numbers as unsigned. Above the signed maximum the cast would turn negative, so
  // the fallback is given.
  if (v->is_number_unsigned()) {
    const auto u = v->get<std::uint64_t>();
    return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) ? fallback
                                                                                    : static_cast<std::int64_t>(u);
  }
  if (v->is_number_integer()) return v->get<std::int64_t>();
  return fallback;
}

int integer(const nlohmann::json& obj, std::string_view key, int fallback) {
  // The sentinel lies outside the range of int, so a missing field and a value too large, such as
  // 3000000000, both end in the fallback.
  constexpr std::int64_t SENTINEL = std::numeric_limits<std::int64_t>::min();
  const std::int64_t v = integer64(obj, key, SENTINEL);
  if (v == SENTINEL || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return fallback;
  return static_cast<int>(v);
}

bool boolean(const nlohmann::json& obj, std::string_view key, bool fallback) {
  const nlohmann::json* v = field(obj, key);
  return v && v->is_boolean() ? v->get<bool>() : fallback;
}

std::string id_text(const nlohmann::json& obj, std::string_view key) {
  const nlohmann::json* v = field(obj, key);
  if (!v) return {};
  if (v->is_string()) return v->get<std::string>();
  // The number 42 gives "42" and so equals an id sent as text; 42.0 is a real and gives "".
  if (v->is_number_integer()) return v->dump();
  return {};
}

std::string trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return std::string(text);
}

std::string room_code(std::string_view text) {
  std::string out = trimmed(text);
  // Bytes outside a to z stay as they are, so UTF-8 text is not broken and the locale plays no
  // part.
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

nlohmann::json parse_object(std::string_view text) {
  // The last argument turns exceptions off: malformed text yields a discarded value.
  nlohmann::json parsed = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (!parsed.is_object()) return nlohmann::json(nlohmann::json::value_t::discarded);
  return parsed;
}

}  // namespace vx::frame
