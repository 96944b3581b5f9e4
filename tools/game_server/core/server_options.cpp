// Reading the stand-in server's command line.
#include "tools/game_server/core/server_options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vxserver {

namespace {

// Turns the command line into an options value or an error text, and holds the help text.
// parse_server_options walks the arguments as names followed by values, passes numbers through
// _whole or _real, which accept a text only when it is consumed to its end, and then applies the
// ranges. The first error ends the walk, and the check that needs two options together runs after
// it. A caller has to look at the error before using the options, because fields set before a
// failure keep their values. Nothing is printed, opened or started here.
constexpr double MAX_TIME_LIMIT = 24.0 * 3600.0;

// Parses an integer whose range is that of T: from_chars reports a number too large for T as an
// error and leaves out unchanged. It skips no leading spaces and takes no plus sign, so " 80" and
// "+80" fail.
template <class T>
bool _whole(const std::string& s, T& out) {
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // Both tests are needed: "80x" parses as 80 without an error, but end stops at the x. An empty
  // text already fails through ec.
  return ec == std::errc() && end == s.data() + s.size();
}

bool _real(const std::string& s, double& out) {
  // Without this test an empty text would pass as 0, because strtod converts nothing and leaves
  // end at the start, which is also the end of the text.
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  // strtod also reads "inf" and "nan", and turns 1e999 into infinity; isfinite refuses all three.
  // This matters for the range checks of the callers, since comparisons with a NaN are false and
  // would let it through.
  return end == s.c_str() + s.size() && std::isfinite(out);
}

}  // namespace

// An empty error means success. A repeated option simply overwrites the earlier value, so the last
// one wins.
ServerOptionsResult parse_server_options(const std::vector<std::string>& args) {
  ServerOptionsResult r;
  ServerOptions& o = r.options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Help takes no value, so it is handled before the value check below. Parsing goes on after
    // it, so "--help --port" sets show_help and still returns an error for the missing port value.
    if (a == "--help" || a == "-h") {
      o.show_help = true;
      continue;
    }
    // Runs before the name is looked up, so the last argument gets this message whether or not the
    // option exists: "--foo" alone needs a value, while "--foo 1" is an unknown option. The rfind
    // from position 0 is a prefix test, which makes a stray "foo" an unknown argument.
    if (i + 1 >= args.size()) {
      r.error = a.rfind("--", 0) == 0 ? a + " needs a value" : "unknown argument " + a;
      return r;
    }
    // Moves i onto the value, so the loop's own increment lands on the next name. The value is
    // taken as it stands even when it starts with dashes, which lets "--grace -1" reach the range
    // check and get its message.
    const std::string& v = args[++i];
    if (a == "--port") {
      // No bounds are tested here; the accepted range follows from the type of o.port.
      if (!_whole(v, o.port)) r.error = "--port takes 0 to 65535";
    } else if (a == "--time-limit") {
      // The parse has to come first, since the comparisons read what it wrote. The upper bound is
      // inclusive: 86400 passes, 86401 and 0 do not. A refused number may already be in the
      // options, and only r.error marks it as unusable.
      if (!_real(v, o.time_limit_seconds) || o.time_limit_seconds <= 0.0 || o.time_limit_seconds > MAX_TIME_LIMIT)
        r.error = "--time-limit takes seconds above 0, at most a day";
    } else if (a == "--seed") {
      // Zero is a valid whole number to _whole, so it needs its own test.
      if (!_whole(v, o.server.seed) || o.server.seed == 0) r.error = "--seed takes a whole number above 0";
    } else if (a == "--grace") {
      // Zero is allowed here, unlike for the time limit, and 3600 is still accepted.
      if (!_real(v, o.server.hub.grace_seconds) || o.server.hub.grace_seconds < 0.0 || o.server.hub.grace_seconds > 3600.0)
        r.error = "--grace takes 0 to 3600 seconds";
    } else if (a == "--tls-cert") {
      // Only the path is stored; whether the file exists or can be read is not checked here. An
      // empty value counts as not given in the pair check after the loop.
      o.tls_cert_file = v;
    } else if (a == "--tls-key") {
      o.tls_key_file = v;
    } else {
      r.error = "unknown option " + a;
    }
    // One check serves all the branches above, so a new option only has to set r.error to stop the
    // parse.
    if (!r.error.empty()) return r;
  }
  // The comparison is true when exactly one of the two is set. It waits until the loop is done
  // because the options may come in either order: "--tls-key k --tls-cert c" is fine, "--tls-key
  // k" alone is an error.
  if (o.tls_cert_file.empty() != o.tls_key_file.empty()) r.error = "--tls-cert and --tls-key go together";
  return r;
}

