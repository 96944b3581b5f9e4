/*
 * Steps the duel hub frame by frame over a fake socket, HTTP client and host, and checks its
 * states, the frames it sends and its handling of those it receives. The hub notices socket events
 * in update, so a test first alters the shared socket state and then calls update. The usual path
 * is start, an update that opens a socket, open_and_auth, and then delivered frames. Frames sent
 * before auth_ok wait in a queue and follow the auth out. Time is passed to update in seconds, so
 * the retry and ping delays are tested exactly and without waiting.
 */
#include "game/online/online_pvp.h"

#include "engine/core/log.h"

#include "tests/game/online/online_fakes.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using json = nlohmann::json;
using vxtest::FakeSocketState;

// The members _tags and _page come before config because config is built from them. The hub comes
// after the objects it is given, so it is destroyed while they still exist.
class OnlineHub : public ::testing::Test {
 protected:
  // The build's tags are fixed here because config takes them at construction; a derived fixture
  // passes its own to test another build.
  explicit OnlineHub(std::string_view tags = "") : _tags(eng::FeatureTags::parse(tags)), config(_tags, _page) {}

  // A hub against the loopback test base; token "" starts it signed out.
  OnlinePvP& start(const std::string& token = "tok-1", bool loopback = true) {
    // Without loopback the config keeps the real server address. Nothing leaves the machine even
    // so, because the socket and HTTP client are fakes.
    if (loopback) (void)config.use_desktop_test_base("http://127.0.0.1:8080", "");
    hub = std::make_unique<OnlinePvP>(
        config, host,
        [this] {
          // Each attempt adds a state, so the size of the list counts the connections. The list
          // shares ownership, which keeps an old socket's record readable after the hub has
          // dropped it.
          sockets.push_back(std::make_shared<FakeSocketState>());
          // The error has to be set before the fake is handed over, since the hub connects with it
          // straight away.
          if (fail_next_connect) sockets.back()->connect_error = eng::NetError::BAD_URL;
          return std::make_unique<vxtest::FakeSocket>(sockets.back());
        },
        &http);
    hub->state_changed.connect([this](int s, const std::string&) { states.push_back(s); });
    hub->server_error.connect([this](const std::string& m) { errors.push_back(m); });
    hub->start(token, json::object());
    return *hub;
  }
  // Valid only once the hub has made a socket; it moves on to the new one after every reconnect.
  FakeSocketState& sock() { return *sockets.back(); }
  // Opens the last socket and lets the server answer auth.
  void open_and_auth(const json& auth_ok = json{{"type", "auth_ok"}}) {
    // The first update sees the open socket and sends auth, the second reads the answer and
    // releases the queue. Without the first, auth_ok would arrive before any auth had been sent.
    sock().open();
    hub->update(0.016);
    sock().deliver(auth_ok.dump());
    hub->update(0.016);
  }
  void deliver(const json& frame) {
    sock().deliver(frame.dump());
    hub->update(0.016);
  }

  eng::FeatureTags _tags;
  NoPageGlobals _page;
  ServerConfig config;
  vxtest::FakeHost host;
  vxtest::FakeHttp http;
  std::vector<std::shared_ptr<FakeSocketState>> sockets;
  bool fail_next_connect = false;
  std::unique_ptr<OnlinePvP> hub;
  std::vector<int> states;
  std::vector<std::string> errors;
};

