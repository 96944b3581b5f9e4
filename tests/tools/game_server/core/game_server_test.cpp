/*
 * Checks the server's shared parts: bearer tokens, the config reply, the test API that steers the
 * server, the request log and the command line. Most tests first set something up through a /test/
 * path and then look at its effect on an ordinary route, a socket or the state. HTTP calls and
 * socket frames go to one server object, which is why the log can show both in a single sequence.
 * The command line test stands apart and needs no server.
 */
#include "tools/game_server/core/game_server.h"

#include "tests/tools/game_server/core/hub_fixture.h"
#include "tools/game_server/core/server_options.h"

namespace vxserver::test {
namespace {

// Sends requests straight to the handler at time 0.0. The outbox comes before the server because
// the server is built with it and reports sent frames and closed sockets there.
class GameServerTest : public ::testing::Test {
protected:
  GameServerTest() : server(outbox, GameServerOptions{9, {}}) {}

  // Headers come before the query in the arguments, so a call with just a query passes {} for the
  // headers. A null body means none is sent.
  HttpOut call(const std::string& method, const std::string& path, const Json& body = nullptr,
               std::map<std::string, std::string> headers = {}, std::map<std::string, std::string> query = {}) {
    HttpIn in;
    in.method = method;
    in.path = path;
    in.query = std::move(query);
    in.headers = std::move(headers);
    if (!body.is_null()) in.body = body.dump();
    return server.handle_http(in, 0.0);
  }

  Json reply(const HttpOut& out) { return Json::parse(out.body); }

