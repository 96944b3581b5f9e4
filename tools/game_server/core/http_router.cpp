// Dispatching requests to routes.
#include "tools/game_server/core/http_router.h"

#include <nlohmann/json.hpp>

namespace vxserver {

// Keeps handlers in a map sorted by path and then method, and answers a request by exact lookup,
// falling back to a JSON error when no route fits.
HttpOut json_reply(int status, const std::string& json_text) {
  HttpOut out;
  out.status = status;
  out.body = json_text;
  return out;
}

HttpOut error_reply(int status, const std::string& message) {
  return json_reply(status, nlohmann::json{{"error", message}}.dump());
}

// Adding the same method and path again replaces the earlier handler.
void HttpRouter::add(std::string method, std::string path, RouteHandler handler) {
  _routes[{std::move(path), std::move(method)}] = std::move(handler);
}

HttpOut HttpRouter::dispatch(const HttpIn& request) const {
  const auto it = _routes.find({request.path, request.method});
  if (it != _routes.end()) return it->second(request);
  if (has_path(request.path)) return error_reply(405, "method not allowed");
  return error_reply(404, "not found");
}

bool HttpRouter::has_path(const std::string& path) const {
  // An empty method sorts before all others, so this lands on the path's first entry if it has
  // one, and otherwise on a later path or the end.
  const auto it = _routes.lower_bound({path, std::string()});
  return it != _routes.end() && it->first.first == path;
}

}  // namespace vxserver