TEST_F(OnlineHub, a_stored_token_connects_on_the_next_frame_and_queued_frames_go_out_after_auth_ok) {
  OnlinePvP& h = start();
  // Calling start creates no socket by itself; the first update does.
  EXPECT_EQ(h.state(), ConnState::DISCONNECTED);
  EXPECT_TRUE(sockets.empty());
  h.update(0.016);
  ASSERT_EQ(sockets.size(), 1u);
  EXPECT_EQ(sock().url, "ws://127.0.0.1:8080/ws/pvp");
  EXPECT_EQ(h.state(), ConnState::CONNECTING);
  // Both frames are sent while the socket is still opening, so they must wait and keep their
  // order.
  h.send_emote("wave");
  h.send_swap(1, 2, 1, 0);
  sock().open();
  h.update(0.016);
  // CONNECTED means that the socket is open, not that the server has accepted the player. The two
  // frames are still queued at this point and leave only after auth_ok.
  EXPECT_EQ(h.state(), ConnState::CONNECTED);
  ASSERT_EQ(sock().sent_types(), (std::vector<std::string>{"auth"}));
  const json auth = sock().last_sent();
  EXPECT_EQ(auth["protocol"], 1);
  EXPECT_EQ(auth["app_version"], 37);
  EXPECT_EQ(auth["channel"], "site");
  EXPECT_EQ(auth["token"], "tok-1");
  EXPECT_EQ(auth["hero_level"], 3);
  EXPECT_EQ(h.queued_frames(), 2u);
  deliver(json{{"type", "auth_ok"}, {"profile", {{"display_name", ""}, {"friend_code", nullptr}, {"id", 7}}}});
  EXPECT_EQ(sock().sent_types(), (std::vector<std::string>{"auth", "emote", "turn_swap"}));
  // The empty name and the null friend code are left out of the stored profile, so just the id
  // remains.
  EXPECT_EQ(h.user_profile(), (json{{"id", 7}}));
  EXPECT_EQ(h.queued_frames(), 0u);
}

TEST_F(OnlineHub, the_token_travels_only_to_the_loopback_base_or_over_tls) {
  // The real server is wss: the token goes with auth. A plain ws address that is not the checked
  // loopback base never gets it (none can be made here without a test base, so the check is direct).
  OnlinePvP& h = start("secret", false);
  h.update(0.016);
  EXPECT_EQ(sock().url, std::string(ServerConfig::WS_PVP_URL));
  sock().open();
  h.update(0.016);
  EXPECT_EQ(sock().last_sent()["token"], "secret");
  h.http_request("GET", "/api/friends", std::nullopt, nullptr);
  ASSERT_EQ(http.requests.size(), 2u);  // the configuration check, then this
  const auto& headers = http.requests[1].request.headers;
  EXPECT_TRUE(std::any_of(headers.begin(), headers.end(),
                          [](const eng::HttpHeader& hd) { return hd.name == "Authorization" && hd.value == "Bearer secret"; }));
  const auto& config_headers = http.requests[0].request.headers;
  // The configuration check goes out without the token, even for a signed-in player.
  EXPECT_TRUE(std::none_of(config_headers.begin(), config_headers.end(),
                           [](const eng::HttpHeader& hd) { return hd.name == "Authorization"; }));
}

TEST_F(OnlineHub, find_without_a_socket_shows_searching_at_once_and_sends_after_auth) {
  OnlinePvP& h = start("");
  h.update(0.016);
  EXPECT_TRUE(sockets.empty());  // signed out: nothing connects by itself
  h.find_random_match();
  // The state changes before anything is sent, so the player sees the search while the socket is
  // still opening.
  EXPECT_EQ(h.state(), ConnState::MATCHMAKING);
  ASSERT_EQ(sockets.size(), 1u);
  sock().open();
  h.update(0.016);
  EXPECT_EQ(h.state(), ConnState::MATCHMAKING);  // auth goes out although the state is not CONNECTING
  EXPECT_EQ(sock().sent_types(), (std::vector<std::string>{"auth"}));
  // A guest still sends the token field, as empty text, and goes through the same auth exchange.
  EXPECT_EQ(sock().last_sent()["token"], "");
  deliver(json{{"type", "auth_ok"}});
  // The answer to auth sets CONNECTED even though find_match has just gone out; the search shows
  // again once queue_joined confirms it.
  EXPECT_EQ(h.state(), ConnState::CONNECTED);
  EXPECT_EQ(sock().sent_types(), (std::vector<std::string>{"auth", "find_match"}));
  EXPECT_EQ(sock().last_sent()["trophies"], 120);
  deliver(json{{"type", "queue_joined"}});
  EXPECT_EQ(h.state(), ConnState::MATCHMAKING);
}

