/*
 * Runs is_web_url over a table of addresses, then checks that open_url returns false for addresses
 * of the refused kinds.
 */
#include "engine/sys/open_url.h"

#include <gtest/gtest.h>

#include <string>

namespace eng {
namespace {

TEST(OpenUrl, accepts_plain_web_addresses_only) {
  struct Case {
    const char* name;
    std::string url;
    bool ok;
  };
  // The three accepted rows come first; each later row is refused for the reason in its name. Some
  // rows sit right at a limit: port 65536 is one above the largest port, and "%zz" has the shape
  // of an escape without hex digits, while "%20" above passes.
  const Case cases[] = {
      {"https page", "https://example.com/privacy.html", true},
      {"http with port and query", "http://127.0.0.1:8080/api?x=1&y=%20#top", true},
      {"host only", "https://store.example.org", true},
      {"javascript", "javascript:alert(1)", false},
      {"file", "file:///etc/passwd", false},
      {"data", "data:text/html,hi", false},
      {"capital scheme", "HTTPS://example.com", false},
      {"no host", "https:///path", false},
      {"user part hides the host", "https://good.example@evil.example/", false},
      {"blank inside", "https://example.com/a b", false},
      {"quote", "https://example.com/\"", false},
      {"newline", "https://example.com/\n", false},
      {"shell characters", "https://example.com/`id`", false},
      {"backslash host trick", "https://evil.example\\good.example", false},
      {"leading hyphen label", "https://-x.example.com/", false},
      {"empty label", "https://a..example/", false},
      {"underscore host", "https://a_b.example/", false},
      {"port zero", "https://example.com:0/", false},
      {"port too large", "https://example.com:65536/", false},
      {"port not a number", "https://example.com:8a/", false},
      {"empty port", "https://example.com:/", false},
      {"bad escape", "https://example.com/%zz", false},
      {"non-ascii", "https://example.com/\xd0\xb0", false},
      {"option-like", "--help", false},
      {"empty", "", false},
      {"too long", "https://example.com/" + std::string(3000, 'a'), false},
  };
  for (const auto& c : cases) {
    // The trace shows the row's name and not its address, which may be empty, hold a newline or
    // run to 3000 letters.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(is_web_url(c.url), c.ok);
  }
}

TEST(OpenUrl, refuses_to_open_what_the_check_refuses) {
  // The return value is the whole check here: a script scheme, a local file and a user part in
  // front of the host must each give false.
  EXPECT_FALSE(open_url("javascript:alert(1)"));
  EXPECT_FALSE(open_url("file:///etc/passwd"));
  EXPECT_FALSE(open_url("https://a@b.example"));
}

}  // namespace
}  // namespace eng
