/*
 * Checks the client side of a VK sign-in with PKCE: making the secrets, building the authorize
 * address, remembering the pending values and reading the callback. Random values are checked by
 * length, alphabet and difference, while the challenge is checked against a fixed pair. An address
 * is built first, and its pending verifier, state and redirect stay in the client until they are
 * cleared.
 */
#include "game/online/vk_auth_client.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using vx::VkAuthClient;

bool _all_in_charset(const std::string& s) {
  // An empty string passes as well, so callers check the length separately.
  return s.find_first_not_of(VkAuthClient::PKCE_CHARSET) == std::string::npos;
}

TEST(VkAuthClient, ChallengeMatchesTheStandardExample) {
  EXPECT_EQ(VkAuthClient::compute_code_challenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
            "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST(VkAuthClient, VerifierAndStateLengthsAndAlphabet) {
  struct Case {
    int asked;
    std::size_t length;
  };
  // Lengths are clamped to the 43 to 128 characters PKCE allows: 10 becomes 43 and 500 becomes
  // 128.
  for (const Case c : {Case{10, 43}, Case{43, 43}, Case{64, 64}, Case{128, 128}, Case{500, 128}}) {
    SCOPED_TRACE(c.asked);
    const std::string v = VkAuthClient::generate_code_verifier(c.asked);
    EXPECT_EQ(v.size(), c.length);
    EXPECT_TRUE(_all_in_charset(v));
  }
  EXPECT_EQ(VkAuthClient::generate_code_verifier().size(), 64u);
  const std::string a = VkAuthClient::generate_state();
  const std::string b = VkAuthClient::generate_state();
  EXPECT_EQ(a.size(), 43u);
  EXPECT_TRUE(_all_in_charset(a));
  EXPECT_NE(a, b);
  EXPECT_NE(VkAuthClient::generate_code_verifier(), VkAuthClient::generate_code_verifier());
}

TEST(VkAuthClient, AuthorizeAddressKeepsItsParametersAndPendingValues) {
  VkAuthClient client("http://127.0.0.1:9/authorize");
  const vx::AuthorizeRequest r = client.build_authorize_url("54321", "http://127.0.0.1:9/api/auth/vk/callback");
  // State and challenge are pasted in unescaped because their characters need no percent-encoding;
  // the redirect's colons and slashes do, and the space in the scope becomes %20, not a plus.
  EXPECT_EQ(r.url, "http://127.0.0.1:9/authorize?response_type=code&client_id=54321"
                   "&redirect_uri=http%3A%2F%2F127.0.0.1%3A9%2Fapi%2Fauth%2Fvk%2Fcallback&state=" + r.state +
                   "&code_challenge=" + r.code_challenge + "&code_challenge_method=S256&scope=vkid.personal_info%20friends");
  EXPECT_EQ(r.code_challenge, VkAuthClient::compute_code_challenge(r.code_verifier));
  EXPECT_EQ(client.pending_verifier(), r.code_verifier);
  EXPECT_EQ(client.pending_state(), r.state);
  EXPECT_EQ(client.pending_redirect_uri(), r.redirect_uri);
  EXPECT_TRUE(client.verify_state(r.state));
  EXPECT_FALSE(client.verify_state(""));
  EXPECT_FALSE(client.verify_state(r.state + "x"));
  client.clear_pending();
  EXPECT_TRUE(client.pending_verifier().empty());
  EXPECT_TRUE(client.verify_state("anything"));
}

TEST(VkAuthClient, PercentDecodingLeavesBrokenEscapes) {
  // Hex digits may be lower case; %zz is not hex and %4 is cut short, so both stay as written.
  EXPECT_EQ(VkAuthClient::percent_decode("a%20b%2fc%zz%4"), "a b/c%zz%4");
}

TEST(VkAuthClient, CallbackParserCases) {
  struct Case {
    const char* name;
    std::string input;
    nlohmann::json expected;
  };
  // The query wins over the fragment, the last duplicate wins (c2 over c1), an empty value is kept
  // and a name without an equals sign is dropped. JSON input keeps its extra fields and number
  // types. The last text is five characters over the limit and yields nothing.
  const Case cases[] = {
      {"empty", "   ", nlohmann::json::object()},
      {"query then fragment", " http://x/cb?code=abc&state=s%2B1#code=zzz ", {{"code", "abc"}, {"state", "s+1"}}},
      {"fragment only", "#code=frag&device_id=d1", {{"code", "frag"}, {"device_id", "d1"}}},
      {"bare query text", "code=c1&&state=&novalue&code=c2", {{"code", "c2"}, {"state", ""}}},
      {"json object", R"({"code":"j","state":"t","n":1})", {{"code", "j"}, {"state", "t"}, {"n", 1}}},
      {"json not an object", "{nope", nlohmann::json::object()},
      {"too long", "code=" + std::string(VkAuthClient::MAX_CALLBACK_TEXT, 'a'), nlohmann::json::object()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(VkAuthClient::parse_callback_url(c.input), c.expected);
  }
}

}  // namespace