TEST_F(OnlineHub, a_socket_closed_mid_duel_keeps_the_match_and_reconnects_after_six_seconds) {
  OnlinePvP& h = start();
  h.update(0.016);
  open_and_auth();
  deliver(json{{"type", "room_created"}, {"room_code", "AB12"}});
  EXPECT_EQ(h.active_room_code(), "AB12");
  deliver(json{{"type", "match_found"}, {"board_seed", 42}, {"opponent", {{"uid", 9}}}});
  EXPECT_EQ(h.state(), ConnState::IN_MATCH);
  // The room code has served its purpose once the match is found, so it is cleared.
  EXPECT_EQ(h.active_room_code(), "");
  ASSERT_EQ(host.started.size(), 1u);
  EXPECT_EQ(host.started[0]["board_seed"], 42);
  sock().drop();
  h.update(0.016);
  EXPECT_EQ(h.state(), ConnState::DISCONNECTED);
  EXPECT_FALSE(h.has_socket());
  // Losing the socket changes the state but not the match data, which the duel needs after a
  // reconnect.
  EXPECT_EQ(h.current_match()["board_seed"], 42);
  h.send_pass();  // waits in the queue; a closed socket is replaced on the send
  ASSERT_EQ(sockets.size(), 2u);
  // The replacement drops before it ever opens. The pass must survive this second loss as well and
  // go out on the third socket.
  sockets.back()->drop();
  h.update(0.016);
  EXPECT_EQ(h.state(), ConnState::DISCONNECTED);
  // Five seconds pass without a new socket, and the sixth one-second step reaches the retry delay.
  // The short 0.016 frame before the loop is too small to shift this.
  for (int i = 0; i < 5; ++i) h.update(1.0);
  EXPECT_EQ(sockets.size(), 2u);
  h.update(1.0);
  ASSERT_EQ(sockets.size(), 3u);
  EXPECT_EQ(h.state(), ConnState::CONNECTING);
  open_and_auth();
  EXPECT_EQ(sock().sent_types(), (std::vector<std::string>{"auth", "turn_pass"}));
}

TEST_F(OnlineHub, pings_go_every_fifteen_seconds_on_the_open_socket_only) {
  OnlinePvP& h = start();
  h.update(0.016);
  // If these twenty seconds counted, a ping would be due as soon as the socket opened.
  h.update(20.0);  // still opening: no ping, the timer does not run
  sock().open();
  // A step of zero length lets the hub see the open socket without moving the ping timer, so the
  // count below starts from nothing.
  h.update(0.0);
  // Fourteen seconds give no ping and the fifteenth does. The next takes another full fifteen, so
  // the timer starts over after each ping.
  for (int i = 0; i < 14; ++i) h.update(1.0);
  EXPECT_EQ(sock().sent_types(), (std::vector<std::string>{"auth"}));
  h.update(1.0);
  EXPECT_EQ(sock().sent_types(), (std::vector<std::string>{"auth", "ping"}));
  for (int i = 0; i < 15; ++i) h.update(1.0);
  EXPECT_EQ(sock().sent_types(), (std::vector<std::string>{"auth", "ping", "ping"}));
}

TEST_F(OnlineHub, a_socket_that_cannot_start_reports_and_retries_with_a_token) {
  fail_next_connect = true;
  OnlinePvP& h = start();
  h.update(0.016);
  EXPECT_EQ(h.state(), ConnState::DISCONNECTED);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "WebSocket connect error: 1");
  fail_next_connect = false;
  // A single long step is enough to reach the retry delay. The failed attempt already left one
  // state in the list, so the retry makes two.
  h.update(6.0);
  EXPECT_EQ(sockets.size(), 2u);
  EXPECT_EQ(h.state(), ConnState::CONNECTING);
}

TEST_F(OnlineHub, malformed_and_mistyped_frames_change_nothing) {
  OnlinePvP& h = start();
  h.update(0.016);
  open_and_auth();
  std::vector<json> moves;
  h.opponent_move.connect([&](const json& m) { moves.push_back(m); });
  // The samples cover valid JSON that is not an object, text that does not parse, missing or
  // mistyped fields, an unknown type and a very long run of open braces.
  const std::vector<std::string> junk = {
      "[1,2,3]", "not json", "{\"no_type\":1}", "{\"type\":5}", "{\"type\":\"room_created\",\"room_code\":[1]}",
      "{\"type\":\"unknown_frame\"}", std::string(70000, '{'), "\"text\"", "null",
  };
  for (const std::string& text : junk) {
    // The trace is cut to 40 characters, or the 70000-character sample would flood a failure
    // message.
    SCOPED_TRACE(text.substr(0, 40));
    sock().deliver(text);
    h.update(0.016);
  }
  EXPECT_EQ(h.active_room_code(), "");  // the mistyped code reads as empty
  // The room_created frame with a mistyped code is still obeyed: it moves the hub to IN_ROOM, and
  // only the code is treated as absent.
  EXPECT_EQ(h.state(), ConnState::IN_ROOM);
  EXPECT_TRUE(moves.empty());
  // A match result whose "won" is not a boolean reads as a loss, never as a win.
  std::vector<json> ends;
  h.match_ended.connect([&](const json& r) { ends.push_back(r); });
  deliver(json{{"type", "match_result"}, {"won", "yes"}});
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0]["won"], false);
}

