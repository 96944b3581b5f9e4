// The duel websocket's frames: sign-in, matchmaking, rooms, invites, relay, results and the grace.
//
// Sections: sockets - sign-in - matchmaking and rooms - invites - the running match - test controls.
#include "tools/game_server/core/pvp_hub.h"

#include <algorithm>
#include <cctype>

namespace vxserver {

namespace {

// Runs the duel protocol over a set of connections, a waiting queue, rooms and matches. A socket
// is opened, signs in with an auth frame, then gets into a match through the queue or a room; from
// there its turn frames are passed to the other seat until a result, a forfeit or an expired grace
// ends the match. A seat outlives its socket for the grace period and stores frames for it
// meanwhile. Connection id 0 marks an empty seat and match_id 0 a socket outside a match, so
// neither may be used as a real id.
constexpr std::string_view ROOM_ALPHABET = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
// With the 32 characters above, six places give 32^6, about 1.07 billion codes. The alphabet must
// stay in upper case, since _room_code_of raises what a player types before the lookup.
constexpr std::size_t ROOM_CODE_LENGTH = 6;
constexpr std::string_view GUEST_NAME = "Guest";

bool _is_relayed(const std::string& type) {
  return type == "turn_swap" || type == "turn_ability" || type == "turn_booster" || type == "turn_pass" ||
         type == "emote";
}

// Makes a typed code match the stored one: " ab2cd3 " becomes "AB2CD3". A missing field or one of
// blanks alone gives an empty string.
std::string _room_code_of(const Json& frame) {
  std::string code = text_field(frame, "room_code");
  // The cast to unsigned char is needed here and below: the character functions are undefined for
  // negative char values, which bytes above 127 can be.
  const auto blank = [](char ch) { return std::isspace(static_cast<unsigned char>(ch)) != 0; };
  code.erase(code.begin(), std::find_if_not(code.begin(), code.end(), blank));
  code.erase(std::find_if_not(code.rbegin(), code.rend(), blank).base(), code.end());
  for (char& ch : code) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  return code;
}

}  // namespace

PvpHub::PvpHub(ServerState& state, WsOutbox& outbox, ServerRandom& random, HubOptions options)
    : _state(state), _outbox(outbox), _random(random), _options(options) {}

// --- sockets -----------------------------------------------------------------------------------------

void PvpHub::opened(ConnectionId connection, double) {
  // Has to run before message(), which ignores ids that have no entry here.
  _connections[connection] = Connection{};
  _log("ws_open", connection, nullptr);
}

void PvpHub::message(ConnectionId id, const std::string& text, double) {
  const auto it = _connections.find(id);
  if (it == _connections.end()) return;
  Connection& c = it->second;
  const std::optional<Json> frame = parse_object(text);
  if (!frame) {
    // Text that is not a JSON object is logged by its size alone and gets no reply.
    _log("ws_in", id, Json{{"bytes", text.size()}, {"not_json_object", true}});
    return;
  }
  _log("ws_in", id, *frame);
  const std::string type = text_field(*frame, "type");
  // Sign-in and ping come before the authed check, so they work on a fresh socket. Other frames
  // with a type are answered with an error until then, and frames without a type are dropped
  // silently.
  if (type == "auth") return _auth(id, c, *frame);
  if (type == "ping") return;
  if (!c.authed) {
    if (!type.empty()) _error(id, "not_authenticated", "Sign the socket in first");
    return;
  }
  if (type == "find_match") {
    // The card is refreshed before the action because the match or invite made next copies the
    // hero and trophies from it.
    _read_card(c, *frame);
    _find_match(id, c);
  } else if (type == "cancel_match") {
    _cancel_match(id);
  } else if (type == "create_room") {
    _read_card(c, *frame);
    _create_room(id, c);
  } else if (type == "join_room") {
    _read_card(c, *frame);
    _join_room(id, c, *frame);
  } else if (type == "invite_friend") {
    _read_card(c, *frame);
    _invite_friend(id, c, *frame);
  } else if (type == "decline_invite") {
    _decline_invite(c, *frame);
  } else if (_is_relayed(type)) {
    _relay(c, *frame);
  } else if (type == "match_over") {
    // A match_over frame without a boolean won field counts as a loss for its sender.
    _match_over(c, bool_field(*frame, "won", false));
  } else if (type == "forfeit") {
    _forfeit(c);
  }
  // Any other type is ignored, as clients ignore frames they do not know.
}

void PvpHub::closed(ConnectionId id, double now) {
  const auto it = _connections.find(id);
  if (it == _connections.end()) return;
  // A copy, because the entry is erased on the next line while its user and match are still
  // needed.
  const Connection c = it->second;
  _connections.erase(it);
  // The user is given in the detail because _log finds no entry for this socket any more.
  _log("ws_close", id, Json{{"user", c.user_id}});
  _queue.erase(std::remove(_queue.begin(), _queue.end(), id), _queue.end());
  _drop_room_of(id);
  if (c.match_id == 0) return;
  const auto m = _matches.find(c.match_id);
  if (m == _matches.end()) return;
  // The match goes on without the socket: the seat is emptied and the time noted, from which
  // tick() counts the grace.
  for (Seat& seat : m->second.seats) {
    if (seat.connection != id) continue;
    seat.connection = 0;
    seat.away_since = now;
  }
}

// With a grace of 30 seconds and seats left at 100 and 110, a tick at 130 gives seat 1 the win; if
// the first tick comes at 140, both have expired and the match ends without a winner.
void PvpHub::tick(double now) {
  // Expired matches are collected first, since _end_match erases from the map this loop walks.
  std::vector<std::pair<std::uint64_t, std::optional<std::int64_t>>> expired;
  for (const auto& [id, m] : _matches) {
    const bool away[2] = {m.seats[0].connection == 0 && now - m.seats[0].away_since >= _options.grace_seconds,
                          m.seats[1].connection == 0 && now - m.seats[1].away_since >= _options.grace_seconds};
    if (away[0] && away[1]) {
      expired.push_back({id, std::nullopt});
    } else if (away[0] || away[1]) {
      expired.push_back({id, m.seats[away[0] ? 1 : 0].user_id});
    }
  }
  for (const auto& [id, winner] : expired) _end_match(id, winner, "grace_expired");
}

// --- sign-in -----------------------------------------------------------------------------------------

void PvpHub::_auth(ConnectionId id, Connection& c, const Json& frame) {
  const std::string token = text_field(frame, "token");
  Json profile;
  if (token.empty()) {
    // A socket without an account plays as a guest of its own (a signed-in socket in a match stays).
    if (c.match_id == 0 && (!c.authed || c.user_id > 0)) {
      c.user_id = -(_next_guest++);
      c.name = std::string(GUEST_NAME);
    }
    profile = Json{{"id", c.user_id}, {"display_name", c.name}};
  } else {
    const UserRecord* user = _state.user_by_token(token);
    // A refused token changes nothing on the socket: one that was signed in before stays so, with
    // its earlier player.
    if (!user) {
      _error(id, "invalid_token", "Sign-in expired, please sign in again");
      return;
    }
    // A socket in a match keeps its player; otherwise a new sign-in takes over the socket.
    if (c.match_id == 0) {
      c.user_id = user->id;
      c.name = user->name;
    }
    profile = user->profile();
  }
  c.authed = true;
  _read_card(c, frame);
  _send(id, Json{{"type", "auth_ok"}, {"profile", profile}});

  const std::string channel = text_field(frame, "channel", "site");
  const Json config = _state.config_for(channel);
  // Both sides default to 0, so a client that sends no app_version gets the notice whenever the
  // channel sets a minimum above 0. The socket stays signed in either way.
  if (int_field(frame, "app_version", 0) < int_field(config, "min_app_version_code", 0)) {
    Json notice = config;
    notice["type"] = "min_version";
    _send(id, notice);
  }

  // Back within the grace: the socket takes the player's seat again, and what the opponent did
  // meanwhile follows in order.
  if (c.user_id <= 0 || c.match_id != 0) return;
  for (auto& [match_id, m] : _matches) {
    const int s = _seat_of(m, c.user_id);
    // A seat that still has a socket is passed over, so a second device on the same account cannot
    // take it from the first.
    if (s < 0 || m.seats[s].connection != 0) continue;
    Seat& seat = m.seats[s];
    seat.connection = id;
    c.match_id = match_id;
    // The stored frames are taken out before sending, leaving the seat empty for another absence.
    // They follow auth_ok, which has gone out above.
    std::deque<std::string> held = std::move(seat.held);
    seat.held.clear();
    for (const std::string& text : held) _send_text(id, text);
    return;
  }
}

// Fields that are missing or of the wrong type keep their former values, so a frame may carry just
// part of the card. The level is at least 1 and trophies at least 0: a trophies value of -5 is
// stored as 0.
void PvpHub::_read_card(Connection& c, const Json& frame) {
  const std::string hero = text_field(frame, "hero_id");
  if (!hero.empty()) c.card.hero_id = hero;
  c.card.hero_level = std::max<std::int64_t>(1, int_field(frame, "hero_level", c.card.hero_level));
  c.card.trophies = std::max<std::int64_t>(0, int_field(frame, "trophies", c.card.trophies));
}

// --- matchmaking and rooms ---------------------------------------------------------------------------

void PvpHub::_find_match(ConnectionId id, Connection& c) {
  if (c.match_id != 0) return _error(id, "already_in_match", "A match is running");
  // A socket waits in the queue or hosts a room, not both: this drops the room, and opening a room
  // leaves the queue.
  _drop_room_of(id);
  // Sent before the search, so the client sees queue_joined ahead of match_found even when an
  // opponent is already waiting. A repeated find_match is answered again but not queued twice.
  _send(id, Json{{"type", "queue_joined"}});
  if (std::find(_queue.begin(), _queue.end(), id) != _queue.end()) return;
  // Takes the longest waiting socket of another player. With users 5 and 7 queued, a second socket
  // of user 5 is paired with 7, and the first one keeps waiting.
  for (auto it = _queue.begin(); it != _queue.end(); ++it) {
    const Connection& other = _connections[*it];
    if (other.user_id == c.user_id) continue;  // never against oneself (two copies on one account)
    // Saved before the erase, which invalidates the iterator.
    const ConnectionId waiting = *it;
    _queue.erase(it);
    _start_match(waiting, id);
    return;
  }
  _queue.push_back(id);
}

void PvpHub::_cancel_match(ConnectionId id) { _queue.erase(std::remove(_queue.begin(), _queue.end(), id), _queue.end()); }

void PvpHub::_create_room(ConnectionId id, Connection& c) {
  if (c.match_id != 0) return _error(id, "already_in_match", "A match is running");
  _cancel_match(id);
  const std::string code = _open_room(id);
  _send(id, Json{{"type", "room_created"}, {"room_code", code}});
}

std::string PvpHub::_room_of_host(ConnectionId id) const {
  for (const auto& [code, room] : _rooms)
    if (room.host == id) return code;
  return {};
}

// Gives back the code of a room the socket already hosts, so a host has at most one room and
// repeated invites share its code. Otherwise codes are drawn until one is not in use.
std::string PvpHub::_open_room(ConnectionId id) {
  std::string code = _room_of_host(id);
  if (!code.empty()) return code;
  do {
    code.clear();
    for (std::size_t i = 0; i < ROOM_CODE_LENGTH; ++i)
      code += ROOM_ALPHABET[_random.below(static_cast<std::uint32_t>(ROOM_ALPHABET.size()))];
  } while (_rooms.count(code));
  _rooms[code] = Room{code, id, {}};
  return code;
}

void PvpHub::_drop_room_of(ConnectionId id) {
  const std::string code = _room_of_host(id);
  if (!code.empty()) _rooms.erase(code);
}

void PvpHub::_join_room(ConnectionId id, Connection& c, const Json& frame) {
  const std::string code = _room_code_of(frame);
  const auto it = _rooms.find(code);
  // The count must come before the [] lookup, which would create an entry for a host that is gone.
  // The comparison is by user, so a player cannot join their own room from another socket either.
  const bool open = it != _rooms.end() && _connections.count(it->second.host) &&
                    _connections[it->second.host].user_id != c.user_id;
  // One error covers an unknown code, a missing host, the player's own room and a joiner already
  // in a match; the code is sent back in its cleaned form.
  if (!open || c.match_id != 0) return _error(id, "room_unavailable", "The room is no longer open", code);
  // Copied out because erasing the room ends the iterator's life.
  const ConnectionId host = it->second.host;
  _rooms.erase(it);
  _cancel_match(id);
  _cancel_match(host);
  _start_match(host, id);
}

// --- invites -----------------------------------------------------------------------------------------

void PvpHub::_invite_friend(ConnectionId id, Connection& c, const Json& frame) {
  if (c.user_id <= 0) return _error(id, "sign_in_required", "Sign in to invite friends");
  if (c.match_id != 0) return _error(id, "already_in_match", "A match is running");
  // The id is read from a string of digits. A JSON number gives an empty text here and so the id
  // 0, as does a string with any other character.
  const std::string friend_text = text_field(frame, "friend_id");
  std::int64_t friend_id = 0;
  for (char ch : friend_text) {
    if (ch < '0' || ch > '9' || friend_id > 1'000'000'000'000'000) {
      friend_id = 0;
      break;
    }
    friend_id = friend_id * 10 + (ch - '0');
  }
  const UserRecord* buddy = _state.user_by_id(friend_id);
  if (!buddy || friend_id == c.user_id) return _error(id, "friend_unavailable", "This player cannot be invited");
  _cancel_match(id);
  const std::string code = _open_room(id);
  // Sent for each invite, also when the room was already open, so the host gets the code every
  // time.
  _send(id, Json{{"type", "room_created"}, {"room_code", code}});
  Room& room = _rooms[code];
  // The list holds each friend once, but the invite frame below goes out again on a repeated
  // request.
  if (std::find(room.invited.begin(), room.invited.end(), friend_id) == room.invited.end())
    room.invited.push_back(friend_id);
  const Json invite{{"type", "battle_invite"},
                    {"room_code", code},
                    {"from_id", std::to_string(c.user_id)},
                    {"from_name", c.name},
                    {"from_hero", c.card.hero_id},
                    {"from_trophies", c.card.trophies}};
  // Reaches all signed-in sockets of the friend. If there are none, the invite stays in the room's
  // list, and invites_for gives it to the friend with GET /api/friends.
  for (const auto& [other, oc] : _connections)
    if (oc.authed && oc.user_id == friend_id) _send(other, invite);
}

void PvpHub::_decline_invite(Connection& c, const Json& frame) {
  const std::string code = _room_code_of(frame);
  const auto it = _rooms.find(code);
  if (it == _rooms.end()) return;
  Room& room = it->second;
  // The room stays open after a refusal, so the code still works for others.
  room.invited.erase(std::remove(room.invited.begin(), room.invited.end(), c.user_id), room.invited.end());
  _send(room.host, Json{{"type", "invite_declined"}, {"room_code", code}, {"by_name", c.name}});
}

// Built from the open rooms at each call, so an invite disappears with its room, and the host's
// name and card are the present ones rather than those at the time of the invite.
Json PvpHub::invites_for(std::int64_t user_id) const {
  Json out = Json::array();
  for (const auto& [code, room] : _rooms) {
    if (std::find(room.invited.begin(), room.invited.end(), user_id) == room.invited.end()) continue;
    const auto host = _connections.find(room.host);
    if (host == _connections.end()) continue;
    out.push_back(Json{{"room_code", code},
                       {"from_id", std::to_string(host->second.user_id)},
                       {"from_name", host->second.name},
                       {"from_hero", host->second.card.hero_id},
                       {"from_trophies", host->second.card.trophies}});
  }
  return out;
}

bool PvpHub::is_online(std::int64_t user_id) const {
  for (const auto& [id, c] : _connections)
    if (c.authed && c.user_id == user_id) return true;
  return false;
}

// The value comes from the card the client sent, on the first matching socket. Without a signed-in
// socket it is 0, which looks the same as a player with no trophies.
std::int64_t PvpHub::trophies_of(std::int64_t user_id) const {
  for (const auto& [id, c] : _connections)
    if (c.authed && c.user_id == user_id) return c.card.trophies;
  return 0;
}

// --- the running match -------------------------------------------------------------------------------

void PvpHub::_start_match(ConnectionId a, ConnectionId b) {
  // Rooms that either player still hosts (an invite of its own that crossed the other's) close.
  _drop_room_of(a);
  _drop_room_of(b);
  Match m;
  m.id = _next_match++;
  m.board_seed = _random.board_seed();
  // An index into seats, not a user id; exactly one of the two players is told your_turn_first.
  m.first = _random.coin() ? 1 : 0;
  const ConnectionId ids[2] = {a, b};
  // Both seats are filled before anything is sent, since each player's frame describes the other
  // seat. The connections must exist, because [] would otherwise add an empty one.
  for (int s = 0; s < 2; ++s) {
    Connection& c = _connections[ids[s]];
    c.match_id = m.id;
    m.seats[s] = Seat{c.user_id, c.name, c.card, ids[s], 0.0, {}};
  }
  for (int s = 0; s < 2; ++s) {
    const Seat& other = m.seats[1 - s];
    const Json opponent{{"uid", other.user_id},
                        {"name", other.name},
                        {"display_name", other.name},
                        {"hero_id", other.card.hero_id},
                        {"hero_level", other.card.hero_level},
                        {"trophies", other.card.trophies}};
    _send(ids[s], Json{{"type", "match_found"},
                       {"match_id", m.id},
                       {"opponent", opponent},
                       {"board_seed", m.board_seed},
                       {"your_turn_first", m.first == s}});
  }
  _matches[m.id] = std::move(m);
}

// Searches by user, so a player is found after coming back on a new socket. It needs the two seats
// to hold different users, which the queue and the room check before starting a match.
int PvpHub::_seat_of(const Match& m, std::int64_t user_id) const {
  for (int s = 0; s < 2; ++s)
    if (m.seats[s].user_id == user_id) return s;
  return -1;
}

void PvpHub::_relay(Connection& c, const Json& frame) {
  const auto m = _matches.find(c.match_id);
  if (m == _matches.end()) return;
  const int s = _seat_of(m->second, c.user_id);
  if (s < 0) return;
  Seat& other = m->second.seats[1 - s];
  const std::string text = to_text(frame);
  if (other.connection != 0) return _send_text(other.connection, text);
  // The opponent is away, so the frame waits in their seat until _auth sends it on. Past the limit
  // the oldest go first: with room for 3, frames 1 to 5 leave 3, 4 and 5.
  other.held.push_back(text);
  while (other.held.size() > _options.max_held_frames) other.held.pop_front();
}

// The first end frame of a match decides it; the other side's, arriving later, finds no match.
void PvpHub::_match_over(Connection& c, bool sender_won) {
  const auto m = _matches.find(c.match_id);
  if (m == _matches.end()) return;
  const int s = _seat_of(m->second, c.user_id);
  if (s < 0) return;
  // If the player in seat 1 reports won as false, seat 0 is the winner.
  _end_match(m->first, m->second.seats[sender_won ? s : 1 - s].user_id, "match_over");
}

void PvpHub::_forfeit(Connection& c) {
  const auto m = _matches.find(c.match_id);
  if (m == _matches.end()) return;
  const int s = _seat_of(m->second, c.user_id);
  if (s < 0) return;
  _end_match(m->first, m->second.seats[1 - s].user_id, "forfeit");
}

// The common end for results, forfeits, expired graces and the test control. The id is taken by
// value because callers pass the key of the map entry that is erased here. An empty winner means
// that both players are told they did not win.
void PvpHub::_end_match(std::uint64_t match_id, std::optional<std::int64_t> winner, const std::string& reason) {
  const auto it = _matches.find(match_id);
  if (it == _matches.end()) return;
  // The match leaves the map before any frame goes out, so a second end for the same id returns
  // above and the win and the result are recorded once.
  const Match m = std::move(it->second);
  _matches.erase(it);
  for (const Seat& seat : m.seats) {
    // A player who is away gets no match_result; the outcome is still recorded below.
    if (seat.connection == 0) continue;
    const auto c = _connections.find(seat.connection);
    if (c != _connections.end()) c->second.match_id = 0;
    _send(seat.connection,
          Json{{"type", "match_result"}, {"match_id", m.id}, {"won", winner && *winner == seat.user_id}});
  }
  // Guests have negative ids and collect no wins for the weekly board.
  if (winner && *winner > 0) _state.friends().add_wins(*winner, 1);
  _results.push_back(Json{{"match_id", m.id},
                          {"players", Json::array({m.seats[0].user_id, m.seats[1].user_id})},
                          {"winner", winner ? Json(*winner) : Json(nullptr)},
                          {"reason", reason}});
}

// --- test controls -----------------------------------------------------------------------------------

int PvpHub::push_to_user(std::int64_t user_id, const std::string& text) {
  int sent = 0;
  for (const auto& [id, c] : _connections) {
    if (!c.authed || c.user_id != user_id) continue;
    _send_text(id, text);
    ++sent;
  }
  return sent;
}

int PvpHub::close_user(std::int64_t user_id) {
  // The ids are gathered before closing, so the walk over _connections does not depend on what a
  // close does to it. This method removes no entries; closed() does the cleanup for each socket.
  std::vector<ConnectionId> ids;
  for (const auto& [id, c] : _connections)
    if (c.authed && c.user_id == user_id) ids.push_back(id);
  for (ConnectionId id : ids) _outbox.close(id);
  return static_cast<int>(ids.size());
}

// An empty winner_id ends the match without a winner. Returns false when the user has no match or
// the named winner is not one of its players, and then nothing changes.
bool PvpHub::end_match_of(std::int64_t user_id, std::optional<std::int64_t> winner_id) {
  for (const auto& [id, m] : _matches) {
    if (_seat_of(m, user_id) < 0) continue;
    if (winner_id && _seat_of(m, *winner_id) < 0) return false;
    _end_match(id, winner_id, "ended_by_test");
    // Leaves the loop at once, since _end_match has just erased the entry the loop stands on.
    return true;
  }
  return false;
}

Json PvpHub::snapshot() const {
  Json sockets = Json::array();
  for (const auto& [id, c] : _connections)
    sockets.push_back(Json{{"connection", id}, {"authed", c.authed}, {"user", c.user_id}, {"match_id", c.match_id}});
  Json queue = Json::array();
  for (ConnectionId id : _queue) {
    const auto c = _connections.find(id);
    if (c != _connections.end()) queue.push_back(c->second.user_id);
  }
  Json rooms = Json::array();
  for (const auto& [code, room] : _rooms) {
    const auto c = _connections.find(room.host);
    rooms.push_back(Json{{"room_code", code},
                         {"host", c == _connections.end() ? Json(nullptr) : Json(c->second.user_id)},
                         {"invited", room.invited}});
  }
  Json matches = Json::array();
  for (const auto& [id, m] : _matches) {
    Json players = Json::array();
    for (const Seat& seat : m.seats)
      players.push_back(Json{{"user", seat.user_id}, {"connected", seat.connection != 0}, {"held", seat.held.size()}});
    // first is given as a user id here, translated from the seat index kept in the match.
    matches.push_back(Json{{"match_id", id}, {"board_seed", m.board_seed}, {"first", m.seats[m.first].user_id},
                           {"players", players}});
  }
  return Json{{"sockets", sockets}, {"queue", queue}, {"rooms", rooms}, {"matches", matches}, {"results", _results}};
}

// Holds back the next count frames of this type that pass through _send; relayed turns and pushes
// bypass it. A count of 0 or less stops holding, but frames already held stay until release_held.
void PvpHub::hold_frames(const std::string& type, int count) {
  _hold_type = type;
  _hold_left = std::max(0, count);
}

int PvpHub::release_held() {
  // The list is taken out and the hold switched off before sending. Frames go by _send_text in
  // their original order, and those for sockets that have closed since are dropped and not
  // counted.
  std::vector<std::pair<ConnectionId, std::string>> held = std::move(_held_out);
  _held_out.clear();
  _hold_left = 0;
  int sent = 0;
  for (const auto& [id, text] : held) {
    if (!_connections.count(id)) continue;
    _send_text(id, text);
    ++sent;
  }
  return sent;
}

void PvpHub::reset() {
  std::vector<ConnectionId> ids;
  for (const auto& [id, c] : _connections) ids.push_back(id);
  for (ConnectionId id : ids) _outbox.close(id);
  // Once the entries are gone, a closed() call for one of these sockets returns at once. The match
  // and guest counters are not set back, so ids keep rising across resets.
  _connections.clear();
  _queue.clear();
  _rooms.clear();
  _matches.clear();
  _results = Json::array();
  _hold_left = 0;
  _held_out.clear();
}

// --- sending -----------------------------------------------------------------------------------------

void PvpHub::_send(ConnectionId id, const Json& frame) {
  // The hold counts down across all sockets together: a count of 1 on match_found stops the frame
  // to the first player and lets the second one's through.
  if (_hold_left > 0 && text_field(frame, "type") == _hold_type) {
    --_hold_left;
    _log("ws_held", id, frame);
    _held_out.emplace_back(id, to_text(frame));
    return;
  }
  _send_text(id, to_text(frame));
}

void PvpHub::_send_text(ConnectionId id, const std::string& text) {
  // Parsed again just for the log, so the entry holds a JSON object instead of quoted text;
  // anything else is logged by its size.
  const std::optional<Json> frame = parse_object(text);
  _log("ws_out", id, frame ? *frame : Json{{"bytes", text.size()}});
  _outbox.send(id, text);
}

void PvpHub::_error(ConnectionId id, const std::string& code, const std::string& message, const std::string& room_code) {
  Json frame{{"type", "error"}, {"code", code}, {"message", message}};
  if (!room_code.empty()) frame["room_code"] = room_code;
  _send(id, frame);
}

void PvpHub::_log(const char* kind, ConnectionId id, const Json& detail) {
  Json entry{{"kind", kind}, {"connection", id}};
  const auto c = _connections.find(id);
  // Sockets that have not signed in, or have been removed already, are logged without a user.
  if (c != _connections.end() && c->second.authed) entry["user"] = c->second.user_id;
  const std::string_view k = kind;
  // Frames that came in or went out are stored under "frame", other details such as a held frame
  // under "detail"; a null detail adds no field.
  if (!detail.is_null()) entry[k == "ws_in" || k == "ws_out" ? "frame" : "detail"] = detail;
  _state.log().add(std::move(entry));
}

}  // namespace vxserver
