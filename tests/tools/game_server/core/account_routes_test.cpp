/*
 * Signs players in and stores their saves by calling the game server's HTTP handler directly, with
 * no network between. Three ways in are covered: trading a code and its verifier for a token, the
 * browser flow in which the server makes that trade itself, and a plugin's own token. Each test
 * starts with a new server, so codes, states and accounts do not carry over, while the steps
 * inside a test build on each other and must keep their order. Results are read from the HTTP
 * replies and, where a reply does not show enough, from the server's state or its test API.
 */
#include "tools/game_server/core/game_server.h"

#include "tests/tools/game_server/core/hub_fixture.h"

namespace vxserver::test {
namespace {

// CHALLENGE is the S256 transform of VERIFIER: the base64url form of its SHA-256 hash, without
// padding. The successful exchanges below depend on this, so the two must be changed together.
constexpr const char* VERIFIER = "dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk";
constexpr const char* CHALLENGE = "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM";
constexpr const char* REDIRECT = "http://127.0.0.1:8/api/auth/vk/callback";

// Holds a server and the helpers that play its client. Requests go in at time 0.0, so nothing here
// depends on the clock passed to the handler.
class AccountRoutesTest : public ::testing::Test {
protected:
  AccountRoutesTest() : server(outbox, GameServerOptions{9, {}}) {}

  // A null body sends no body at all, and an empty token sends no authorization header. That is
  // how the tests make a request from someone who is not signed in.
  HttpOut call(const std::string& method, const std::string& path, const Json& body = nullptr,
               std::map<std::string, std::string> query = {}, const std::string& token = "") {
    HttpIn in;
    in.method = method;
    in.path = path;
    in.query = std::move(query);
    if (!token.empty()) in.headers["authorization"] = "Bearer " + token;
    if (!body.is_null()) in.body = body.dump();
    return server.handle_http(in, 0.0);
  }

  // The fake authorize step for a state; the code it redirects with (empty when refused).
  std::string authorize(const std::string& state, const std::string& challenge = CHALLENGE,
                        const std::string& redirect = REDIRECT) {
    // The user id is fixed at 77, so each code from this helper belongs to the same VK account,
    // whatever its state.
    const HttpOut out = call("GET", "/vkid/authorize", nullptr,
                             {{"response_type", "code"}, {"client_id", "1"}, {"redirect_uri", redirect}, {"state", state},
                              {"code_challenge", challenge}, {"code_challenge_method", "S256"}, {"vk_user_id", "77"}});
    if (out.status != 302) return {};
    EXPECT_EQ(out.location, out.body);
    EXPECT_EQ(out.location.rfind(std::string(REDIRECT) + "?code=", 0), 0u) << out.location;
    // The code runs from after "code=" up to the next '&': "callback?code=abc&state=s1" gives
    // "abc". Without an '&' the rest of the text is taken, as substr cuts an overlong count.
    const std::size_t start = out.location.find("code=") + 5;
    return out.location.substr(start, out.location.find('&', start) - start);
  }

  // The status comes back through the pointer so that the caller can check the reply body and the
  // status of one exchange. A body that is not JSON throws and fails the test.
  Json exchange(const std::string& code, const std::string& verifier, const std::string& state, int* status) {
    const HttpOut out = call("POST", "/api/auth/vk",
                             Json{{"grant_type", "authorization_code"}, {"code", code}, {"code_verifier", verifier},
                                  {"device_id", "d"}, {"redirect_uri", REDIRECT}, {"state", state}});
    *status = out.status;
    return Json::parse(out.body);
  }

