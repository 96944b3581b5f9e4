// The stand-in server's record of every HTTP request and every websocket frame, read through the
// test API. Secrets never enter it: the Authorization header shows only its scheme, and fields that
// carry tokens or verifiers are replaced by "***" wherever they sit in a body or a frame.
#pragma once

#include "tools/game_server/core/json_text.h"

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace vxserver {

class RequestLog {
public:
  static constexpr std::size_t MAX_ENTRIES = 20000;

  // entry: an object with at least "kind"; it gets a "seq" number. Redacts before keeping it.
  void add(nlohmann::json entry);
  // Every entry with a seq number above `since`, oldest first.
  [[nodiscard]] nlohmann::json entries_since(std::int64_t since) const;
  void clear();

  // A copy of value with every secret field's value replaced by "***" (an empty text stays empty).
  [[nodiscard]] static nlohmann::json redacted(const nlohmann::json& value);
  // The body as logged: its JSON redacted when it parses, else its length only.
  [[nodiscard]] static nlohmann::json body_for_log(std::string_view body);
  [[nodiscard]] static bool is_secret_key(std::string_view key);

private:
  std::deque<nlohmann::json> _entries;
  std::int64_t _next_seq = 1;
};

}  // namespace vxserver
