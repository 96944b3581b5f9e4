// Parsing absolute addresses for the network layer.
#include "engine/net/url.h"

#include <cctype>

namespace eng {

namespace {

// Splits an absolute address into scheme, host, port and target, and refuses the whole text at the
// first part that breaks a rule. parse_url cuts from left to right: the scheme up to "://", the
// authority up to the first "/" or "?", the rest as target. The table here decides which schemes
// are accepted and which port each one defaults to. host_header goes the other way, from a parsed
// Url to text, while percent_encode stands apart and works on single values.
struct SchemeInfo {
  std::string_view name;
  UrlScheme scheme;
  std::uint16_t default_port;
};

constexpr SchemeInfo SCHEMES[] = {
    {"http", UrlScheme::HTTP, 80},
    {"https", UrlScheme::HTTPS, 443},
    {"ws", UrlScheme::WS, 80},
    {"wss", UrlScheme::WSS, 443},
};

bool _is_host_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_';
}

// Printable ASCII without blanks, quotes and angle brackets; a fragment ("#") is refused too.
bool _is_target_char(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u > 0x20 && u < 0x7f && c != '#' && c != '"' && c != '<' && c != '>' && c != '\\';
}

}  // namespace

std::string Url::host_header() const {
  const bool secure = is_secure();
  // Repeats the default ports of SCHEMES; a change to the table has to be made here too.
  const std::uint16_t default_port = secure ? 443 : 80;
  // Only an IPv6 literal gets through parse_url with a colon in its host, so the brackets dropped
  // there come back here: "::1" with port 8080 gives "[::1]:8080".
  const std::string shown = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  if (port == default_port) return shown;
  return shown + ":" + std::to_string(port);
}

std::optional<Url> parse_url(std::string_view text) {
  const std::size_t colon = text.find("://");
  if (colon == std::string_view::npos) return std::nullopt;
  const std::string_view scheme = text.substr(0, colon);
  const SchemeInfo* info = nullptr;
  for (const SchemeInfo& s : SCHEMES)
    if (scheme == s.name) info = &s;
  if (!info) return std::nullopt;

  Url url;
  url.scheme = info->scheme;
  std::string_view rest = text.substr(colon + 3);
  const std::size_t slash = rest.find_first_of("/?");
  std::string_view authority = rest.substr(0, slash);
  std::string_view target = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  if (authority.empty() || authority.find('@') != std::string_view::npos) return std::nullopt;

  std::string_view host;
  std::string_view port_text;
  // Brackets come first because an IPv6 literal holds colons itself, and the search for the port's
  // colon below would cut it short.
  if (authority.front() == '[') {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    host = authority.substr(1, close - 1);
    const std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      port_text = after.substr(1);
      if (port_text.empty()) return std::nullopt;
    }
    for (char c : host)
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return std::nullopt;
  } else {
    const std::size_t pc = authority.find(':');
    host = authority.substr(0, pc);
    if (pc != std::string_view::npos) {
      port_text = authority.substr(pc + 1);
      if (port_text.empty()) return std::nullopt;
    }
    for (char c : host)
      if (!_is_host_char(c)) return std::nullopt;
  }
  if (host.empty()) return std::nullopt;

  url.port = info->default_port;
  if (!port_text.empty()) {
    // Five digits keep the sum at 99999 or less, so it cannot overflow before the range check;
    // "00080" still passes as 80.
    if (port_text.size() > 5) return std::nullopt;
    unsigned port = 0;
    for (char c : port_text) {
      if (c < '0' || c > '9') return std::nullopt;
      port = port * 10 + static_cast<unsigned>(c - '0');
    }
    if (port == 0 || port > 65535) return std::nullopt;
    url.port = static_cast<std::uint16_t>(port);
  }
  url.host.reserve(host.size());
  for (char c : host) url.host += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

  for (char c : target)
    if (!_is_target_char(c)) return std::nullopt;
  if (target.empty()) {
    url.target = "/";
  } else if (target.front() == '?') {
    url.target = "/" + std::string(target);
  } else {
    url.target = std::string(target);
  }
  return url;
}

std::string percent_encode(std::string_view text) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      // High half of the byte first, then the low half: "/" is 0x2F and becomes "%2F".
      out += HEX[u >> 4];
      out += HEX[u & 0x0f];
    }
  }
  return out;
}

}  // namespace eng
