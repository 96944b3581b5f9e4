// The network of the program: one per run, made by `make_network` for the side it is built for (Beast
// and Asio natively, the browser's fetch and WebSocket on the web). It is driven from the main loop:
// `poll` once per frame runs whatever the network has ready, without blocking, and delivers the HTTP
// callbacks. Nothing else runs on another thread of ours.
#pragma once

#include "engine/net/http_client.h"
#include "engine/net/web_socket.h"

#include <memory>
#include <string>

namespace eng {

struct NetOptions {
  // A PEM file of extra certificate authorities trusted besides the system's store (tests trust
  // their own); empty for none. Certificates and host names are always checked.
  std::string extra_ca_file;
};

class Network {
public:
  virtual ~Network() = default;

  [[nodiscard]] virtual std::unique_ptr<WebSocket> make_web_socket() = 0;
  [[nodiscard]] virtual HttpClient& http() = 0;
  // Runs what is ready and delivers finished requests; returns at once when nothing is.
  virtual void poll() = 0;
};

[[nodiscard]] std::unique_ptr<Network> make_network(const NetOptions& options = {});

}  // namespace eng
