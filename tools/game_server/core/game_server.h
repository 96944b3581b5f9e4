// The stand-in game server without its sockets: the state, the route table (the game's API and the
// test API) and the duel hub. Its transport hands it every request, socket and message, and the time.
//
// New route groups (sign-in, friends, leaderboard, cloud saves) add a register_*_routes call in the
// constructor; they share the state and may ask the hub (online friends, invites).
#pragma once

#include "tools/game_server/core/http_router.h"
#include "tools/game_server/core/pvp_hub.h"
#include "tools/game_server/core/server_random.h"
#include "tools/game_server/core/server_state.h"

#include <functional>
#include <memory>

namespace vxserver {

inline constexpr std::string_view PVP_PATH = "/ws/pvp";

struct GameServerOptions {
  std::uint64_t seed = 0;  // 0: at random
  HubOptions hub;
};

class GameServer {
public:
  GameServer(WsOutbox& outbox, GameServerOptions options);

  // One request: test failure rules first (outside /test/), then the routes; logged with its answer.
  [[nodiscard]] HttpOut handle_http(const HttpIn& request, double now);
  [[nodiscard]] static bool is_websocket_path(std::string_view path) { return path == PVP_PATH; }

  void ws_opened(ConnectionId connection, double now) { _hub.opened(connection, now); }
  void ws_message(ConnectionId connection, const std::string& text, double now) { _hub.message(connection, text, now); }
  void ws_closed(ConnectionId connection, double now) { _hub.closed(connection, now); }
  void tick(double now) { _hub.tick(now); }

  ServerState& state() { return _state; }
  PvpHub& hub() { return _hub; }

private:
  ServerState _state;
  ServerRandom _random;
  PvpHub _hub;
  HttpRouter _router;
};

}  // namespace vxserver
