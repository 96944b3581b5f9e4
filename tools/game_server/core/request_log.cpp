// Keeping the request and frame log, without secrets.
#include "tools/game_server/core/request_log.h"

namespace vxserver {

// Keeps a bounded, numbered log whose entries pass through redaction before they are stored. add
// copies the entry through redacted, which walks nested objects and arrays and asks is_secret_key
// about every object key; entries_since then filters by number. body_for_log prepares a raw body
// for such an entry.
bool RequestLog::is_secret_key(std::string_view key) {
  static constexpr std::string_view SECRET_KEYS[] = {"token",         "vk_token", "access_token", "refresh_token",
                                                     "code_verifier", "password", "authorization", "secret",
                                                     "code",          "state",    "device_id"};
  for (std::string_view k : SECRET_KEYS)
    if (key == k) return true;
  return false;
}

nlohmann::json RequestLog::redacted(const nlohmann::json& value) {
  if (value.is_object()) {
    nlohmann::json out = nlohmann::json::object();
    for (auto it = value.begin(); it != value.end(); ++it) {
      // A secret key hides its whole value, even an object, number or null, without descending
      // into it; only an empty string is left to show.
      const bool hide = is_secret_key(it.key()) && !(it.value().is_string() && it.value().get_ref<const std::string&>().empty());
      out[it.key()] = hide ? nlohmann::json("***") : redacted(it.value());
    }
    return out;
  }
  if (value.is_array()) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& item : value) out.push_back(redacted(item));
    return out;
  }
  return value;
}

nlohmann::json RequestLog::body_for_log(std::string_view body) {
  if (body.empty()) return nullptr;
  // The last argument turns off exceptions, so bad JSON comes back as a discarded value: the body
  // abc is logged as {"bytes": 3}.
  const nlohmann::json parsed = nlohmann::json::parse(body.begin(), body.end(), nullptr, false);
  if (parsed.is_discarded()) return nlohmann::json{{"bytes", body.size()}};
  return redacted(parsed);
}

void RequestLog::add(nlohmann::json entry) {
  nlohmann::json clean = redacted(entry);
  // Numbered after redaction, so a "seq" brought by the caller is overwritten.
  clean["seq"] = _next_seq++;
  _entries.push_back(std::move(clean));
  while (_entries.size() > MAX_ENTRIES) _entries.pop_front();
}

nlohmann::json RequestLog::entries_since(std::int64_t since) const {
  nlohmann::json out = nlohmann::json::array();
  for (const auto& e : _entries)
    if (int_field(e, "seq", 0) > since) out.push_back(e);
  return out;
}

// The counter runs on, so a reader's old since value stays usable.
void RequestLog::clear() { _entries.clear(); }

}  // namespace vxserver
