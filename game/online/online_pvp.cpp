// The online hub: start-up, the connection state machine, the send rule, the duel operations and the
// inbound frames. The HTTP request and the configuration check are in online_pvp_http.cpp.
#include "game/online/online_pvp.h"

#include "engine/core/log.h"
#include "game/core/text_format.h"
#include "game/online/frame_fields.h"
#include "game/online/friends_records.h"

#include <array>
#include <utility>

namespace vx {

namespace {

// Runs the duel connection as a state machine stepped by update, which does the work that start
// has only marked as due, retries a waiting match, and then either counts towards a reconnect or
// pumps the socket. Outgoing frames pass through _send_json, which writes them once the server has
// accepted the auth frame and queues them until then; _on_auth_ok opens that gate and drains the
// queue. Incoming text is parsed in _pump_socket and routed by _dispatch, which updates the state
// and emits signals. Listeners may call back into the hub during an emit, so fields are generally
// set before the signal goes out.
constexpr std::string_view TAG = "[OnlinePvP]";
using json = nlohmann::json;

// Frames of these types are relayed to the battle through opponent_move; an emote travels the same
// road although it is no move.
bool is_turn_type(std::string_view type) {
  constexpr std::array<std::string_view, 5> TURNS = {"turn_swap", "turn_ability", "turn_booster", "turn_pass", "emote"};
  for (const std::string_view t : TURNS)
    if (t == type) return true;
  return false;
}

}  // namespace

OnlinePvP::OnlinePvP(ServerConfig& config, OnlineHost& host, SocketFactory make_socket, eng::HttpClient* http)
    : _config(&config), _host(&host), _make_socket(std::move(make_socket)), _http(http) {}

// Closes without a state change, so no listener is called while the hub is being destroyed.
OnlinePvP::~OnlinePvP() {
  if (_socket) _socket->close();
}

bool OnlinePvP::is_server_enabled() const { return _config->is_server_used(); }

void OnlinePvP::start(std::string stored_token, json stored_profile) {
  _started = true;
  _auth_token = std::move(stored_token);
  // A test token is used for this run only, and only against the loopback test base.
  if (_auth_token.empty()) _auth_token = _config->web_test_token();
  // An empty or non-object profile leaves the default empty object, which _on_auth_ok can then
  // fill key by key.
  if (stored_profile.is_object() && !stored_profile.empty()) _user_profile = std::move(stored_profile);
  if (!is_server_enabled()) {
    _set_state(ConnState::DISABLED, "offline_soon");
    return;
  }
  _set_state(ConnState::DISCONNECTED, "disconnected");
  // Without a token no socket opens at start; it opens later, when a duel operation or a sign-in
  // asks for one.
  _connect_due = !_auth_token.empty();
  _config_check_due = true;
}

// Emits even when the state stays the same: a normal login reports CONNECTED when the socket opens
// and again at auth_ok. Listeners must tolerate repeats.
void OnlinePvP::_set_state(ConnState state, std::string_view status) {
  _state = state;
  state_changed.emit(static_cast<int>(state), std::string(status));
}

// --- the per-frame step ----------------------------------------------------------------------------

void OnlinePvP::update(double dt) {
  if (!_started || !is_server_enabled()) return;
  _update_account(dt);
  if (_connect_due) {
    _connect_due = false;
    (void)connect_to_server();
  }
  if (_config_check_due) {
    _config_check_due = false;
    check_server_config(false);
  }
  // Stands before the socket check so that a match already found can still start after the
  // connection has dropped.
  _try_start_pending_match();
  if (!_socket) {
    // Automatic retries need both a token and the DISCONNECTED state. A failed connect returns to
    // that state, so the next attempt follows another 6 seconds later.
    if (_state == ConnState::DISCONNECTED && !_auth_token.empty()) {
      _reconnect_timer += dt;
      if (_reconnect_timer >= RECONNECT_SECONDS) {
        _reconnect_timer = 0.0;
        (void)connect_to_server();
      }
    }
    return;
  }
  _pump_socket(dt);
}

void OnlinePvP::_pump_socket(double dt) {
  std::vector<eng::WsEvent> events = _socket->poll();
  // A close is only noted during the loop, so messages polled in the same batch are still
  // dispatched before the socket is dropped.
  bool closed = false;
  for (eng::WsEvent& event : events) {
    if (!_socket) return;  // a frame's listener disconnected us
    switch (event.kind) {
      case eng::WsEvent::Kind::OPENED:
        break;
      case eng::WsEvent::Kind::MESSAGE: {
        const json frame = frame::parse_object(event.text);
        if (frame.is_discarded()) {
          eng::log_warning(TAG, "a message that is not a JSON object is dropped (", event.text.size(), " bytes)");
          break;
        }
        _dispatch(frame);
        break;
      }
      case eng::WsEvent::Kind::CLOSED:
        closed = true;
        break;
    }
  }
  // The last event's listener may have disconnected too, and the check at the top of the loop does
  // not run after it.
  if (!_socket) return;
  const eng::WsState ws = _socket->state();
  if (ws == eng::WsState::OPEN && !closed) {
    // The opening is detected from the socket's state, once per socket. This flag keeps the auth
    // frame from being sent again on every frame.
    if (!_socket_seen_open) {
      _socket_seen_open = true;
      // Only CONNECTING moves on. A search begun while the socket was still opening has already
      // set MATCHMAKING, and that must stay visible.
      if (_state == ConnState::CONNECTING) _set_state(ConnState::CONNECTED, "connected");
      _send_auth_frame();
    }
    // Time counts only while the socket is open, and connect_to_server restarts it, so the first
    // ping leaves about 15 seconds after opening.
    _heartbeat_timer += dt;
    if (_heartbeat_timer >= HEARTBEAT_SECONDS) {
      _heartbeat_timer = 0.0;
      (void)_write(json{{"type", "ping"}});
    }
    return;
  }
  if (closed || ws == eng::WsState::CLOSED) {
    // Unlike disconnect_from_server, a lost connection keeps the queue and the current match; the
    // queued frames go out after the next auth_ok.
    _socket.reset();
    _ws_authed = false;
    _socket_seen_open = false;
    _active_room_code.clear();
    _reconnect_timer = 0.0;
    eng::log_info(TAG, "the socket closed; ", _queue.size(), " frames wait for the next one");
    if (_state != ConnState::DISABLED) _set_state(ConnState::DISCONNECTED, "disconnected");
  }
}

void OnlinePvP::_send_auth_frame() {
  const PlayerCard card = _host->player_card();
  // If the address may not carry the token, the auth frame still goes out, with an empty one.
  const std::string token = _token_may_travel(_config->ws_url()) ? _auth_token : std::string();
  (void)_send_json(json{{"type", "auth"},
                        {"protocol", ServerConfig::PROTOCOL_VERSION},
                        {"app_version", ServerConfig::APP_VERSION_CODE},
                        {"channel", std::string(_config->get_distribution_channel())},
                        {"token", token},
                        {"hero_id", card.hero_id},
                        {"hero_level", card.hero_level},
                        {"trophies", card.trophies}});
}

// --- connection --------------------------------------------------------------------------------------

bool OnlinePvP::connect_to_server() {
  if (!is_server_enabled()) {
    server_error.emit("Server is not enabled yet");
    return false;
  }
  // Repeated calls are harmless while a socket is opening or open: the existing one is kept and
  // true is returned.
  if (_socket && (_socket->state() == eng::WsState::CONNECTING || _socket->state() == eng::WsState::OPEN)) return true;
  if (_socket) _socket->close();
  _socket = _make_socket ? _make_socket() : nullptr;
  _ws_authed = false;
  _socket_seen_open = false;
  // A missing factory, or one that returns null, takes the same failure path as a refused connect.
  const eng::NetError error = _socket ? _socket->connect(_config->ws_url()) : eng::NetError::BACKEND;
  if (error != eng::NetError::NONE) {
    // The failed socket must go, because update counts towards a reconnect only when there is
    // none.
    _socket.reset();
    _set_state(ConnState::DISCONNECTED, "connect_failed");
    server_error.emit("WebSocket connect error: " + std::to_string(eng::net_error_code(error)));
    return false;
  }
  _heartbeat_timer = 0.0;
  _set_state(ConnState::CONNECTING, "connecting");
  return true;
}

void OnlinePvP::disconnect_from_server() {
  if (_socket) _socket->close();
  _socket.reset();
  _ws_authed = false;
  _socket_seen_open = false;
  // A deliberate disconnect also discards waiting frames, so an old search or move is not sent on
  // a later connection.
  _queue.clear();
  _active_room_code.clear();
  _current_match = json::object();
  _set_state(is_server_enabled() ? ConnState::DISCONNECTED : ConnState::DISABLED, "disconnected");
}

void OnlinePvP::_connect_if_no_socket() {
  if (!_socket) (void)connect_to_server();
}

bool OnlinePvP::_token_may_travel(std::string_view url) {
  // substr clamps to the url's length, so a url shorter than the prefix simply compares unequal.
  const auto starts = [url](std::string_view p) { return url.substr(0, p.size()) == p; };
  if (starts("https://") || starts("wss://")) return true;
  return ServerConfig::is_local_test_base(_config->api_base());
}

// --- the send rule -----------------------------------------------------------------------------------

bool OnlinePvP::_write(const json& frame) {
  if (!_socket || _socket->state() != eng::WsState::OPEN) return false;
  return _socket->send(frame.dump()) == eng::NetError::NONE;
}

// True means written or handed to the queue, not delivered; for ordinary frames false comes only
// from a disabled server.
bool OnlinePvP::_send_json(const json& frame) {
  if (!is_server_enabled()) return false;
  const std::string type = frame::text(frame, "type");
  // These two skip the queue. The auth frame has to: the queue drains on auth_ok, which would
  // never come if the auth frame waited in it.
  if (type == "auth" || type == "ping") return _write(frame);
  // An open socket is not enough before auth_ok. A write that fails falls through to the queue as
  // well.
  if (_ws_authed && _write(frame)) return true;
  (void)_queue.push(frame);
  if (!_socket || _socket->state() == eng::WsState::CLOSED) (void)connect_to_server();
  return true;
}

// The card is read when the frame is built, so a frame that waits in the queue keeps the hero and
// trophies of that moment.
json OnlinePvP::_card_frame(std::string_view type) const {
  const PlayerCard card = _host->player_card();
  return json{{"type", std::string(type)}, {"hero_id", card.hero_id}, {"hero_level", card.hero_level},
              {"trophies", card.trophies}};
}

// --- duel operations ---------------------------------------------------------------------------------

void OnlinePvP::find_random_match() {
  if (!is_server_enabled()) {
    server_error.emit("Online PvP soon");
    return;
  }
  // Connecting comes first because it sets CONNECTING, which would otherwise overwrite
  // MATCHMAKING. On a new socket the find_match frame waits in the queue until auth_ok.
  _connect_if_no_socket();
  _set_state(ConnState::MATCHMAKING, "searching");
  (void)_send_json(_card_frame("find_match"));
}

void OnlinePvP::cancel_matchmaking() {
  if (!is_server_enabled()) return;
  (void)_send_json(json{{"type", "cancel_match"}});
  // The state changes at once, without waiting for the server to confirm.
  _set_state(ConnState::CONNECTED, "connected");
}

void OnlinePvP::create_friend_room() {
  if (!is_server_enabled()) {
    server_error.emit("Online PvP soon");
    return;
  }
  _connect_if_no_socket();
  (void)_send_json(_card_frame("create_room"));
}

void OnlinePvP::join_friend_room(std::string_view code) {
  if (!is_server_enabled()) {
    server_error.emit("Online PvP soon");
    return;
  }
  // The code is normalised before the check, so input that reduces to nothing is refused without
  // opening a socket.
  const std::string room = frame::room_code(code);
  if (room.empty()) {
    server_error.emit("Room code is empty");
    return;
  }
  _connect_if_no_socket();
  json f = _card_frame("join_room");
  f["room_code"] = room;
  (void)_send_json(f);
}

// Stored codes are normalised for the comparison but the argument is not: callers must pass a code
// that has already been through frame::room_code.
void OnlinePvP::_drop_invite(std::string_view room_code) {
  json kept = json::array();
  for (const json& inv : _live_invites)
    if (frame::room_code(frame::text(inv, "room_code")) != room_code) kept.push_back(inv);
  _live_invites = std::move(kept);
}

void OnlinePvP::send_swap(int x, int y, int dir_x, int dir_y) {
  (void)_send_json(json{{"type", "turn_swap"}, {"x", x}, {"y", y}, {"dx", dir_x}, {"dy", dir_y}});
}

void OnlinePvP::send_ability(std::string_view ability_id) {
  (void)_send_json(json{{"type", "turn_ability"}, {"ability_id", std::string(ability_id)}});
}

bool OnlinePvP::send_booster(std::string_view kind, int x, int y) {
  return _send_json(json{{"type", "turn_booster"}, {"kind", std::string(kind)}, {"x", x}, {"y", y}});
}

bool OnlinePvP::send_pass() { return _send_json(json{{"type", "turn_pass"}}); }

void OnlinePvP::send_emote(std::string_view emote_id) {
  (void)_send_json(json{{"type", "emote"}, {"emote_id", std::string(emote_id)}});
}

void OnlinePvP::send_invite_decline(std::string_view room_code) {
  (void)_send_json(json{{"type", "decline_invite"}, {"room_code", frame::room_code(room_code)}});
}

void OnlinePvP::send_match_over(bool won) {
  if (!is_server_enabled()) {
    _current_match = json::object();
    return;
  }
  (void)_send_json(json{{"type", "match_over"}, {"won", won}});
  _current_match = json::object();
  // If match_result came first, the state has already left IN_MATCH and is not announced a second
  // time.
  if (_state == ConnState::IN_MATCH) _set_state(ConnState::CONNECTED, "connected");
}

void OnlinePvP::forfeit_match() {
  _current_match = json::object();
  if (!is_server_enabled()) return;
  (void)_send_json(json{{"type", "forfeit"}});
  _set_state(ConnState::CONNECTED, "connected");
}

// --- inbound frames ----------------------------------------------------------------------------------

void OnlinePvP::_dispatch(const json& frame) {
  // A missing or unknown type matches no branch, and the frame is ignored.
  const std::string type = frame::text(frame, "type");
  if (type == "auth_ok") {
    _on_auth_ok(frame);
  } else if (type == "queue_joined") {
    _set_state(ConnState::MATCHMAKING, "searching");
  } else if (type == "room_created") {
    _active_room_code = frame::text(frame, "room_code");
    _set_state(ConnState::IN_ROOM, "room_ready");
    room_created.emit(_active_room_code);
  } else if (type == "match_found") {
    _on_match_found(frame);
  } else if (type == "battle_invite") {
    _on_battle_invite(frame);
  } else if (type == "friends_changed") {
    refresh_friends();
  } else if (type == "invite_declined") {
    invite_declined.emit(frame::text(frame, "room_code"), plain_name(frame::text(frame, "by_name")));
  } else if (is_turn_type(type)) {
    opponent_move.emit(frame);
  } else if (type == "match_result") {
    // Cleared before the signals, so a listener of match_ended that asks for the current match
    // gets an empty object. A missing "won" counts as a loss.
    _current_match = json::object();
    _set_state(ConnState::CONNECTED, "connected");
    match_ended.emit(json{{"type", "match_result"}, {"won", frame::boolean(frame, "won", false)}});
  } else if (type == "min_version") {
    _on_config(frame, true);
  } else if (type == "error") {
    _on_error(frame);
  }
}

void OnlinePvP::_on_auth_ok(const json& frame) {
  // Must be set before the queue is drained, or _send_json would put the frames straight back.
  _ws_authed = true;
  const auto profile = frame.find("profile");
  if (profile != frame.end() && profile->is_object()) {
    for (auto it = profile->begin(); it != profile->end(); ++it) {
      // Null and empty strings do not erase known values: with a stored name "Ann", a reply whose
      // name is "" leaves "Ann".
      if (it->is_null() || (it->is_string() && it->get<std::string>().empty())) continue;
      _user_profile[it.key()] = *it;
    }
  }
  _set_state(ConnState::CONNECTED, "connected");
  for (json& queued : _queue.take_all()) (void)_send_json(queued);
}

void OnlinePvP::_on_match_found(const json& frame) {
  _active_room_code.clear();
  _current_match = frame;
  _set_state(ConnState::IN_MATCH, "in_match");
  match_found.emit(frame);
  // A change of scene that runs now would drop the battle's: the match waits for it to end.
  _pending_match = frame;
  // Tried at once; if the host refuses, the frame stays pending and update tries again on later
  // frames. A newer match frame replaces a waiting one.
  _try_start_pending_match();
}

void OnlinePvP::_try_start_pending_match() {
  if (!_pending_match) return;
  if (_host->start_online_match(*_pending_match)) _pending_match.reset();
}

void OnlinePvP::_on_battle_invite(const json& frame) {
  json invite{{"room_code", frame::text(frame, "room_code")},
              {"from_id", frame::id_text(frame, "from_id")},
              {"from_name", plain_name(frame::text(frame, "from_name", "Friend"))},
              {"from_hero", frame::text(frame, "from_hero", "ray")},
              {"from_trophies", frame::integer(frame, "from_trophies", 0)}};
  // One invite is kept per sender and per room, newest first. With A in room 1 and B in room 2
  // listed, a new invite from A for room 3 gives A/3, B/2.
  const std::string from = invite["from_id"].get<std::string>();
  const std::string room = frame::room_code(invite["room_code"].get<std::string>());
  json kept = json::array();
  kept.push_back(invite);
  for (const json& inv : _live_invites) {
    if (!inv.is_object()) continue;
    if (frame::id_text(inv, "from_id") == from || frame::room_code(frame::text(inv, "room_code")) == room) continue;
    kept.push_back(inv);
  }
  _live_invites = std::move(kept);
  battle_invite_received.emit(invite);
  friends_updated.emit();
}

void OnlinePvP::_on_error(const json& frame) {
  const std::string code = frame::text(frame, "code");
  if (code == "room_unavailable") {
    // The room no longer exists for the player, so its invite leaves the lists before the message
    // is shown.
    decline_battle_invite(frame::text(frame, "room_code"));
    server_error.emit("Приглашение устарело, попросите друга пригласить снова");
    return;
  }
  // Dropped silently: no signal is emitted and the match state stays as it is.
  if (code == "not_your_turn") return;
  const std::string message = friends::plain_message(frame::text(frame, "message"));
  server_error.emit(message.empty() ? std::string("Unknown server error") : message);
}

}  // namespace vx
