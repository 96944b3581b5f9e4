// What the stand-in server knows between requests: its users and their bearer tokens, the
// configuration it hands out, the test rules that make requests fail, and the log. Routes of every
// group read and change it; the websocket hub keeps its own live state (sockets, queue, rooms, matches).
#pragma once

#include "tools/game_server/core/friends_book.h"
#include "tools/game_server/core/json_text.h"
#include "tools/game_server/core/request_log.h"
#include "tools/game_server/core/save_book.h"
#include "tools/game_server/core/vk_auth_book.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace vxserver {

struct UserRecord {
  std::int64_t id = 0;
  std::string name;
  std::string friend_code;
  std::string token;

  // The user profile record as the game reads it ("id", "name", "display_name", "friend_code").
  [[nodiscard]] Json profile() const;
};

// Makes the next `remaining` requests to one path answer `status` (0: no answer at all), after
// `delay_seconds`.
struct FailRule {
  int status = 500;
  int remaining = 1;
  double delay_seconds = 0.0;
};

class ServerState {
public:
  ServerState();

  // Users. A token must be unique; an id of 0 picks the next free one.
  struct NewUser {
    std::int64_t id = 0;
    std::string name;
    std::string friend_code;
    std::string token;  // empty: a fresh random one
  };
  [[nodiscard]] std::optional<UserRecord> add_user(NewUser user);
  [[nodiscard]] const UserRecord* user_by_token(std::string_view token) const;
  [[nodiscard]] const UserRecord* user_by_id(std::int64_t id) const;
  [[nodiscard]] const std::map<std::int64_t, UserRecord>& users() const { return _users; }
  // The user of "Authorization: Bearer <token>" among the request's headers (names in lower case).
  [[nodiscard]] const UserRecord* bearer_user(const std::map<std::string, std::string>& headers) const;
  // Deletes the account: the user, its token, its cloud saves and its VK link. False when unknown.
  bool remove_user(std::int64_t id);

  VkAuthBook& vk() { return _vk; }
  SaveBook& saves() { return _saves; }
  FriendsBook& friends() { return _friends; }
  // The user whose friend code this is (compared trimmed, in capitals), or nullptr.
  [[nodiscard]] const UserRecord* user_by_friend_code(std::string_view code) const;

  // The configuration reply of /api/config, for one channel ("site", "rustore", "web") or all.
  [[nodiscard]] Json config_for(std::string_view channel) const;
  void set_config(Json config, std::string channel);

  // Test failure rules by path; `take_fail_rule` uses one up.
  void set_fail_rule(std::string path, FailRule rule);
  [[nodiscard]] std::optional<FailRule> take_fail_rule(const std::string& path);

  RequestLog& log() { return _log; }

  // Back to a fresh start: no users, no sign-ins or saves, the default configuration, no rules, an empty log.
  void reset();

  static Json default_config();

private:
  std::map<std::int64_t, UserRecord> _users;
  std::map<std::string, std::int64_t, std::less<>> _by_token;
  Json _config;
  std::map<std::string, Json, std::less<>> _channel_config;
  std::map<std::string, FailRule> _fail_rules;
  RequestLog _log;
  VkAuthBook _vk;
  SaveBook _saves;
  FriendsBook _friends;
};

}  // namespace vxserver
