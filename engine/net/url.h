// The parts of an absolute http, https, ws or wss address, as the network layer needs them to open
// a connection. Strict on purpose: user names, fragments, spaces and control characters are refused,
// so that what is connected to is always what the address plainly says.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class UrlScheme { HTTP, HTTPS, WS, WSS };

struct Url {
  UrlScheme scheme = UrlScheme::HTTP;
  std::string host;           // lower case; an IPv6 literal without its brackets
  std::uint16_t port = 0;     // the scheme's default when the address names none
  std::string target = "/";   // path and query, always starting with "/"

  [[nodiscard]] bool is_secure() const { return scheme == UrlScheme::HTTPS || scheme == UrlScheme::WSS; }
  [[nodiscard]] bool is_websocket() const { return scheme == UrlScheme::WS || scheme == UrlScheme::WSS; }
  // "host" or "host:port" as the Host header wants it (the port only when it is not the default).
  [[nodiscard]] std::string host_header() const;
};

[[nodiscard]] std::optional<Url> parse_url(std::string_view text);

// Each byte outside the unreserved set (letters, digits, "-._~") as %XX, for query values.
[[nodiscard]] std::string percent_encode(std::string_view text);

}  // namespace eng
