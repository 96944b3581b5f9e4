// The hub's friends side: the server's lists or the device's own, friend requests by code, accepting
// and removing, battle invites to a friend's room and their answers, and the weekly board of friends
// with last week's prize.
//
// Signed in (the server is used and a token is held) the lists are the server's, fetched over HTTP;
// otherwise they are the save record's "local_friends" and "friend_requests". Invites of this run live
// in `_live_invites` either way. What the server sends is read field by field, and the names in its
// records are made plain before anyone shows them.
#include "game/online/online_pvp.h"

#include "game/core/server_config.h"
#include "game/online/frame_fields.h"
#include "game/online/friends_records.h"
#include "game/online/online_http.h"

#include <utility>

namespace vx {

namespace {

using json = nlohmann::json;

// Names of lists in the save record. Renaming one would hide whatever players already have stored
// under the old name.
constexpr std::string_view LOCAL_FRIENDS_KEY = "local_friends";
constexpr std::string_view LOCAL_REQUESTS_KEY = "friend_requests";
constexpr std::string_view SAVED_INVITES_KEY = "battle_invites";
constexpr std::string_view WEEKLY_PATH = "/api/leaderboard/weekly";
constexpr std::string_view CLAIM_PATH = "/api/leaderboard/claim";

// Guards each place that reads fields out of a reply: a 200 with an empty body, broken JSON or a
// bare array does not pass, so the callers may dereference the body straight after it.
bool is_object_reply(int status, const std::optional<json>& body) {
  return is_success(status) && body && body->is_object();
}

}  // namespace

// A missing or damaged save value reads as an empty list, so callers can loop over the result
// without checking its type. The list is a copy: a change reaches the save only through
// store_save_value.
json OnlinePvP::_saved_list(std::string_view key) const {
  const json value = _host->save_value(key);
  return value.is_array() ? value : json::array();
}

// The profile's code wins over the saved one, and both are trimmed first, so a code made of blanks
// counts as missing. The result is never empty; add_friend_by_code hands it to the refusal check
// as the player's own code.
std::string OnlinePvP::get_my_friend_code() const {
  std::string code = frame::trimmed(frame::text(_user_profile, "friend_code"));
  if (!code.empty()) return code;
  const json saved = _host->save_value("friend_code");
  code = saved.is_string() ? frame::trimmed(saved.get<std::string>()) : std::string();
  return code.empty() ? std::string("VX-0000") : code;
}

// In server mode this is the list from the last good reply, so it can lag behind the server until
// refresh_friends or a list change brings a new one.
json OnlinePvP::get_friends_list() const {
  return is_friends_server_mode() ? _server_friends : _saved_list(LOCAL_FRIENDS_KEY);
}

json OnlinePvP::get_incoming_requests() const {
  return is_friends_server_mode() ? _server_requests : _saved_list(LOCAL_REQUESTS_KEY);
}

// Invites of this run come first, then the saved ones. The two are not merged, so a room present
// in both appears twice; decline_battle_invite therefore clears both places.
json OnlinePvP::get_battle_invites() const {
  json out = _live_invites;
  for (const json& saved : _saved_list(SAVED_INVITES_KEY)) out.push_back(saved);
  return out;
}

// --- refreshing --------------------------------------------------------------------------------------

void OnlinePvP::refresh_friends(bool quiet) {
  // The local lists are read from the save on every call, so there is nothing to fetch and
  // listeners only need the signal to read them again.
  if (!is_friends_server_mode()) {
    friends_updated.emit();
    return;
  }
  http_request("GET", ServerConfig::FRIENDS_PATH, std::nullopt,
               [this, quiet](int status, const std::optional<json>& body) { _on_friends_reply(quiet, status, body); });
}

// Takes a reply into the hub's state first and decides afterwards whether to signal, so listeners
// read the new lists from inside the signal. A quiet refresh that brought nothing new emits
// nothing.
void OnlinePvP::_on_friends_reply(bool quiet, int status, const std::optional<json>& body) {
  // A failed refresh keeps the lists as they were, and says so even when quiet.
  if (!is_object_reply(status, body)) {
    friends_updated.emit();
    return;
  }
  const std::string code = frame::trimmed(frame::text(*body, "friend_code"));
  // A reply without a code leaves the known one in place instead of blanking it.
  if (!code.empty()) _user_profile["friend_code"] = code;
  _take_server_lists(*body);
  const auto invites = body->find("battle_invites");
  // A reply without the field keeps the invites already held, while one with an array replaces
  // them all.
  if (invites != body->end() && invites->is_array()) _live_invites = friends::latest_invite_per_sender(*invites);
  // The signature is the text of everything the friends screen reads from here, the player's own
  // code included. It is built after the lists were taken, so it describes the new state.
  const std::string sig =
      json::array({_server_friends, _server_requests, _live_invites, frame::text(_user_profile, "friend_code")}).dump();
  // Only this method updates the signature. After an accept or a remove, which replace the lists
  // by another road, the next quiet refresh can therefore still find a difference and emit once.
  if (quiet && sig == _last_friends_sig) return;
  _last_friends_sig = sig;
  friends_updated.emit();
}

// Replaces both lists together, so a friend who has just moved from the requests to the friends is
// never shown from two different replies.
void OnlinePvP::_take_server_lists(const json& reply) {
  _server_friends = friends::plain_records(friends::list_field(reply, "friends"));
  _server_requests = friends::plain_records(friends::list_field(reply, "incoming_requests"));
}

// --- friend requests ---------------------------------------------------------------------------------

json OnlinePvP::add_friend_by_code(std::string_view raw_code) {
  const std::string code = friends::normalized_code(raw_code);
  if (const std::optional<std::string> reason = friends::refusal_of(code, get_my_friend_code(), get_friends_list())) {
    friend_action_result.emit(false, *reason);
    return json{{"ok", false}, {"reason", *reason}};
  }
  if (is_friends_server_mode()) {
    http_request("POST", ServerConfig::FRIENDS_ADD_PATH, json{{"friend_code", code}},
                 [this](int status, const std::optional<json>& body) {
                   if (is_success(status)) {
                     friend_action_result.emit(true, "friends_request_sent");
                     // The refresh is not quiet, so its reply emits friends_updated even when the
                     // lists are unchanged.
                     refresh_friends();
                     return;
                   }
                   // The server's own words, shown as plain text; never a format.
                   std::string error = body ? friends::plain_message(frame::text(*body, "error")) : std::string();
                   friend_action_result.emit(false, error.empty() ? std::string("friends_invalid_code") : error);
                 });
    return json{{"ok", true}, {"mode", "server"}};
  }
  const json entry = friends::local_friend(code);
  // The new friend goes to the front, so the saved list runs from newest to oldest.
  json list = json::array({entry});
  for (const json& f : _saved_list(LOCAL_FRIENDS_KEY)) list.push_back(f);
  _host->store_save_value(LOCAL_FRIENDS_KEY, std::move(list));
  friend_action_result.emit(true, "friends_added_toast");
  friends_updated.emit();
  return json{{"ok", true}, {"mode", "local"}, {"friend", entry}};
}

// Accepting and removing on the server: its lists replace ours on success; a refusal changes nothing.
void OnlinePvP::_post_list_change(std::string_view path, const std::string& friend_id) {
  http_request("POST", path, json{{"friend_id", friend_id}}, [this](int status, const std::optional<json>& body) {
    if (!is_object_reply(status, body)) return;
    _take_server_lists(*body);
    friends_updated.emit();
  });
}

// With the server, true means that the request was posted and the lists change when its reply
// comes. Locally, true means that the request was found and moved to the friends.
bool OnlinePvP::accept_friend_request(std::string_view friend_id) {
  const std::string id = frame::trimmed(friend_id);
  if (id.empty()) return false;
  if (is_friends_server_mode()) {
    _post_list_change(ServerConfig::FRIENDS_ACCEPT_PATH, id);
    return true;
  }
  json requests = json::array();
  std::optional<json> taken;
  for (const json& r : _saved_list(LOCAL_REQUESTS_KEY)) {
    // Only the first request with this id is taken; a later duplicate stays among the requests.
    if (!taken && r.is_object() && frame::id_text(r, "id") == id) {
      taken = r;
      (*taken)["status"] = "accepted";
      continue;
    }
    requests.push_back(r);
  }
  // Nothing has been written yet, so an unknown id leaves the save as it was and emits no signal.
  if (!taken) return false;
  json list = json::array({*taken});
  for (const json& f : _saved_list(LOCAL_FRIENDS_KEY)) list.push_back(f);
  _host->store_save_value(LOCAL_REQUESTS_KEY, std::move(requests));
  _host->store_save_value(LOCAL_FRIENDS_KEY, std::move(list));
  friends_updated.emit();
  return true;
}

// Locally the id is removed from the friends and from the requests alike, and the answer is true
// even when neither held it. Entries that are not objects are dropped on the way.
bool OnlinePvP::remove_friend(std::string_view friend_id) {
  const std::string id = frame::trimmed(friend_id);
  if (id.empty()) return false;
  if (is_friends_server_mode()) {
    _post_list_change(ServerConfig::FRIENDS_REMOVE_PATH, id);
    return true;
  }
  for (const std::string_view key : {LOCAL_FRIENDS_KEY, LOCAL_REQUESTS_KEY}) {
    json kept = json::array();
    for (const json& entry : _saved_list(key))
      if (entry.is_object() && frame::id_text(entry, "id") != id) kept.push_back(entry);
    _host->store_save_value(key, std::move(kept));
  }
  friends_updated.emit();
  return true;
}

// --- battle invites ----------------------------------------------------------------------------------

json OnlinePvP::invite_friend_to_battle(std::string_view friend_id) {
  if (!is_server_enabled()) return json{{"ok", false}, {"reason", "offline_soon"}};
  _connect_if_no_socket();
  json f = _card_frame("invite_friend");
  f["friend_id"] = frame::trimmed(friend_id);
  (void)_send_json(f);
  return json{{"ok", true}, {"mode", "ws"}};
}

bool OnlinePvP::accept_battle_invite(std::string_view room_code) {
  if (!is_server_enabled()) return false;
  // The code is normalised once, so the room joined and the invite removed are the same one.
  const std::string room = frame::room_code(room_code);
  join_friend_room(room);
  decline_battle_invite(room);
  return true;
}

// Also the last step of accepting, since an answered invite must leave the live list and the saved
// one. Stored codes are normalised before the comparison, so a different spelling of the same room
// still matches.
void OnlinePvP::decline_battle_invite(std::string_view room_code) {
  const std::string room = frame::room_code(room_code);
  _drop_invite(room);
  const json saved = _host->save_value(SAVED_INVITES_KEY);
  // The save is rewritten only when it already holds a list, so declining a live invite does not
  // create the key.
  if (saved.is_array()) {
    json kept = json::array();
    for (const json& inv : saved)
      if (frame::room_code(frame::text(inv, "room_code")) != room) kept.push_back(inv);
    _host->store_save_value(SAVED_INVITES_KEY, std::move(kept));
  }
  friends_updated.emit();
}

// --- the weekly board --------------------------------------------------------------------------------

void OnlinePvP::fetch_weekly_leaderboard(HttpDone on_done) {
  // Without a session the caller gets 401 and no body before this method returns, so it can treat
  // this like a server that turned the session away.
  if (!is_friends_server_mode()) {
    if (on_done) on_done(401, std::nullopt);
    return;
  }
  http_request("GET", WEEKLY_PATH, std::nullopt, std::move(on_done));
}

// The chest is granted before on_done runs, so a screen that redraws there already sees the prize.
// on_done gets the server's status and body unchanged, whether or not a chest was granted.
void OnlinePvP::claim_weekly_reward(HttpDone on_done) {
  if (!is_friends_server_mode()) {
    if (on_done) on_done(401, std::nullopt);
    return;
  }
  http_request("POST", CLAIM_PATH, json::object(),
               [this, on_done = std::move(on_done)](int status, const std::optional<json>& body) {
                 // Only a chest the game knows is granted, whatever the server names.
                 if (is_object_reply(status, body) && frame::boolean(*body, "ok", false)) {
                   const std::string chest = frame::text(*body, "chest");
                   if (friends::is_prize_chest(chest)) _host->grant_chest(chest);
                 }
                 if (on_done) on_done(status, body);
               });
}

}  // namespace vx
