// The duel websocket of the stand-in server (path "/ws/pvp"): signing a socket in with its bearer token
// (or as a guest), the matchmaking queue, friend rooms and battle invites, the relay of every turn and
// emote to the opponent, the result decided by the first end frame or a forfeit, and a grace period in
// which a player whose socket dropped may come back to a running match before it is lost.
//
// The hub works on plain values and is driven by its transport: a socket opened, a text message, a
// socket closed, the time. What it sends goes out through the WsOutbox.
#pragma once

#include "tools/game_server/core/server_random.h"
#include "tools/game_server/core/server_state.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vxserver {

using ConnectionId = std::uint64_t;

class WsOutbox {
public:
  virtual ~WsOutbox() = default;
  virtual void send(ConnectionId connection, std::string text) = 0;
  virtual void close(ConnectionId connection) = 0;
};

struct HubOptions {
  double grace_seconds = 30.0;
  // Frames held for a player away during the grace period; the oldest go first beyond this.
  std::size_t max_held_frames = 256;
};

struct PlayerCard {
  std::string hero_id = "ray";
  std::int64_t hero_level = 1;
  std::int64_t trophies = 0;
};

class PvpHub {
public:
  PvpHub(ServerState& state, WsOutbox& outbox, ServerRandom& random, HubOptions options = {});

  void opened(ConnectionId connection, double now);
  void message(ConnectionId connection, const std::string& text, double now);
  void closed(ConnectionId connection, double now);
  // Ends the matches whose absent player's grace has run out.
  void tick(double now);

  // Test controls. Each answers how many sockets or matches it reached.
  int push_to_user(std::int64_t user_id, const std::string& text);
  int close_user(std::int64_t user_id);
  // Ends the match of that user; the winner is one of its two players, or nobody.
  bool end_match_of(std::int64_t user_id, std::optional<std::int64_t> winner_id);
  // Holds back the next `count` frames of that type on their way out (to whoever they go), until
  // release_held sends them, in order; answers how many were sent.
  void hold_frames(const std::string& type, int count);
  int release_held();
  // Every socket, the queue, the rooms, the matches and the results so far.
  [[nodiscard]] Json snapshot() const;
  // Closes every socket and forgets everything.
  void reset();

  // Battle invites waiting for a user (for the friends list): one per room.
  [[nodiscard]] Json invites_for(std::int64_t user_id) const;
  // Presence: a signed-in socket of that user is open. Its trophies are those of its last card.
  [[nodiscard]] bool is_online(std::int64_t user_id) const;
  [[nodiscard]] std::int64_t trophies_of(std::int64_t user_id) const;

private:
  struct Connection {
    bool authed = false;
    std::int64_t user_id = 0;  // negative for a guest
    std::string name;
    PlayerCard card;
    std::uint64_t match_id = 0;
  };
  struct Seat {
    std::int64_t user_id = 0;
    std::string name;
    PlayerCard card;
    ConnectionId connection = 0;  // 0 while away
    double away_since = 0.0;
    std::deque<std::string> held;
  };
  struct Match {
    std::uint64_t id = 0;
    Seat seats[2];
    std::int64_t board_seed = 0;
    int first = 0;  // the seat that moves first
  };
  struct Room {
    std::string code;
    ConnectionId host = 0;
    std::vector<std::int64_t> invited;
  };

  void _auth(ConnectionId id, Connection& c, const Json& frame);
  void _find_match(ConnectionId id, Connection& c);
  void _cancel_match(ConnectionId id);
  void _create_room(ConnectionId id, Connection& c);
  void _join_room(ConnectionId id, Connection& c, const Json& frame);
  void _invite_friend(ConnectionId id, Connection& c, const Json& frame);
  void _decline_invite(Connection& c, const Json& frame);
  void _relay(Connection& c, const Json& frame);
  void _match_over(Connection& c, bool sender_won);
  void _forfeit(Connection& c);

  void _read_card(Connection& c, const Json& frame);
  std::string _room_of_host(ConnectionId id) const;
  std::string _open_room(ConnectionId id);
  void _drop_room_of(ConnectionId id);
  void _start_match(ConnectionId a, ConnectionId b);
  void _end_match(std::uint64_t match_id, std::optional<std::int64_t> winner, const std::string& reason);
  int _seat_of(const Match& m, std::int64_t user_id) const;
  void _send(ConnectionId id, const Json& frame);
  void _send_text(ConnectionId id, const std::string& text);
  void _error(ConnectionId id, const std::string& code, const std::string& message, const std::string& room_code = {});
  void _log(const char* kind, ConnectionId id, const Json& detail);

  ServerState& _state;
  WsOutbox& _outbox;
  ServerRandom& _random;
  HubOptions _options;
  std::map<ConnectionId, Connection> _connections;
  std::deque<ConnectionId> _queue;
  std::map<std::string, Room> _rooms;
  std::map<std::uint64_t, Match> _matches;
  Json _results = Json::array();
  std::string _hold_type;
  int _hold_left = 0;
  std::vector<std::pair<ConnectionId, std::string>> _held_out;
  std::uint64_t _next_match = 1;
  std::int64_t _next_guest = 1;
};

}  // namespace vxserver
