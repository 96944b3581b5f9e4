// Users, configuration and test rules of the stand-in server.
#include "tools/game_server/core/server_state.h"

#include "engine/sys/random_bytes.h"

#include <cctype>

namespace vxserver {

namespace {

// Holds the accounts, configurations and fail rules that outlive a single request. Each account
// sits in `_users` by id, with its token mapped to that id in `_by_token`, so adding or removing
// one must change both maps. Token and bearer lookups end in `user_by_id`, and the pointers they
// return last until that user is erased.
std::string _random_token() {
  static constexpr char HEX[] = "0123456789abcdef";
  std::uint8_t bytes[24] = {};
  if (!eng::random_bytes(bytes, sizeof bytes)) return {};
  std::string out;
  for (std::uint8_t b : bytes) {
    // High half first, so 0xA7 becomes "a7" and 24 bytes give 48 characters.
    out += HEX[b >> 4];
    out += HEX[b & 0x0f];
  }
  return out;
}

}  // namespace

Json UserRecord::profile() const {
  return Json{{"id", id}, {"name", name}, {"display_name", name}, {"friend_code", friend_code}};
}

// Goes through `reset` so that a new object and a reset one start from the same default
// configuration.
ServerState::ServerState() { reset(); }

Json ServerState::default_config() {
  return Json{{"min_app_version_code", 0}, {"latest_version_code", 37}, {"latest_version_name", "2.37"},
              {"update_url", ""},          {"rustore_update_url", ""},  {"update_notes", ""}};
}

// State added to the class must be cleared here too, or it leaks from one test into the next.
void ServerState::reset() {
  _users.clear();
  _by_token.clear();
  _config = default_config();
  _channel_config.clear();
  _fail_rules.clear();
  _log.clear();
  _vk.reset();
  _saves.reset();
  _friends.reset();
}

// The books must forget the id as well: `add_user` can hand out the highest id again, and the next
// account would inherit what was left.
bool ServerState::remove_user(std::int64_t id) {
  const auto it = _users.find(id);
  if (it == _users.end()) return false;
  _by_token.erase(it->second.token);
  _users.erase(it);
  _vk.forget_user(id);
  _saves.forget_user(id);
  _friends.forget_user(id);
  return true;
}

std::optional<UserRecord> ServerState::add_user(NewUser user) {
  if (user.id < 0) return std::nullopt;
  // One above the highest id: 1 and 5 give 6, and gaps are not filled.
  if (user.id == 0) user.id = _users.empty() ? 1 : _users.rbegin()->first + 1;
  if (_users.count(user.id)) return std::nullopt;
  if (user.token.empty()) user.token = _random_token();
  // Still empty here means the random source failed. Both maps are written after the last check,
  // so a refusal changes nothing.
  if (user.token.empty() || _by_token.count(user.token)) return std::nullopt;
  if (user.name.empty()) user.name = "Player " + std::to_string(user.id);
  if (user.friend_code.empty()) user.friend_code = "VX-" + std::to_string(1000 + user.id);
  UserRecord record{user.id, std::move(user.name), std::move(user.friend_code), std::move(user.token)};
  _by_token[record.token] = record.id;
  _users[record.id] = record;
  return record;
}

const UserRecord* ServerState::user_by_token(std::string_view token) const {
  if (token.empty()) return nullptr;
  const auto it = _by_token.find(token);
  return it == _by_token.end() ? nullptr : user_by_id(it->second);
}

const UserRecord* ServerState::user_by_id(std::int64_t id) const {
  const auto it = _users.find(id);
  return it == _users.end() ? nullptr : &it->second;
}

const UserRecord* ServerState::bearer_user(const std::map<std::string, std::string>& headers) const {
  const auto it = headers.find("authorization");
  if (it == headers.end()) return nullptr;
  constexpr std::string_view SCHEME = "Bearer ";
  const std::string_view value = it->second;
  if (value.substr(0, SCHEME.size()) != SCHEME) return nullptr;
  return user_by_token(value.substr(SCHEME.size()));
}

namespace {

// Drops whitespace inside the code too: " vx-10 07" becomes "VX-1007".
std::string _code_key(std::string_view code) {
  std::string out;
  for (const char ch : code) {
    if (std::isspace(static_cast<unsigned char>(ch))) continue;
    out += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  }
  return out;
}

}  // namespace

const UserRecord* ServerState::user_by_friend_code(std::string_view code) const {
  const std::string key = _code_key(code);
  if (key.empty()) return nullptr;
  // Codes are not checked for uniqueness, so the lowest id wins.
  for (const auto& [id, user] : _users)
    if (_code_key(user.friend_code) == key) return &user;
  return nullptr;
}

Json ServerState::config_for(std::string_view channel) const {
  const auto it = _channel_config.find(channel);
  return it != _channel_config.end() ? it->second : _config;
}

void ServerState::set_config(Json config, std::string channel) {
  if (channel.empty()) {
    _config = std::move(config);
    // A configuration for all channels replaces the earlier per-channel ones.
    _channel_config.clear();
  } else {
    _channel_config[std::move(channel)] = std::move(config);
  }
}

void ServerState::set_fail_rule(std::string path, FailRule rule) {
  if (rule.remaining <= 0) {
    _fail_rules.erase(path);
    return;
  }
  _fail_rules[std::move(path)] = rule;
}

std::optional<FailRule> ServerState::take_fail_rule(const std::string& path) {
  const auto it = _fail_rules.find(path);
  if (it == _fail_rules.end()) return std::nullopt;
  FailRule rule = it->second;
  // The caller gets the copy made before the countdown; a rule with one use left is returned and
  // erased.
  if (--it->second.remaining <= 0) _fail_rules.erase(it);
  return rule;
}

}  // namespace vxserver
