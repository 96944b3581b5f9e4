// The route table of the stand-in server: a method and an exact path to a handler. Each group of
// routes (the game's API, the test API, and later sign-in, friends, leaderboard, cloud saves)
// registers its own in a file of its own.
#pragma once

#include "tools/game_server/core/http_types.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace vxserver {

using RouteHandler = std::function<HttpOut(const HttpIn&)>;

class HttpRouter {
public:
  void add(std::string method, std::string path, RouteHandler handler);
  // The handler's answer; 404 for an unknown path, 405 for a known path with another method.
  [[nodiscard]] HttpOut dispatch(const HttpIn& request) const;
  [[nodiscard]] bool has_path(const std::string& path) const;

private:
  std::map<std::pair<std::string, std::string>, RouteHandler> _routes;  // (path, method)
};

}  // namespace vxserver
