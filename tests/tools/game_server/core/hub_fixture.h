// A duel hub with recorded sockets: what each connection was sent, and which were closed.
#pragma once

#include "tools/game_server/core/pvp_hub.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace vxserver::test {

class RecordingOutbox final : public WsOutbox {
public:
  void send(ConnectionId connection, std::string text) override { sent[connection].push_back(std::move(text)); }
  void close(ConnectionId connection) override { closed.insert(connection); }

  std::map<ConnectionId, std::vector<std::string>> sent;
  std::set<ConnectionId> closed;
};

class HubFixture : public ::testing::Test {
public:
  HubFixture() : random(42), hub(state, outbox, random, HubOptions{30.0, 4}) {}

  // A signed-in user's token, made in the state.
  std::string user(std::int64_t id, const std::string& name) {
    ServerState::NewUser u;
    u.id = id;
    u.name = name;
    u.token = "token-" + std::to_string(id);
    EXPECT_TRUE(state.add_user(u).has_value());
    return u.token;
  }

  // Opens a socket and signs it in with the token (empty: a guest).
  ConnectionId connect(const std::string& token, const std::string& hero = "ray") {
    const ConnectionId id = next++;
    hub.opened(id, now);
    send(id, Json{{"type", "auth"}, {"protocol", 1}, {"app_version", 37}, {"channel", "site"}, {"token", token},
                  {"hero_id", hero}, {"hero_level", 3}, {"trophies", 120}});
    return id;
  }

  void send(ConnectionId id, const Json& frame) { hub.message(id, frame.dump(), now); }

  // Every frame sent to the connection since the last call, parsed.
  std::vector<Json> take(ConnectionId id) {
    std::vector<Json> out;
    for (const std::string& text : outbox.sent[id]) out.push_back(Json::parse(text));
    outbox.sent[id].clear();
    return out;
  }

  // The frames of one type among those taken.
  static std::vector<Json> of_type(const std::vector<Json>& frames, const std::string& type) {
    std::vector<Json> out;
    for (const Json& f : frames)
      if (f.value("type", "") == type) out.push_back(f);
    return out;
  }

  ServerState state;
  RecordingOutbox outbox;
  ServerRandom random;
  PvpHub hub;
  ConnectionId next = 1;
  double now = 100.0;
};

}  // namespace vxserver::test
