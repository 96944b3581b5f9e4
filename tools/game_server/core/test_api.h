// The stand-in server's test-control API, under /test/ (documented in game_server --help; an
// interface: tests and outside checks depend on its paths and fields).
//
//   POST /test/reset                 everything back to a fresh start; every socket is closed
//   POST /test/users                 {"name", "friend_code"?, "id"?, "token"?} -> {"user": profile, "token"}
//   GET  /test/users                 {"users": [profile...]} (never the tokens)
//   POST /test/config                {"config": {...}, "channel"?} -> the /api/config reply from now on
//   POST /test/push                  {"user_id", "frame": {...}} or {"user_id", "text": "..."} -> {"sent": n}
//   POST /test/close                 {"user_id"} -> {"closed": n}: that user's sockets are closed
//   POST /test/end_match             {"user_id", "winner_id"?} -> {"ended": bool}: match_result to both
//   POST /test/fail                  {"path", "status", "count"?, "delay_seconds"?}: the next count requests
//                                    to path answer status after the delay (status 0: no answer at all)
//   GET  /test/log?since=N           {"entries": [...]}: every request and frame after seq N, secrets redacted
//   POST /test/vk_token              {"vk_user_id", "name"?} -> {"vk_token"}: a VK access token for the plugin road
//   GET  /test/saves?user_id=N       {"revisions": [{"rev", "save", "updated_at"}...], "user_exists"}
//   GET  /test/state                 {"sockets", "queue", "rooms", "matches", "results"}
//   GET  /test/blob?bytes=N          a text body of N bytes (at most 8 MiB), for size limits
//   POST /test/friends, POST /test/weekly, GET /test/friends: friendships, wins and prizes
//                                    (friends_routes.h)
#pragma once

#include "tools/game_server/core/http_router.h"
#include "tools/game_server/core/pvp_hub.h"
#include "tools/game_server/core/server_state.h"

namespace vxserver {

inline constexpr std::string_view TEST_PREFIX = "/test/";

void register_test_routes(HttpRouter& router, ServerState& state, PvpHub& hub);

}  // namespace vxserver
