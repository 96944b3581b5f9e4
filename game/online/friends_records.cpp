// Friend codes, refusals, the invite list per sender and plain texts of the server's records.
#include "game/online/friends_records.h"

#include "game/core/text_format.h"
#include "game/online/frame_fields.h"

#include <algorithm>
#include <set>

namespace vx::friends {

namespace {

using json = nlohmann::json;

// Prepares friend codes and friend lists as JSON values, without state. A typed code goes through
// normalized_code and then refusal_of, which expects it already normalised. Lists from the server
// pass through list_field and plain_records, so callers get an array whatever was sent, with these
// keys cleaned for display.
constexpr std::array<std::string_view, 3> SHOWN_TEXTS = {"display_name", "from_name", "name"};

}  // namespace

std::string normalized_code(std::string_view raw) { return frame::room_code(raw); }

std::optional<std::string> refusal_of(std::string_view code, std::string_view own_code, const json& friends) {
  // Counted in bytes: "VX" is refused, "VX1" goes on. This also keeps an empty own code from
  // matching below.
  if (code.size() < MIN_CODE_LENGTH) return std::string("friends_invalid_code");
  if (code == normalized_code(own_code)) return std::string("friends_self_code");
  if (friends.is_array()) {
    for (const json& f : friends) {
      if (!f.is_object()) continue;
      // Stored codes are normalised as well, so a difference in case or outer blanks does not hide
      // a match; a numeric id of 1234 matches the typed "1234".
      if (normalized_code(frame::text(f, "friend_code")) == code || normalized_code(frame::id_text(f, "id")) == code)
        return std::string("friends_already_added");
    }
  }
  return std::nullopt;
}

json latest_invite_per_sender(const json& server_invites) {
  json out = json::array();
  if (!server_invites.is_array()) return out;
  std::set<std::string> seen;
  for (auto it = server_invites.rbegin(); it != server_invites.rend(); ++it) {
    if (!it->is_object()) continue;
    // Senders A, B, A give the last A and then B. Invites without a usable from_id share the key
    // "", so one of them remains.
    if (!seen.insert(frame::id_text(*it, "from_id")).second) continue;
    out.push_back(*it);
  }
  return plain_records(out);
}

json plain_records(const json& list) {
  if (!list.is_array()) return json::array();
  json out = list;
  for (json& record : out) {
    if (!record.is_object()) continue;
    for (const std::string_view key : SHOWN_TEXTS) {
      const auto field = record.find(key);
      // Replaces the value in place; a key the record lacks is not added.
      if (field != record.end() && field->is_string()) *field = plain_name(field->get<std::string>());
    }
  }
  return out;
}

std::string plain_message(std::string_view text) { return plain_name(text, MAX_MESSAGE_LENGTH); }

json list_field(const json& reply, std::string_view key) {
  if (!reply.is_object()) return json::array();
  const auto field = reply.find(key);
  return field != reply.end() && field->is_array() ? *field : json::array();
}

bool is_prize_chest(std::string_view chest) {
  // The comparison is exact: "Rare" and an empty text are refused.
  return std::find(PRIZE_CHESTS.begin(), PRIZE_CHESTS.end(), chest) != PRIZE_CHESTS.end();
}

json local_friend(const std::string& code) {
  // With the code as both id and friend_code, refusal_of recognises the friend when the code is
  // typed again.
  return json{{"id", code},     {"friend_code", code}, {"display_name", code},
              {"trophies", 0},  {"online", false},     {"status", "accepted"}};
}

}  // namespace vx::friends
