// The online services' JSON requests to the game server: the API base and path, the bearer token
// when there is one, a JSON body, and a reply of (status, parsed body or null). Status 0: no answer.
// Requests and replies are never logged (they carry tokens and codes).
#pragma once

#include "engine/net/http_client.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace vx {

using OnlineReply = std::function<void(int status, const nlohmann::json& body)>;

class OnlineHttp {
 public:
  OnlineHttp(eng::HttpClient& http, std::string api_base) : _http(&http), _base(std::move(api_base)) {}

  // body null: none. bearer empty: no Authorization header.
  eng::HttpRequestId send(std::string_view method, std::string_view path, const nlohmann::json& body,
                          const std::string& bearer, OnlineReply on_done, double timeout_seconds = 10.0);
  void cancel(eng::HttpRequestId id) { _http->cancel(id); }
  [[nodiscard]] const std::string& api_base() const { return _base; }

 private:
  eng::HttpClient* _http;
  std::string _base;
};

// 200..299
[[nodiscard]] inline bool is_success(int status) { return status >= 200 && status <= 299; }

}  // namespace vx
