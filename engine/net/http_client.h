// One HTTP client interface: a request goes out with its method, address, headers, body and time-out,
// and its callback later receives the status and the body. Status 0 means no answer: the request
// could not start, the connection failed, the time ran out, or the body was over MAX_HTTP_BODY_BYTES.
//
// Callbacks always run on the main loop, from `Network::poll`, never inside `request` itself, and
// never after the request was cancelled or the client destroyed.
#pragma once

#include "engine/net/net_error.h"

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

struct HttpHeader {
  std::string name;
  std::string value;
};

struct HttpRequest {
  std::string method = "GET";  // GET, POST, PUT, PATCH or DELETE
  std::string url;             // http:// or https://
  std::vector<HttpHeader> headers;
  std::string body;
  double timeout_seconds = 10.0;
};

struct HttpResponse {
  int status = 0;     // 0: no answer
  std::string body;   // as received (empty when status is 0)
  NetError error = NetError::NONE;  // why the request never started, when it did not
};

using HttpCallback = std::function<void(const HttpResponse&)>;
using HttpRequestId = std::uint64_t;

class HttpClient {
public:
  virtual ~HttpClient() = default;

  // Starts the request. An address that cannot be requested still answers through the callback
  // (status 0, with the reason in `error`) on the next poll; the id is never 0.
  virtual HttpRequestId request(HttpRequest request, HttpCallback on_done) = 0;
  // Stops a request in flight; its callback is never called. Unknown ids are ignored.
  virtual void cancel(HttpRequestId id) = 0;
  [[nodiscard]] virtual std::size_t in_flight() const = 0;
};

}  // namespace eng