// Returns a pointer to a string literal, which lives as long as the program and must not be freed
// or changed.
const char* server_help() {
  // The raw literal keeps line breaks and quotes as typed, and a closing parenthesis directly
  // followed by a double quote would end it early. Its limits are written by hand: 86400 repeats
  // MAX_TIME_LIMIT and the grace default of 30 repeats HubOptions, so a change there has to be
  // made here too.
  return R"(game_server: the stand-in game server for tests and for playing online on one machine.

It listens on 127.0.0.1 only, prints one line "listening 127.0.0.1:PORT" on stdout once it
accepts connections, and stops by itself after the time limit (or on SIGINT/SIGTERM).

Options:
  --port N            port to listen on; 0 (the default) picks a free one
  --time-limit S      stop after S seconds (default 600, at most 86400)
  --seed N            repeatable board seeds, first movers and room codes (default: at random)
  --grace S           seconds a player whose socket dropped may come back to a match (default 30)
  --tls-cert FILE     serve https and wss with this PEM certificate chain ...
  --tls-key FILE      ... and this PEM private key
  --help              this text

The game's routes:
  GET  /api/config?channel=C   the server config reply: min_app_version_code, latest_version_code,
                               latest_version_name, update_url, rustore_update_url, update_notes
  GET  /ws/pvp                 the duel websocket (JSON text frames, 64 KiB at most each):
       in:  auth {token, protocol, app_version, channel, hero_id, hero_level, trophies} -> auth_ok {profile}
            (and min_version when app_version is below the channel's minimum); an unknown token gets
            error invalid_token; an empty one signs in a guest
            find_match -> queue_joined, later match_found {match_id, opponent {uid, name, display_name,
            hero_id, hero_level, trophies}, board_seed, your_turn_first} to both players
            cancel_match; create_room -> room_created {room_code}; join_room {room_code} -> match_found
            to both, or error room_unavailable {room_code}
            invite_friend {friend_id} -> room_created to the inviter, battle_invite {room_code, from_id,
            from_name, from_hero, from_trophies} to the friend; decline_invite {room_code} ->
            invite_declined {room_code, by_name} to the inviter
            turn_swap, turn_ability, turn_booster, turn_pass, emote: relayed to the opponent as sent
            match_over {won}: the first one decides the match; forfeit: the sender loses;
            both players get match_result {match_id, won}
            ping: ignored
       A player whose socket drops keeps the seat for the grace period: signing in again with the same
       token takes it back, with the opponent's frames of the meantime; after it the match is lost.
  GET  /vkid/authorize?response_type=code&client_id&redirect_uri&state&code_challenge
       &code_challenge_method=S256[&vk_user_id=ID&vk_name=NAME]
                               the fake VK ID page: approves at once as VK user ID (default 100), records
                               the challenge, answers 302 to redirect_uri?code&state&device_id (the same
                               address is the plain-text body); redirect_uri must be on this machine
  POST /api/auth/vk/start      {state, code_verifier} -> {ok}: the browser road; each state once
  GET  /api/auth/vk/callback?code&state&device_id
                               completes a started state when S256(its verifier) matches the code's
                               challenge; codes and states are single-use, unknown ones answer 400
  GET  /api/auth/vk/poll?state=S
                               202 {status: pending} until the callback, then 200 {status: ok, token,
                               user} once; an unknown or used state answers 404 {status: error}
  POST /api/auth/vk            {grant_type: authorization_code, code, code_verifier, redirect_uri, state,
                               device_id} or {vk_token} -> {token, user: {id, name, display_name,
                               friend_code, vk_id}}; 401 {error} when refused
  DELETE /api/account          (bearer) deletes the user, its token, its saves and its VK link
  GET  /api/save/v2            (bearer) {uid, rev, save?, updated_at?}; rev 0 and no save when none
  POST /api/save/v2            (bearer) {save, base_rev, force} -> {uid, rev, updated_at}; a base_rev
                               other than the current rev without force answers 409 with the GET reply;
                               every revision is kept
  GET  /api/friends            (bearer) {friend_code, friends: [{id, friend_code, display_name, trophies,
                               online, status}], incoming_requests: [{id, display_name, friend_code}],
                               battle_invites: [{room_code, from_id, from_name, from_hero, from_trophies}]};
                               online is true while that player has a signed-in duel socket
  POST /api/friends/add        (bearer) {friend_code} (trimmed, any case) -> {ok}: a request to that player,
                               or friends at once when they had asked first; 404, 400 (own code) or 409
                               (friends already) {error}
  POST /api/friends/accept     (bearer) {friend_id} -> {friends, incoming_requests}; 404 without a request
  POST /api/friends/remove     (bearer) {friend_id} -> {friends, incoming_requests}: a friend or a request
                               either way; 404 when there is none
                               add, accept and remove send friends_changed to the other player's sockets
  GET  /api/leaderboard/weekly (bearer) {ends_in_sec (to Monday 00:00 UTC+3), entries: [{place, wins, me,
                               name, online}] of the player and their friends by wins this week (a won
                               duel counts one), last_week: {claimable, chest, place} or {}}
  POST /api/leaderboard/claim  (bearer) {} -> {ok: true, chest} once; then 409 {ok: false, error}
  HTTP bodies are at most 1 MiB. Requests from a page of another origin than this machine are refused.

The test API (JSON bodies and replies):
  POST /test/reset             everything back to a fresh start; every socket is closed
  POST /test/users             {name, friend_code?, id?, token?} -> {user: {id, name, display_name,
                               friend_code}, token}; the token is the bearer of HTTP calls and of auth
  GET  /test/users             {users: [profile...]} (never the tokens)
  POST /test/config            {config: {...}, channel?}: the /api/config reply from now on (for that
                               channel only, or for all channels, which drops the per-channel ones)
  POST /test/push              {user_id, frame: {...}} or {user_id, text: "..."} -> {sent: n sockets}
  POST /test/close             {user_id} -> {closed: n}: that user's sockets are closed
  POST /test/end_match         {user_id, winner_id?} -> {ended: bool}: match_result to both players
  POST /test/hold              {type, count?=1}: the next count frames of that type that the server sends
                               are held back (logged as ws_held) ...
  POST /test/release           ... until this sends them, in order -> {sent: n}
  POST /test/fail              {path, status, count?=1, delay_seconds?=0}: the next count requests to path
                               answer status after the delay; status 0 closes them without an answer
  GET  /test/log?since=N       {entries: [...]}: requests (kind http) and frames (ws_open, ws_in, ws_out, ws_held,
                               ws_close) after seq N, oldest first; tokens and the Authorization header
                               never appear in it
  POST /test/vk_token          {vk_user_id, name?} -> {vk_token}: a one-use VK access token for
                               POST /api/auth/vk {vk_token}
  GET  /test/saves?user_id=N   {revisions: [{rev, save, updated_at}...], user_exists}
  GET  /test/state             {sockets, queue, rooms, matches, results}
  POST /test/friends           {user_id, friend_id}: the two are friends at once, without a request
  POST /test/weekly            {user_id, wins?, last_week?: {chest, place, claimable?=true}}: wins added to
                               this week's, and last week's prize (any chest text is kept as given)
  GET  /test/friends?user_id=N {friends: [ids], incoming: [ids of requesters], wins, last_week}
  GET  /test/blob?bytes=N      a text body of N bytes (at most 8 MiB)
)";
}

}  // namespace vxserver
