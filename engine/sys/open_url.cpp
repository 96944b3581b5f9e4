// Address check and the platform's way to open a page.
#include "engine/sys/open_url.h"

#include <string>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <SDL.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace eng {

namespace {

constexpr std::size_t MAX_URL_LENGTH = 2048;
constexpr std::size_t MAX_LABEL_LENGTH = 63;
constexpr std::size_t MAX_HOST_LENGTH = 253;

bool _is_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool _is_digit(char c) { return c >= '0' && c <= '9'; }
bool _is_hex(char c) { return _is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A host name of dot-separated labels (letters, digits, inner hyphens), or dotted IPv4.
bool _is_host(std::string_view host) {
  if (host.empty() || host.size() > MAX_HOST_LENGTH) return false;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = host.find('.', start);
    const std::string_view label = host.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (label.empty() || label.size() > MAX_LABEL_LENGTH) return false;
    if (label.front() == '-' || label.back() == '-') return false;
    for (const char c : label)
      if (!_is_alpha(c) && !_is_digit(c) && c != '-') return false;
    if (dot == std::string_view::npos) break;
    start = dot + 1;
    // A trailing dot ("example.com.") is legal DNS but never needed here.
    if (start == host.size()) return false;
  }
  return true;
}

bool _is_port(std::string_view port) {
  if (port.empty() || port.size() > 5) return false;
  unsigned value = 0;
  for (const char c : port) {
    if (!_is_digit(c)) return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  return value >= 1 && value <= 65535;
}

// Path, query and fragment: the unreserved and reserved characters of an address, and %XX escapes.
bool _is_rest(std::string_view rest) {
  static constexpr std::string_view ALLOWED = "-._~:/?#[]@!$&'()*+,;=";
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (_is_alpha(c) || _is_digit(c) || ALLOWED.find(c) != std::string_view::npos) continue;
    if (c == '%' && i + 2 < rest.size() && _is_hex(rest[i + 1]) && _is_hex(rest[i + 2])) {
      i += 2;
      continue;
    }
    return false;
  }
  return true;
}

#ifndef __EMSCRIPTEN__
// Children of earlier calls are collected here so that none stays a zombie for long.
std::vector<pid_t> _children;

void _reap_children() {
  std::vector<pid_t> still;
  for (const pid_t pid : _children) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == 0) still.push_back(pid);
  }
  _children.swap(still);
}
#endif

}  // namespace

bool is_web_url(std::string_view url) {
  if (url.size() > MAX_URL_LENGTH) return false;
  std::string_view rest;
  if (url.substr(0, 7) == "http://") {
    rest = url.substr(7);
  } else if (url.substr(0, 8) == "https://") {
    rest = url.substr(8);
  } else {
    return false;
  }
  const std::size_t end = rest.find_first_of("/?#");
  const std::string_view authority = rest.substr(0, end);
  const std::string_view tail = end == std::string_view::npos ? std::string_view() : rest.substr(end);
  // A user part ("user@host") is refused: it is the classic way to disguise the real host.
  if (authority.find('@') != std::string_view::npos) return false;
  const std::size_t colon = authority.find(':');
  const std::string_view host = authority.substr(0, colon);
  if (!_is_host(host)) return false;
  if (colon != std::string_view::npos && !_is_port(authority.substr(colon + 1))) return false;
  return _is_rest(tail);
}

bool open_url(std::string_view url) {
  if (!is_web_url(url)) return false;
  const std::string text(url);
#ifdef __EMSCRIPTEN__
  return SDL_OpenURL(text.c_str()) == 0;
#else
  _reap_children();
  std::string program = "xdg-open";
  char* argv[] = {program.data(), const_cast<char*>(text.c_str()), nullptr};
  pid_t pid = 0;
  if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
  _children.push_back(pid);
  return true;
#endif
}

}  // namespace eng
