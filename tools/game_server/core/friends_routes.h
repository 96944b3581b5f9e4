// The friends and weekly board routes of the stand-in server, and their test controls.
//
//   GET  /api/friends                (bearer) {friend_code, friends, incoming_requests, battle_invites}
//   POST /api/friends/add            (bearer) {friend_code} -> {ok}; 404/400/409 {error} when refused
//   POST /api/friends/accept         (bearer) {friend_id} -> {friends, incoming_requests}
//   POST /api/friends/remove         (bearer) {friend_id} -> {friends, incoming_requests}
//   GET  /api/leaderboard/weekly     (bearer) {ends_in_sec, entries, last_week}
//   POST /api/leaderboard/claim      (bearer) {ok, chest}; 409 {ok: false, error} when nothing waits
//
// A change that the other player should see reaches their open sockets as a friends_changed frame.
#pragma once

#include "tools/game_server/core/http_router.h"
#include "tools/game_server/core/pvp_hub.h"
#include "tools/game_server/core/server_state.h"

#include <cstdint>
#include <functional>

namespace vxserver {

// `now` gives the unix time that the week's end is counted from.
void register_friends_routes(HttpRouter& router, ServerState& state, PvpHub& hub, std::function<std::int64_t()> now);

// POST /test/friends {user_id, friend_id}: the two are friends at once, without a request.
// POST /test/weekly {user_id, wins?, last_week?: {chest, place, claimable?}}: wins added this week, and
//      last week's prize (any chest text, so the game's own check can be tried).
// GET  /test/friends?user_id=N {friends: [ids], incoming: [ids], wins, last_week}
void register_friends_test_routes(HttpRouter& router, ServerState& state);

}  // namespace vxserver
