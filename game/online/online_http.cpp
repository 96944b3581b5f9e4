// JSON requests of the online services.
#include "game/online/online_http.h"

#include "engine/io/json.h"

namespace vx {

// Assembles a request from the base, path and optional body and token, then reduces the client's
// response to a status and parsed JSON.
eng::HttpRequestId OnlineHttp::send(std::string_view method, std::string_view path, const nlohmann::json& body,
                                    const std::string& bearer, OnlineReply on_done, double timeout_seconds) {
  eng::HttpRequest request;
  request.method = std::string(method);
  request.url = _base + std::string(path);
  request.timeout_seconds = timeout_seconds;
  request.headers.push_back({"Accept", "application/json"});
  if (!body.is_null()) {
    request.headers.push_back({"Content-Type", "application/json"});
    // Invalid UTF-8 in a string becomes the replacement character; the default handler would throw
    // here.
    request.body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  }
  if (!bearer.empty()) request.headers.push_back({"Authorization", "Bearer " + bearer});
  return _http->request(std::move(request), [on_done = std::move(on_done)](const eng::HttpResponse& response) {
    if (!on_done) return;
    std::optional<nlohmann::json> parsed;
    if (response.status != 0 && !response.body.empty()) parsed = eng::parse_json(response.body);
    // A 200 with an unparsable body arrives as 200 and null, so success alone does not prove a
    // usable body.
    on_done(response.status, parsed ? *parsed : nlohmann::json());
  });
}

}  // namespace vx