TEST_F(OnlineHub, invites_keep_one_per_sender_and_room_and_errors_read_by_code) {
  OnlinePvP& h = start();
  h.update(0.016);
  open_and_auth();
  // R2 replaces R1 because both come from sender 5. R3 replaces r3 because the room is the same
  // apart from case, although the senders differ. Two of the four invites remain, the newest
  // first.
  deliver(json{{"type", "battle_invite"}, {"room_code", "R1"}, {"from_id", 5}, {"from_name", "Ann"}});
  deliver(json{{"type", "battle_invite"}, {"room_code", "R2"}, {"from_id", 5}});
  deliver(json{{"type", "battle_invite"}, {"room_code", "r3"}, {"from_id", "6"}});
  deliver(json{{"type", "battle_invite"}, {"room_code", "R3"}, {"from_id", "8"}, {"from_trophies", 2.5}});
  const json invites = h.get_battle_invites();
  ASSERT_EQ(invites.size(), 2u);
  // Missing name and hero get default values, and 2.5 trophies, not being a whole number, reads as
  // 0.
  EXPECT_EQ(invites[0], (json{{"room_code", "R3"}, {"from_id", "8"}, {"from_name", "Friend"}, {"from_hero", "ray"},
                              {"from_trophies", 0}}));
  EXPECT_EQ(invites[1]["room_code"], "R2");
  EXPECT_EQ(invites[1]["from_id"], "5");
  // The refused room is matched without regard to case, so "r2" removes the R2 invite, and the
  // player is told that it has expired.
  deliver(json{{"type", "error"}, {"code", "room_unavailable"}, {"room_code", "r2"}});
  EXPECT_EQ(h.get_battle_invites().size(), 1u);
  deliver(json{{"type", "error"}, {"code", "not_your_turn"}});
  deliver(json{{"type", "error"}, {"code", "odd"}});
  deliver(json{{"type", "error"}, {"code", "odd"}, {"message", "Room is full"}});
  // Four error frames give three messages: not_your_turn is passed over in silence. An unknown
  // code shows the server's message if there is one and a general text if not.
  EXPECT_EQ(errors, (std::vector<std::string>{"Приглашение устарело, попросите друга пригласить снова",
                                              "Unknown server error", "Room is full"}));
}

TEST_F(OnlineHub, room_codes_are_sent_trimmed_in_capitals_and_blank_ones_not_at_all) {
  OnlinePvP& h = start();
  h.update(0.016);
  open_and_auth();
  h.join_friend_room("  ab3k ");
  EXPECT_EQ(sock().last_sent()["room_code"], "AB3K");
  const std::size_t sent = sock().sent.size();
  // A blank code is refused on the device: it adds an error, and the count of sent frames stays
  // the same.
  h.join_friend_room("   ");
  EXPECT_EQ(sock().sent.size(), sent);
  EXPECT_EQ(errors.back(), "Room code is empty");
}

TEST_F(OnlineHub, the_end_of_a_duel_is_sent_whatever_the_state) {
  OnlinePvP& h = start();
  h.update(0.016);
  open_and_auth();
  deliver(json{{"type", "match_found"}});
  deliver(json{{"type", "match_result"}, {"won", true}});
  EXPECT_EQ(h.state(), ConnState::CONNECTED);
  // The result has already returned the hub to CONNECTED, so sending must not depend on still
  // being IN_MATCH.
  h.send_match_over(true);
  EXPECT_EQ(sock().last_sent(), (json{{"type", "match_over"}, {"won", true}}));
  EXPECT_EQ(h.state(), ConnState::CONNECTED);
  // A forfeit while disconnected waits for the next socket, which it starts.
  sock().drop();
  h.update(0.016);
  h.forfeit_match();
  // The forfeit sets CONNECTED although the new socket has not opened yet. The auth must therefore
  // go out on opening whatever the state says, or the queued forfeit would never be released.
  EXPECT_EQ(h.state(), ConnState::CONNECTED);
  open_and_auth();
  EXPECT_EQ(sock().sent_types(), (std::vector<std::string>{"auth", "forfeit"}));
}