  // Must stay above the server: members are built in this order, and the server is given the
  // outbox when it is built.
  RecordingOutbox outbox;
  GameServer server;
};

TEST_F(AccountRoutesTest, the_code_exchange_checks_the_verifier_and_uses_each_code_once) {
  int status = 0;
  const std::string code = authorize("s1");
  ASSERT_FALSE(code.empty());
  // One extra character gives the verifier another hash, so it no longer fits the challenge the
  // code was issued for.
  EXPECT_EQ(exchange(code, VERIFIER + std::string("x"), "s1", &status)["error"], "VK ID code refused");
  EXPECT_EQ(status, 401);
  // A refused exchange used the code up.
  exchange(code, VERIFIER, "s1", &status);
  EXPECT_EQ(status, 401);

  const std::string second = authorize("s2");
  const Json ok = exchange(second, VERIFIER, "s2", &status);
  ASSERT_EQ(status, 200);
  EXPECT_EQ(ok["user"]["vk_id"], "77");
  // The token must already be known to the server, not just be present in the reply.
  EXPECT_NE(server.state().user_by_token(ok["token"].get<std::string>()), nullptr);
  exchange(second, VERIFIER, "s2", &status);
  EXPECT_EQ(status, 401);

  // Wrong state, a state used already, another machine's redirect and a plain challenge are refused.
  const std::string third = authorize("s3");
  // The code and verifier are good here; the state alone differs from the one the code was issued
  // for.
  exchange(third, VERIFIER, "other", &status);
  EXPECT_EQ(status, 401);
  EXPECT_TRUE(authorize("s3").empty());
  EXPECT_TRUE(authorize("s4", CHALLENGE, "http://example.com/cb").empty());
  // This challenge has 46 characters, while an S256 one has 43, the length of 32 hash bytes in
  // base64url without padding.
  EXPECT_TRUE(authorize("s5", VERIFIER + std::string("abc")).empty());
  // The same VK account signs in to the same server account.
  const Json again = exchange(authorize("s6"), VERIFIER, "s6", &status);
  // Both sign-ins come from VK user 77, so the second must find the account the first one made.
  EXPECT_EQ(again["user"]["id"], ok["user"]["id"]);
}

// The client registers its state and verifier, then polls while the browser goes through authorize
// and the callback. The callback brings a code and a state but no verifier, so the server has to
// use the one it was given at the start.
TEST_F(AccountRoutesTest, the_browser_road_polls_pending_then_gives_the_token_once) {
  EXPECT_EQ(call("POST", "/api/auth/vk/start", Json{{"state", "st"}, {"code_verifier", VERIFIER}}).status, 200);
  // A state can be started once; a repeat is refused even with the same verifier.
  EXPECT_EQ(call("POST", "/api/auth/vk/start", Json{{"state", "st"}, {"code_verifier", VERIFIER}}).status, 400);
  const HttpOut pending = call("GET", "/api/auth/vk/poll", nullptr, {{"state", "st"}});
  EXPECT_EQ(pending.status, 202);
  EXPECT_EQ(Json::parse(pending.body)["status"], "pending");

  // A state the server never started, or a code of another state, completes nothing.
  const std::string code = authorize("st");
  // The refusal must not use the code up, because the same code completes the sign-in below.
  EXPECT_EQ(call("GET", "/api/auth/vk/callback", nullptr, {{"code", code}, {"state", "never"}}).status, 400);
  const std::string stray = authorize("stray");
  EXPECT_EQ(call("GET", "/api/auth/vk/callback", nullptr, {{"code", stray}, {"state", "st"}}).status, 400);
  // The two failed callbacks leave the sign-in pending, so the right one can still finish it.
  EXPECT_EQ(call("GET", "/api/auth/vk/poll", nullptr, {{"state", "st"}}).status, 202);

  const HttpOut page = call("GET", "/api/auth/vk/callback", nullptr, {{"code", code}, {"state", "st"}});
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.content_type.rfind("text/plain", 0), 0u);
  const HttpOut done = call("GET", "/api/auth/vk/poll", nullptr, {{"state", "st"}});
  ASSERT_EQ(done.status, 200);
  const Json reply = Json::parse(done.body);
  EXPECT_EQ(reply["status"], "ok");
  EXPECT_FALSE(reply["token"].get<std::string>().empty());
  // Handing out the token ends the state: a second poll finds nothing, and the callback cannot be
  // repeated either.
  EXPECT_EQ(call("GET", "/api/auth/vk/poll", nullptr, {{"state", "st"}}).status, 404);
  EXPECT_EQ(call("GET", "/api/auth/vk/callback", nullptr, {{"code", code}, {"state", "st"}}).status, 400);

