// The stand-in's friends and weekly board routes through the whole server: codes, requests, accept
// and remove with the push to the other side, presence, the board's order and the single claim.
#include "tools/game_server/core/friends_book.h"
#include "tools/game_server/core/game_server.h"

#include "tests/tools/game_server/core/hub_fixture.h"

namespace vxserver::test {
namespace {

// Gives the tests three known users and calls the routes as one of them by id. Tests may also
// change the friends book directly to skip steps they do not check.
class FriendsRoutesTest : public ::testing::Test {
protected:
  FriendsRoutesTest() : server(outbox, GameServerOptions{9, {}}) {
    // The tokens follow the ids, "t1" to "t3", which lets the helpers below sign in as a user from
    // the id alone.
    for (const auto& [id, name, code] : {std::tuple{1, "Ann", "VX-AAAA"}, {2, "Bob", "VX-BBBB"}, {3, "Cy", "VX-CCCC"}}) {
      ServerState::NewUser u;
      u.id = id;
      u.name = name;
      u.friend_code = code;
      u.token = "t" + std::to_string(id);
      EXPECT_TRUE(server.state().add_user(u).has_value());
    }
  }

  std::pair<int, Json> call(const std::string& method, const std::string& path, std::int64_t as,
                            const Json& body = nullptr) {
    HttpIn in;
    in.method = method;
    in.path = path;
    // An id of 0 sends no authorization header, which stands for a caller who is not signed in.
    if (as > 0) in.headers["authorization"] = "Bearer t" + std::to_string(as);
    if (!body.is_null()) in.body = body.dump();
    const HttpOut out = server.handle_http(in, 0.0);
    // Parsing does not throw here: a body that is not JSON becomes a discarded value, and the test
    // can still check the status.
    return {out.status, Json::parse(out.body, nullptr, false)};
  }
  // A signed-in duel socket of the user; its frames land in the outbox.
  ConnectionId connect(std::int64_t user) {
    const ConnectionId id = next++;
    server.ws_opened(id, 0.0);
    // These 77 trophies are what the friends list later shows for a user who has connected.
    server.ws_message(id, Json{{"type", "auth"}, {"token", "t" + std::to_string(user)}, {"trophies", 77}}.dump(), 0.0);
    // Drops the reply to the sign-in, so that later checks see just what came after it.
    outbox.sent[id].clear();
    return id;
  }
  // Counts the friends_changed frames since the last call, each true comparison adding 1, and then
  // clears the record. Two calls in a row therefore never count the same push twice.
  int pushes(ConnectionId id) {
    int n = 0;
    for (const std::string& text : outbox.sent[id]) n += Json::parse(text).value("type", "") == "friends_changed";
    outbox.sent[id].clear();
    return n;
  }

