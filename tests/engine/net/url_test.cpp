/*
 * Runs address strings through parse_url and compares the fields of each accepted Url with a
 * table, then feeds in malformed text that must give an empty optional. The percent_encode checks
 * stand apart and use no Url.
 */
#include "engine/net/url.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(Url, absolute_addresses_are_split_into_what_a_connection_needs) {
  struct Case {
    const char* text;
    UrlScheme scheme;
    const char* host;
    std::uint16_t port;
    const char* target;
    const char* host_header;
  };
  // Parts left out are filled in: the port comes from the scheme (80 or 443), a missing path
  // becomes "/", and "?q=1" becomes "/?q=1". The host is lowered to small letters.
  const Case cases[] = {
      {"http://127.0.0.1:8080/api/config?channel=site", UrlScheme::HTTP, "127.0.0.1", 8080, "/api/config?channel=site",
       "127.0.0.1:8080"},
      {"https://Game.Example", UrlScheme::HTTPS, "game.example", 443, "/", "game.example"},
      {"ws://localhost:9/ws/pvp", UrlScheme::WS, "localhost", 9, "/ws/pvp", "localhost:9"},
      {"wss://game.example:443/ws/pvp", UrlScheme::WSS, "game.example", 443, "/ws/pvp", "game.example"},
      {"http://[::1]:81/x", UrlScheme::HTTP, "::1", 81, "/x", "[::1]:81"},
      {"http://host?q=1", UrlScheme::HTTP, "host", 80, "/?q=1", "host"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<Url> url = parse_url(c.text);
    ASSERT_TRUE(url.has_value());
    EXPECT_EQ(url->scheme, c.scheme);
    EXPECT_EQ(url->host, c.host);
    EXPECT_EQ(url->port, c.port);
    EXPECT_EQ(url->target, c.target);
    // The header drops a port equal to the scheme's default even when it was written out, as in
    // wss with 443, and puts back the IPv6 brackets that the host field lacks.
    EXPECT_EQ(url->host_header(), c.host_header);
  }
}

TEST(Url, addresses_that_could_hide_another_host_are_refused) {
  // Ports run from 1 to 65535, so 0 and 65536 both fail. Capitals are accepted in a host but not
  // in the scheme.
  for (const char* text : {"", "127.0.0.1:80", "ftp://host/", "http://", "http://user@host/", "http://host:/",
                           "http://host:0/", "http://host:65536/", "http://host:12a/", "http://ho st/",
                           "http://host/a b", "http://host/#frag", "http://[::1/", "http://host\r\n/",
                           "HTTP://host/"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parse_url(text).has_value());
  }
}

TEST(Url, percent_encoding_keeps_only_unreserved_bytes) {
  EXPECT_EQ(percent_encode("site"), "site");
  // The last letter is two bytes in UTF-8, C3 A9, and each is escaped on its own.
  EXPECT_EQ(percent_encode("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");
}

}  // namespace
}  // namespace eng