  RecordingOutbox outbox;
  GameServer server;
};

TEST_F(GameServerTest, users_made_by_the_test_api_are_known_by_their_bearer_token) {
  const Json made = reply(call("POST", "/test/users", Json{{"name", "Олег"}, {"friend_code", "VX-7777"}}));
  const std::string token = made["token"];
  EXPECT_FALSE(token.empty());
  EXPECT_EQ(made["user"]["friend_code"], "VX-7777");
  const UserRecord* user = server.state().bearer_user({{"authorization", "Bearer " + token}});
  ASSERT_NE(user, nullptr);
  EXPECT_EQ(user->name, "Олег");
  EXPECT_EQ(server.state().bearer_user({{"authorization", "Bearer wrong"}}), nullptr);
  // The bare token without the "Bearer " prefix is not accepted.
  EXPECT_EQ(server.state().bearer_user({{"authorization", token}}), nullptr);

  // A taken id or token is refused.
  EXPECT_EQ(call("POST", "/test/users", Json{{"token", token}}).status, 409);
  // The token clash and the id clash are tried separately, and neither may add a user, as the
  // count of 1 below confirms.
  EXPECT_EQ(call("POST", "/test/users", Json{{"id", made["user"]["id"]}}).status, 409);
  EXPECT_EQ(reply(call("GET", "/test/users"))["users"].size(), 1u);
  // The list of users must not reveal their tokens.
  EXPECT_EQ(reply(call("GET", "/test/users")).dump().find(token), std::string::npos);
}

TEST_F(GameServerTest, the_config_reply_follows_the_test_api_per_channel) {
  const Json standard = reply(call("GET", "/api/config", nullptr, {}, {{"channel", "site"}}));
  EXPECT_EQ(standard["latest_version_code"], 37);
  EXPECT_EQ(standard["min_app_version_code"], 0);

  // With no channel named, the values apply to channels without settings of their own, such as web
  // below.
  call("POST", "/test/config", Json{{"config", {{"min_app_version_code", 30}, {"latest_version_code", 40}}}});
  call("POST", "/test/config", Json{{"channel", "rustore"}, {"config", {{"min_app_version_code", 38}}}});
  EXPECT_EQ(reply(call("GET", "/api/config", nullptr, {}, {{"channel", "web"}}))["latest_version_code"], 40);
  // The channel's own minimum of 38 wins over the general 30 set just before.
  EXPECT_EQ(reply(call("GET", "/api/config", nullptr, {}, {{"channel", "rustore"}}))["min_app_version_code"], 38);
  // A channel without a config object is an error, not a request to clear its settings.
  EXPECT_EQ(call("POST", "/test/config", Json{{"channel", "web"}}).status, 400);
}

TEST_F(GameServerTest, a_failure_rule_answers_the_next_requests_to_its_path_then_lets_them_through) {
  // A count of 2 covers exactly the next two requests; the third reaches the real route again.
  call("POST", "/test/fail", Json{{"path", "/api/config"}, {"status", 503}, {"count", 2}});
  EXPECT_EQ(call("GET", "/api/config").status, 503);
  EXPECT_EQ(call("GET", "/api/config").status, 503);
  EXPECT_EQ(call("GET", "/api/config").status, 200);

  // Status 0 means no answer at all: the reply is marked to be dropped, and the delay is handed to
  // the caller in the result instead of being waited out here.
  call("POST", "/test/fail", Json{{"path", "/api/config"}, {"status", 0}, {"delay_seconds", 2.5}});
  const HttpOut silent = call("GET", "/api/config");
  EXPECT_TRUE(silent.drop);
  EXPECT_DOUBLE_EQ(silent.delay_seconds, 2.5);
  // The test API itself is never failed.
  call("POST", "/test/fail", Json{{"path", "/test/state"}, {"status", 500}});
  // The rule set above for this path is ignored, so a test cannot lock itself out of the controls.
  EXPECT_EQ(call("GET", "/test/state").status, 200);
}

TEST_F(GameServerTest, unknown_paths_and_methods_answer_404_and_405) {
  EXPECT_EQ(call("GET", "/api/nothing").status, 404);
  // The path exists but not with this method, which is told apart from an unknown path.
  EXPECT_EQ(call("DELETE", "/api/config").status, 405);
}

TEST_F(GameServerTest, the_log_keeps_every_request_and_frame_without_a_token) {
  const Json made = reply(call("POST", "/test/users", Json{{"name", "A"}, {"token", "secret-one"}}));
  call("GET", "/api/config", nullptr, {{"authorization", "Bearer secret-one"}});
  server.ws_opened(1, 0.0);
  server.ws_message(1, Json{{"type", "auth"}, {"token", "secret-one"}}.dump(), 0.0);
  server.ws_message(1, Json{{"type", "emote"}, {"emote_id", "Ура"}}.dump(), 0.0);
  const Json log = reply(call("GET", "/test/log"));
  const std::string text = log.dump();
  EXPECT_EQ(text.find("secret-one"), std::string::npos);
  std::vector<std::string> kinds;
  for (const Json& e : log["entries"]) kinds.push_back(e["kind"]);
  // The two http entries are the user's creation and the config request. The ws_out is the reply
  // to the sign-in; the emote gets none, as there is no match to relay it in.
  EXPECT_EQ(kinds, (std::vector<std::string>{"http", "http", "ws_open", "ws_in", "ws_out", "ws_in"}));
  EXPECT_EQ(log["entries"][1]["user"], made["user"]["id"]);
  EXPECT_EQ(log["entries"][1]["auth_scheme"], "Bearer");
  // The token is masked but its field stays, so the log still shows that one was sent.
  EXPECT_EQ(log["entries"][3]["frame"]["token"], "***");
  EXPECT_EQ(log["entries"][5]["frame"]["emote_id"], "Ура");

  const std::int64_t last = log["entries"][5]["seq"];
  // "since" leaves out the entry with that number. The result is empty also because the earlier
  // read of the log was not itself recorded.
  EXPECT_TRUE(reply(call("GET", "/test/log", nullptr, {}, {{"since", std::to_string(last)}}))["entries"].empty());
}

TEST_F(GameServerTest, reset_forgets_users_and_closes_sockets) {
  call("POST", "/test/users", Json{{"name", "A"}, {"token", "t"}});
  server.ws_opened(5, 0.0);
  call("POST", "/test/reset");
  // The socket never signed in, and reset closes it all the same.
  EXPECT_TRUE(outbox.closed.count(5));
  EXPECT_EQ(server.state().user_by_token("t"), nullptr);
  EXPECT_TRUE(reply(call("GET", "/test/state"))["sockets"].empty());
}

TEST_F(GameServerTest, a_blob_has_the_asked_size_within_its_cap) {
  EXPECT_EQ(call("GET", "/test/blob", nullptr, {}, {{"bytes", "1000"}}).body.size(), 1000u);
  // A size too large for 32 bits is cut to the cap of 8 MiB, 8388608 bytes, and not refused.
  EXPECT_EQ(call("GET", "/test/blob", nullptr, {}, {{"bytes", "99999999999"}}).body.size(), 8u * 1024 * 1024);
}

TEST(ServerOptions, the_command_line_is_read_strictly) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
  };
  // Refused are a certificate without its key, a port one past 65535, a number with trailing text,
  // a time limit that is zero or infinite, a zero seed, a negative grace, an option without its
  // value and an unknown option. An empty command line is fine, as the defaults fill it.
  const Case cases[] = {
      {{}, true},
      {{"--port", "8080", "--time-limit", "30", "--seed", "5", "--grace", "2.5"}, true},
      {{"--tls-cert", "c.pem", "--tls-key", "k.pem"}, true},
      {{"--tls-cert", "c.pem"}, false},
      {{"--port", "65536"}, false},
      {{"--port", "80x"}, false},
      {{"--time-limit", "0"}, false},
      {{"--time-limit", "inf"}, false},
      {{"--seed", "0"}, false},
      {{"--grace", "-1"}, false},
      {{"--port"}, false},
      {{"--bind", "0.0.0.0"}, false},
  };
  for (const Case& c : cases) {
    std::string shown;
    // The joined arguments name the failing case in the test output.
    for (const auto& a : c.args) shown += a + " ";
    SCOPED_TRACE(shown);
    EXPECT_EQ(parse_server_options(c.args).ok(), c.ok);
  }
  const ServerOptions o = parse_server_options({"--port", "8080", "--grace", "2.5"}).options;
  EXPECT_EQ(o.port, 8080);
  // The grace given on the command line must end up in the options of the duel hub inside the
  // server's.
  EXPECT_DOUBLE_EQ(o.server.hub.grace_seconds, 2.5);
}

}  // namespace
}  // namespace vxserver::test