  // Declared before the server, which is given it on construction.
  RecordingOutbox outbox;
  GameServer server;
  ConnectionId next = 1;
};

// Ann tries codes that must each fail with their own status, and none may leave a request behind.
TEST_F(FriendsRoutesTest, a_code_is_refused_when_unknown_own_or_already_a_friend) {
  struct Case {
    const char* code;
    int status;
  };
  // Makes Cy a friend without going through the routes, so that his code answers 409.
  server.state().friends().befriend(1, 3);
  // Codes are trimmed and matched without regard to case before the checks: " vx-aaaa " is
  // recognised as Ann's own code and gives 400, where an unknown one would give 404.
  const Case cases[] = {{"VX-ZZZZ", 404}, {" vx-aaaa ", 400}, {"vx-cccc", 409}, {"", 404}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const auto [status, body] = call("POST", "/api/friends/add", 1, Json{{"friend_code", c.code}});
    EXPECT_EQ(status, c.status);
    EXPECT_TRUE(body.contains("error"));
  }
  EXPECT_EQ(call("POST", "/api/friends/add", 0, Json{{"friend_code", "VX-BBBB"}}).first, 401);
  // Bob's code was used by the caller without a token, and that attempt must not reach him.
  EXPECT_TRUE(server.state().friends().requests_to(2).empty());
}

TEST_F(FriendsRoutesTest, a_request_accepted_makes_friends_on_both_sides_and_each_change_is_pushed) {
  const ConnectionId bob = connect(2);
  const ConnectionId ann = connect(1);
  EXPECT_EQ(call("POST", "/api/friends/add", 1, Json{{"friend_code", "vx-bbbb"}}).first, 200);
  // The other side is told of the change; this also resets Bob's count for the check after the
  // removal.
  EXPECT_EQ(pushes(bob), 1);
  const auto [status, lists] = call("GET", "/api/friends", 2);
  ASSERT_EQ(status, 200);
  EXPECT_EQ(lists["friend_code"], "VX-BBBB");
  // Ids are strings in these replies, although the server's state keeps them as numbers.
  EXPECT_EQ(lists["incoming_requests"], Json::array({Json{{"id", "1"}, {"display_name", "Ann"}, {"friend_code", "VX-AAAA"}}}));
  EXPECT_EQ(lists["friends"], Json::array());

  // Nobody with id 9 has asked Bob, so there is nothing to accept, and the waiting request from
  // Ann stays.
  EXPECT_EQ(call("POST", "/api/friends/accept", 2, Json{{"friend_id", "9"}}).first, 404);
  const auto [accepted, after] = call("POST", "/api/friends/accept", 2, Json{{"friend_id", "1"}});
  EXPECT_EQ(accepted, 200);
  EXPECT_EQ(after["incoming_requests"], Json::array());
  ASSERT_EQ(after["friends"].size(), 1u);
  EXPECT_EQ(after["friends"][0], (Json{{"id", "1"}, {"friend_code", "VX-AAAA"}, {"display_name", "Ann"},
                                       {"trophies", 77}, {"online", true}, {"status", "accepted"}}));
  // One push since she connected: Bob's accept. Neither her own request nor his failed accept sent
  // her anything.
  EXPECT_EQ(pushes(ann), 1);
  // Cy is offline: listed with online false.
  server.state().friends().befriend(1, 3);
  const Json ann_friends = call("GET", "/api/friends", 1).second["friends"];
  ASSERT_EQ(ann_friends.size(), 2u);
  EXPECT_EQ(ann_friends[1]["online"], false);

  // The id is a number here and a string in the accept above; the routes read both forms.
  const auto [removed, left] = call("POST", "/api/friends/remove", 1, Json{{"friend_id", 2}});
  EXPECT_EQ(removed, 200);
  EXPECT_EQ(left["friends"].size(), 1u);
  // His own accept did not push to him, so the one frame is from Ann's removal.
  EXPECT_EQ(pushes(bob), 1);
  EXPECT_EQ(call("POST", "/api/friends/remove", 1, Json{{"friend_id", 2}}).first, 404);
}

// The second request meets the first one going the other way and completes it, so no accept call
// is needed and no request is left waiting for Ann.
TEST_F(FriendsRoutesTest, asking_someone_who_asked_first_makes_friends_at_once) {
  EXPECT_EQ(call("POST", "/api/friends/add", 1, Json{{"friend_code", "VX-BBBB"}}).first, 200);
  EXPECT_EQ(call("POST", "/api/friends/add", 2, Json{{"friend_code", "VX-AAAA"}}).first, 200);
  EXPECT_TRUE(server.state().friends().are_friends(1, 2));
  EXPECT_TRUE(server.state().friends().requests_to(1).empty());
}

TEST_F(FriendsRoutesTest, the_weekly_board_ranks_friends_by_wins_and_the_prize_is_claimed_once) {
  FriendsBook& book = server.state().friends();
  book.befriend(1, 2);
  book.befriend(1, 3);
  // Cy's wins are added first and equal Bob's, so Bob's first place below cannot come from the
  // order of adding.
  book.add_wins(3, 4);
  book.add_wins(2, 4);
  connect(2);
  const auto [status, board] = call("GET", "/api/leaderboard/weekly", 1);
  ASSERT_EQ(status, 200);
  const Json& e = board["entries"];
  ASSERT_EQ(e.size(), 3u);
  EXPECT_EQ(e[0], (Json{{"place", 1}, {"wins", 4}, {"me", false}, {"name", "Bob"}, {"online", true}}));
  EXPECT_EQ(e[1]["name"], "Cy");
  // The caller is on her own board even with no wins, and equal wins still take separate places:
  // 1, 2, then 3.
  EXPECT_EQ(e[2], (Json{{"place", 3}, {"wins", 0}, {"me", true}, {"name", "Ann"}, {"online", false}}));
  EXPECT_GT(board["ends_in_sec"].get<std::int64_t>(), 0);
  EXPECT_EQ(board["last_week"], Json::object());

  // Without a prize a claim is refused with 409, the same status as a second claim gets later.
  EXPECT_EQ(call("POST", "/api/leaderboard/claim", 1, Json::object()).first, 409);
  // The values are the chest, the place and whether it can still be claimed, as the reply below
  // shows.
  book.set_prize(1, WeeklyPrize{"rare", 2, true});
  EXPECT_EQ(call("GET", "/api/leaderboard/weekly", 1).second["last_week"],
            (Json{{"claimable", true}, {"chest", "rare"}, {"place", 2}}));
  EXPECT_EQ(call("POST", "/api/leaderboard/claim", 1, Json::object()), (std::pair<int, Json>{200, Json{{"ok", true}, {"chest", "rare"}}}));
  const auto [again, refused] = call("POST", "/api/leaderboard/claim", 1, Json::object());
  EXPECT_EQ(again, 409);
  EXPECT_EQ(refused["ok"], false);
  // A claimed prize stays listed under last week and just stops being claimable.
  EXPECT_EQ(call("GET", "/api/leaderboard/weekly", 1).second["last_week"]["claimable"], false);
  EXPECT_EQ(call("GET", "/api/leaderboard/weekly", 0).first, 401);
}

TEST(FriendsBookWeek, the_week_ends_on_monday_at_midnight_in_moscow) {
  // Monday 2024-01-01 00:00 MSK is 2023-12-31 21:00 UTC = 1704056400.
  constexpr std::int64_t MONDAY = 1704056400;
  struct Case {
    std::int64_t now;
    std::int64_t left;
  };
  // At midnight itself a whole new week of 604800 seconds is left, not 0; one second earlier, 1 is
  // left. The last case is 1 day, 1 hour, 1 minute and 1 second before: 86400 + 3600 + 60 + 1 =
  // 90061.
  const Case cases[] = {{MONDAY, 7 * 86400}, {MONDAY - 1, 1}, {MONDAY + 1, 7 * 86400 - 1}, {MONDAY - 90061, 90061}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    EXPECT_EQ(seconds_to_week_end(c.now), c.left);
  }
}

}  // namespace
}  // namespace vxserver::test