TEST_F(OnlineHub, a_match_found_during_a_change_of_scene_starts_when_the_change_ends) {
  OnlinePvP& h = start();
  h.update(0.016);
  open_and_auth();
  host.scene_change_running = true;
  deliver(json{{"type", "match_found"}, {"board_seed", 7}});
  EXPECT_TRUE(host.started.empty());
  EXPECT_TRUE(h.has_pending_match());
  // An update during the change of scene must keep the match pending, neither starting nor losing
  // it.
  h.update(0.016);
  EXPECT_TRUE(host.started.empty());
  host.scene_change_running = false;
  h.update(0.016);
  // The match starts exactly once, with the seed from the delayed frame, and is then no longer
  // pending.
  ASSERT_EQ(host.started.size(), 1u);
  EXPECT_EQ(host.started[0]["board_seed"], 7);
  EXPECT_FALSE(h.has_pending_match());
}

class DisabledHub : public OnlineHub {
 protected:
  DisabledHub() : OnlineHub("web,yandex_games") {}
};

TEST_F(DisabledHub, the_web_portal_build_stays_disabled_and_sends_nothing) {
  OnlinePvP& h = start("tok", false);
  // Ten seconds is longer than the six-second retry delay, so a hub that merely waited to
  // reconnect would show up here.
  for (int i = 0; i < 10; ++i) h.update(1.0);
  h.find_random_match();
  h.send_swap(0, 0, 1, 0);
  EXPECT_FALSE(h.send_pass());
  h.forfeit_match();
  EXPECT_FALSE(h.connect_to_server());
  bool called = false;
  h.http_request("GET", "/api/friends", std::nullopt, [&](int, const std::optional<json>&) { called = true; });
  EXPECT_EQ(h.state(), ConnState::DISABLED);
  EXPECT_TRUE(sockets.empty());
  EXPECT_TRUE(http.requests.empty());
  // The callback is not called at all here, so code that waits for an answer gets none from a
  // disabled hub.
  EXPECT_FALSE(called);
  // Just two messages come from all these calls; the others refuse without a word.
  EXPECT_EQ(errors, (std::vector<std::string>{"Online PvP soon", "Server is not enabled yet"}));
}

TEST_F(OnlineHub, junk_mid_duel_is_logged_and_dropped_and_the_next_move_still_arrives) {
  OnlinePvP& h = start();
  h.update(0.016);
  open_and_auth();
  deliver(json{{"type", "match_found"}, {"board_seed", 5}, {"opponent", {{"uid", 2}}}});
  ASSERT_EQ(h.state(), ConnState::IN_MATCH);
  std::vector<json> moves;
  h.opponent_move.connect([&](const json& m) { moves.push_back(m); });
  // None of the five is a JSON object. They include an empty text, a move cut off halfway, deep
  // nesting, and a valid move wrapped in an array, which must not count as a move.
  const std::string junk[] = {"", "{\"type\":\"turn_swap\",", std::string(1 << 18, '['), "[{\"type\":\"turn_pass\"}]", "17"};
  eng::LogCapture log;
  // All five are waiting before the single update, so that one call has to work through the whole
  // backlog and not stop at the first bad message.
  for (const std::string& text : junk) sock().deliver(text);
  h.update(0.016);
  // The count must equal the number of samples, one log entry for each dropped message.
  EXPECT_EQ(log.count("[OnlinePvP] a message that is not a JSON object is dropped"), std::size(junk));
  EXPECT_TRUE(moves.empty());
  EXPECT_TRUE(errors.empty());
  // The junk must not close the socket or end the duel: the next proper move still reaches the
  // listener, with state and match unchanged.
  deliver(json{{"type", "turn_swap"}, {"x", 1}, {"y", 2}, {"dx", 0}, {"dy", 1}});
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0]["y"], 2);
  EXPECT_EQ(h.state(), ConnState::IN_MATCH);
  EXPECT_EQ(h.current_match()["board_seed"], 5);
}

}  // namespace
}  // namespace vx