  // Nothing secret reaches the log.
  const std::string log = call("GET", "/test/log").body;
  // The log is read after the whole flow, when the verifier has passed in a body, the code in a
  // query and the token in a reply.
  for (const std::string& secret : {std::string(VERIFIER), code, reply["token"].get<std::string>()})
    EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_F(AccountRoutesTest, a_plugin_token_signs_in_once) {
  const std::string vk_token = Json::parse(call("POST", "/test/vk_token", Json{{"vk_user_id", "5"}, {"name", "Ира"}}).body)["vk_token"];
  const HttpOut ok = call("POST", "/api/auth/vk", Json{{"vk_token", vk_token}});
  ASSERT_EQ(ok.status, 200);
  EXPECT_EQ(Json::parse(ok.body)["user"]["display_name"], "Ира");
  EXPECT_EQ(call("POST", "/api/auth/vk", Json{{"vk_token", vk_token}}).status, 401);
}

// A write must name the revision it was based on, so that one device cannot silently overwrite
// another's newer save. A forced write skips that comparison.
TEST_F(AccountRoutesTest, saves_are_revisioned_and_a_stale_base_answers_409) {
  const std::string token = Json::parse(call("POST", "/test/users", Json{{"name", "A"}}).body)["token"];
  const Json empty = Json::parse(call("GET", "/api/save/v2", nullptr, {}, token).body);
  // An account that has never saved is at revision 0 and its reply has no save field, so the first
  // write uses base 0.
  EXPECT_EQ(empty["rev"], 0);
  EXPECT_FALSE(empty.contains("save"));
  EXPECT_EQ(call("GET", "/api/save/v2").status, 401);

  auto put = [&](const Json& save, int base, bool force) {
    return call("POST", "/api/save/v2", Json{{"save", save}, {"base_rev", base}, {"force", force}}, {}, token);
  };
  EXPECT_EQ(Json::parse(put({{"gold", 1}}, 0, false).body)["rev"], 1);
  EXPECT_EQ(Json::parse(put({{"gold", 2}}, 1, false).body)["rev"], 2);
  // Revision 2 is current, so base 1 is stale. The reply carries the stored save and its revision,
  // which lets a client settle the conflict without another request.
  const HttpOut stale = put({{"gold", 3}}, 1, false);
  EXPECT_EQ(stale.status, 409);
  EXPECT_EQ(Json::parse(stale.body)["save"], (Json{{"gold", 2}}));
  EXPECT_EQ(Json::parse(stale.body)["rev"], 2);
  // The base is as stale as before, but force stores the save as revision 3.
  EXPECT_EQ(Json::parse(put({{"gold", 4}}, 1, true).body)["rev"], 3);
  // The body is still sent here, as an object whose save is null; that is refused even though base
  // 3 is current.
  EXPECT_EQ(put(nullptr, 3, false).status, 400);

  // The id has to be read while the account exists, since the token finds nobody after the
  // deletion.
  const std::int64_t uid = server.state().user_by_token(token)->id;
  const Json revisions = Json::parse(call("GET", "/test/saves", nullptr, {{"user_id", std::to_string(uid)}}).body)["revisions"];
  // Three writes were accepted and two refused; the refused ones leave no revision behind.
  ASSERT_EQ(revisions.size(), 3u);
  EXPECT_EQ(revisions[1]["save"], (Json{{"gold", 2}}));
  EXPECT_EQ(Json::parse(call("GET", "/api/save/v2", nullptr, {}, token).body)["updated_at"].get<std::string>().size(), 20u);

  // Deleting the account takes its saves and its token along.
  EXPECT_EQ(call("DELETE", "/api/account").status, 401);
  EXPECT_EQ(call("DELETE", "/api/account", nullptr, {}, token).status, 200);
  EXPECT_EQ(call("GET", "/api/save/v2", nullptr, {}, token).status, 401);
  const Json after = Json::parse(call("GET", "/test/saves", nullptr, {{"user_id", std::to_string(uid)}}).body);
  EXPECT_TRUE(after["revisions"].empty());
  EXPECT_FALSE(after["user_exists"]);
}

}  // namespace
}  // namespace vxserver::test
