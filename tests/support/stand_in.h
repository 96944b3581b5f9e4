// The stand-in game server in this process and the native network that reaches it, both pumped by
// the test on its own thread; plain requests as a browser or a second device makes them.
#pragma once

#include "engine/net/network.h"
#include "tools/game_server/transport/server_transport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace vxtest {

struct StandIn {
  StandIn() {
    vxserver::TransportOpened opened = vxserver::ServerTransport::open(vxserver::GameServerOptions{5, {}}, {});
    EXPECT_TRUE(opened.transport) << opened.error;
    server = std::move(opened.transport);
    network = eng::make_network();
  }

  [[nodiscard]] std::string base() const { return "http://127.0.0.1:" + std::to_string(server->port()); }

  // Pumps the server and the network until done answers true (false after thirty seconds).
  bool pump_until(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until) {
      server->poll();
      network->poll();
      if (done()) return true;
      std::this_thread::yield();
    }
    return false;
  }
  // Lets every reply in flight arrive.
  void settle() {
    pump_until([this] { return network->http().in_flight() == 0; });
  }

  eng::HttpResponse fetch(const std::string& method, const std::string& url, const nlohmann::json& body = nullptr,
                          const std::string& token = "") {
    eng::HttpRequest r;
    r.method = method;
    r.url = url;
    if (!body.is_null()) r.body = body.dump();
    if (!token.empty()) r.headers.push_back({"Authorization", "Bearer " + token});
    std::optional<eng::HttpResponse> got;
    network->http().request(std::move(r), [&got](const eng::HttpResponse& response) { got = response; });
    EXPECT_TRUE(pump_until([&] { return got.has_value(); })) << url;
    return got.value_or(eng::HttpResponse{});
  }
  nlohmann::json fetch_json(const std::string& method, const std::string& path, const nlohmann::json& body = nullptr,
                            const std::string& token = "") {
    return nlohmann::json::parse(fetch(method, base() + path, body, token).body, nullptr, false);
  }

  std::unique_ptr<vxserver::ServerTransport> server;
  std::unique_ptr<eng::Network> network;
};

}  // namespace vxtest
