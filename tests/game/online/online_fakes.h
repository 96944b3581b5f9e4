// Fakes for the online hub's tests: a socket whose events the test scripts, an HTTP client that
// records requests and answers when told, and a host that records what the hub asks of the game.
#pragma once

#include "game/online/online_pvp.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace vxtest {

// Shared between the test and the FakeSocket through a shared_ptr, so the test can script events
// and still read what was sent after the socket's owner has destroyed it.
struct FakeSocketState {
  eng::WsState state = eng::WsState::IDLE;
  std::string url;
  std::vector<std::string> sent;
  std::vector<eng::WsEvent> pending;
  eng::NetError connect_error = eng::NetError::NONE;

  // The state changes at once, but the event waits in pending until the next poll, so the two can
  // be observed apart.
  void open() {
    state = eng::WsState::OPEN;
    pending.push_back({eng::WsEvent::Kind::OPENED, {}});
  }
  void deliver(std::string text) { pending.push_back({eng::WsEvent::Kind::MESSAGE, std::move(text)}); }
  // Plays a loss from the far side, which queues a CLOSED event. FakeSocket::close only changes
  // the state and queues nothing.
  void drop() {
    state = eng::WsState::CLOSED;
    pending.push_back({eng::WsEvent::Kind::CLOSED, "gone"});
  }
  // Every sent text must be JSON, since parse throws otherwise. A message without a type is listed
  // as an empty string, which keeps positions in step with sent.
  [[nodiscard]] std::vector<std::string> sent_types() const {
    std::vector<std::string> out;
    for (const std::string& s : sent) out.push_back(nlohmann::json::parse(s).value("type", ""));
    return out;
  }
  // Needs at least one sent message, because back() on an empty vector is undefined.
  [[nodiscard]] nlohmann::json last_sent() const { return nlohmann::json::parse(sent.back()); }
};

class FakeSocket final : public eng::WebSocket {
 public:
  explicit FakeSocket(std::shared_ptr<FakeSocketState> s) : _s(std::move(s)) {}
  eng::NetError connect(std::string_view url) override {
    _s->url = std::string(url);
    // A scripted error leaves the state as it was, though the address is already recorded. It
    // applies to every later connect until the test resets it.
    if (_s->connect_error != eng::NetError::NONE) return _s->connect_error;
    _s->state = eng::WsState::CONNECTING;
    return eng::NetError::NONE;
  }
  eng::NetError send(std::string_view text) override {
    // Text refused here is not recorded, so sent holds only what went out on an open socket.
    if (_s->state != eng::WsState::OPEN) return eng::NetError::NOT_OPEN;
    _s->sent.emplace_back(text);
    return eng::NetError::NONE;
  }
  void close() override { _s->state = eng::WsState::CLOSED; }
  [[nodiscard]] eng::WsState state() const override { return _s->state; }
  [[nodiscard]] std::vector<eng::WsEvent> poll() override {
    std::vector<eng::WsEvent> out;
    // Swapping empties the queue, so each event is delivered once.
    out.swap(_s->pending);
    return out;
  }

 private:
  std::shared_ptr<FakeSocketState> _s;
};

class FakeHttp final : public eng::HttpClient {
 public:
  struct Entry {
    eng::HttpRequest request;
    eng::HttpCallback done;
  };
  eng::HttpRequestId request(eng::HttpRequest request, eng::HttpCallback on_done) override {
    requests.push_back({std::move(request), std::move(on_done)});
    // Ids start at 1 while answer takes an index from 0: the first request has id 1 and is
    // answered with index 0.
    return requests.size();
  }
  void cancel(eng::HttpRequestId) override {}
  // Entries stay in the list after being answered, so this counts every request made so far.
  [[nodiscard]] std::size_t in_flight() const override { return requests.size(); }
  // Runs the callback inside this call, on the test's thread. An index beyond the list throws
  // through at().
  void answer(std::size_t index, int status, std::string body) {
    eng::HttpResponse r;
    r.status = status;
    r.body = std::move(body);
    requests.at(index).done(r);
  }
  std::vector<Entry> requests;
};

class FakeHost final : public vx::OnlineHost {
 public:
  [[nodiscard]] vx::PlayerCard player_card() const override { return card; }
  [[nodiscard]] bool start_online_match(const nlohmann::json& match) override {
    // Plays a game that cannot switch scenes now: the match is refused and not recorded.
    if (scene_change_running) return false;
    started.push_back(match);
    return true;
  }
  [[nodiscard]] double unix_now() const override { return now; }
  [[nodiscard]] nlohmann::json save_value(std::string_view key) const override {
    // save is const here, and operator[] on a const json must not be given a missing key, hence
    // the check first. A missing key reads as null.
    return save.contains(std::string(key)) ? save[std::string(key)] : nlohmann::json();
  }
  void store_save_value(std::string_view key, nlohmann::json value) override { save[std::string(key)] = value; }
  void grant_chest(std::string_view chest_type) override { chests.emplace_back(chest_type); }
  void update_prompt_changed(const vx::UpdatePrompt* prompt) override {
    ++prompt_changes;
    // Keeps a copy, so shown stays valid after the caller's prompt is gone. A null pointer clears
    // it and still counts as a change.
    shown = prompt ? std::optional<vx::UpdatePrompt>(*prompt) : std::nullopt;
  }

  vx::PlayerCard card{"ray", 3, 120};
  bool scene_change_running = false;
  std::vector<nlohmann::json> started;
  // Stands still until the test moves it, so time-dependent steps are repeatable.
  double now = 1'000'000.0;
  nlohmann::json save = nlohmann::json::object();
  int prompt_changes = 0;
  std::vector<std::string> chests;
  std::optional<vx::UpdatePrompt> shown;
};

}  // namespace vxtest
