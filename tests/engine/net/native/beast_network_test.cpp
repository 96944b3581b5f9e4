// The native network against the stand-in game server, both in this process and on this thread: each
// wait polls the server and the client until what it waits for has happened, within a deadline.
#include "engine/net/network.h"

#include "engine/core/log.h"
#include "engine/net/net_limits.h"
#include "tests/engine/net/native/test_certificates.h"
#include "tests/support/temp_folder.h"
#include "tools/game_server/transport/server_transport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <thread>

namespace eng {
namespace {

using Json = nlohmann::json;
using namespace std::chrono_literals;

// Upper bound for one wait. A passing wait ends as soon as its condition holds, so a generous
// limit costs time just when something fails.
constexpr auto DEADLINE = 10s;

// Owns one server and one client network and drives both. Nothing moves unless pump_until() runs,
// so code that waits for an answer has to go through it or poll both sides itself.
class NetFixture {
public:
  // Options left out give a plain HTTP server and a network with default settings. EXPECT is used
  // because the ASSERT macros return from the function, which a constructor does not allow.
  explicit NetFixture(vxserver::TransportOptions transport = {}, NetOptions net = {}) {
    vxserver::TransportOpened opened = vxserver::ServerTransport::open(vxserver::GameServerOptions{11, {}}, transport);
    EXPECT_TRUE(opened.transport) << opened.error;
    server = std::move(opened.transport);
    network = make_network(net);
  }

  // Takes the port from the running server, so the server must be open first. The TLS tests pass
  // "https" or "wss" and "localhost", the name their certificate carries.
  std::string base(std::string_view scheme = "http", std::string_view host = "127.0.0.1") const {
    return std::string(scheme) + "://" + std::string(host) + ":" + std::to_string(server->port());
  }

  // Polls both sides until done() or the deadline; false when time ran out.
  bool pump_until(const std::function<bool()>& done, std::chrono::steady_clock::duration limit = DEADLINE) {
    // A steady clock is not moved by changes to the system time, which could otherwise cut a wait
    // short or stretch it.
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      server->poll();
      network->poll();
      // The condition is tested after both sides were polled, so it sees what this round brought.
      // It may itself send a request, which runs a nested pump_until() on the same fixture.
      if (done()) return true;
      std::this_thread::yield();
    }
    return false;
  }

  // Turns the callback interface into a blocking call: the callback stores the response and the
  // pump runs until one is stored. On a time-out the test is marked as failed and a default
  // response is returned, because ASSERT cannot be used in a function that returns a value.
  HttpResponse request(HttpRequest r) {
    std::optional<HttpResponse> got;
    network->http().request(std::move(r), [&got](const HttpResponse& response) { got = response; });
    EXPECT_TRUE(pump_until([&] { return got.has_value(); }));
    return got.value_or(HttpResponse{});
  }

  // Sends JSON to the plain HTTP address. A null body, the default, leaves the request without
  // one, which is how the GET and DELETE calls use it.
  HttpResponse call(const std::string& method, const std::string& path, const Json& body = nullptr) {
    HttpRequest r;
    r.method = method;
    r.url = base() + path;
    r.headers = {{"Content-Type", "application/json"}};
    if (!body.is_null()) r.body = body.dump();
    return request(std::move(r));
  }

  // A user made through the test API; its token.
  std::string make_user(const std::string& name) {
    const HttpResponse r = call("POST", "/test/users", Json{{"name", name}});
    EXPECT_EQ(r.status, 200);
    return Json::parse(r.body, nullptr, false).value("token", "");
  }

  // The server is declared first, so the network is destroyed before the server it talks to.
  std::unique_ptr<vxserver::ServerTransport> server;
  std::unique_ptr<Network> network;
};

// A client socket that keeps every message it polled.
class Peer {
public:
  // Keeps a reference to the fixture and pumps through it, so a Peer must not outlive its
  // NetFixture and is declared after it.
  explicit Peer(NetFixture& net) : _net(net), socket(net.network->make_web_socket()) {}

  // A result of NONE from connect() means no more than that the attempt has begun; success or
  // failure arrives later as an event. The wait ends on either event, and the final test of opened
  // turns a failed attempt into false.
  bool open(const std::string& url) {
    if (socket->connect(url) != NetError::NONE) return false;
    return _net.pump_until([this] {
      _take();
      return opened || closed;
    }) && opened;
  }

  // Returns false at once if the message cannot be sent, otherwise waits for the server's
  // "auth_ok". Tests call it after open(), since a socket that is not open refuses to send.
  bool sign_in(const std::string& token) {
    if (socket->send(Json{{"type", "auth"}, {"protocol", 1}, {"app_version", 37}, {"token", token}}.dump()) !=
        NetError::NONE)
      return false;
    return wait_for("auth_ok").has_value();
  }

  // The first message of that type not yet handed out.
  std::optional<Json> wait_for(const std::string& type) {
    // The outcome is carried by this value and not by the pump's result, which is also true when
    // the socket closed without a match.
    std::optional<Json> found;
    _net.pump_until([&] {
      _take();
      // Searches from the oldest message and removes just the match. With "queue_joined" and
      // "match_found" stored, waiting for "match_found" leaves the other for a later call, so
      // waits need not follow the order of arrival.
      for (std::size_t i = 0; i < messages.size(); ++i) {
        const Json m = Json::parse(messages[i], nullptr, false);
        // Text that is not valid JSON parses to a discarded value, as exceptions are turned off.
        // The object test comes first because value() throws on anything else.
        if (m.is_object() && m.value("type", "") == type) {
          found = m;
          messages.erase(messages.begin() + static_cast<std::ptrdiff_t>(i));
          return true;
        }
      }
      // Tested after the search, so a message that arrived just before the close is still found.
      return closed;
    });
    return found;
  }

  // Returns true after one round when the close was already seen. Messages taken on the way stay
  // stored for later checks.
  bool wait_closed() {
    return _net.pump_until([this] {
      _take();
      return closed;
    });
  }

  NetFixture& _net;
  std::unique_ptr<WebSocket> socket;
  std::vector<std::string> messages;
  // Both flags are set by events and not cleared again, so a Peer stands for one connection from
  // start to end.
  bool opened = false;
  bool closed = false;

private:
  // Moves the socket's pending events into the fields above. Each wait calls it after the network
  // was polled, so other code reads the flags and messages rather than polling the socket and
  // taking events away from them.
  void _take() {
    for (WsEvent& e : socket->poll()) {
      if (e.kind == WsEvent::Kind::OPENED) opened = true;
      if (e.kind == WsEvent::Kind::CLOSED) closed = true;
      if (e.kind == WsEvent::Kind::MESSAGE) messages.push_back(std::move(e.text));
    }
  }
};

TEST(BeastNetwork, requests_carry_method_headers_and_body_and_answer_status_and_body) {
  NetFixture net;
  const std::string token = net.make_user("Ёлка");
  ASSERT_FALSE(token.empty());

  HttpRequest config;
  config.url = net.base() + "/api/config?channel=site";
  config.headers = {{"Accept", "application/json"}, {"Authorization", "Bearer " + token}};
  const HttpResponse got = net.request(config);
  EXPECT_EQ(got.status, 200);
  // The default of 0 differs from 37, so a missing field fails the check.
  EXPECT_EQ(Json::parse(got.body, nullptr, false).value("latest_version_code", 0), 37);

  const HttpResponse missing = net.call("DELETE", "/api/nothing");
  EXPECT_EQ(missing.status, 404);
  EXPECT_NE(missing.body.find("not found"), std::string::npos);

  // The server saw the bearer and who it belongs to, but logged no token.
  const HttpResponse log = net.call("GET", "/test/log");
  // Searches the whole raw answer, so a token in whatever field of the log would be noticed.
  EXPECT_EQ(log.body.find(token), std::string::npos);
  const Json entries = Json::parse(log.body, nullptr, false)["entries"];
  ASSERT_GE(entries.size(), 2u);
  // Index 1 is the second request this server got, after the one that made the user. The fixture
  // starts a new server per test, so the first user has id 1, a number later tests rely on too.
  EXPECT_EQ(entries[1]["path"], "/api/config");
  EXPECT_EQ(entries[1]["user"], 1);
}

TEST(BeastNetwork, a_request_without_an_answer_ends_with_status_0) {
  NetFixture net;
  struct Case {
    const char* name;
    Json rule;  // a failure rule for /api/config, or null
    std::string url;
  };
  // Relies on nothing listening on port 1 of this machine, so that the connection itself fails.
  const std::string closed_port = "http://127.0.0.1:1/api/config";
  const Case cases[] = {
      {"the answer comes after the time-out", Json{{"path", "/api/config"}, {"status", 200}, {"delay_seconds", 5}},
       net.base() + "/api/config"},
      {"the server closes without answering", Json{{"path", "/api/config"}, {"status", 0}}, net.base() + "/api/config"},
      {"nothing listens on the port", nullptr, closed_port},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last case has no rule, because its request does not reach the test server.
    if (!c.rule.is_null()) {
      ASSERT_EQ(net.call("POST", "/test/fail", c.rule).status, 200);
    }
    LogCapture quiet;
    HttpRequest r;
    r.url = c.url;
    // Far below the 5 seconds the first rule delays its answer, so the time-out must end that
    // request.
    r.timeout_seconds = 0.3;
    const auto started = std::chrono::steady_clock::now();
    const HttpResponse got = net.request(r);
    EXPECT_EQ(got.status, 0);
    EXPECT_TRUE(got.body.empty());
    // Below the 5-second delay, so waiting for the late answer would fail here. The gap above 0.3
    // seconds leaves room for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
  }
}

TEST(BeastNetwork, a_body_over_the_limit_is_refused_with_status_0) {
  NetFixture net;
  HttpRequest at_limit;
  // The limit is inclusive: a body of exactly this size comes through whole, and one byte more
  // gives status 0.
  at_limit.url = net.base() + "/test/blob?bytes=" + std::to_string(MAX_HTTP_BODY_BYTES);
  const HttpResponse fits = net.request(at_limit);
  EXPECT_EQ(fits.status, 200);
  EXPECT_EQ(fits.body.size(), MAX_HTTP_BODY_BYTES);

  LogCapture log;
  HttpRequest over = at_limit;
  over.url = net.base() + "/test/blob?bytes=" + std::to_string(MAX_HTTP_BODY_BYTES + 1);
  EXPECT_EQ(net.request(over).status, 0);
  EXPECT_TRUE(log.contains("over the size limit"));

  // The server holds requests to the same limit: it answers 413 as soon as it has read the header and
  // closes, so this client, still writing the body, sees no answer at all.
  HttpRequest big;
  big.method = "POST";
  big.url = net.base() + "/test/users";
  // The JSON around the name adds 11 bytes, which puts the body just over the limit.
  big.body = "{\"name\":\"" + std::string(MAX_HTTP_BODY_BYTES, 'n') + "\"}";
  // Checks for "not 200" instead of one exact status, so it holds whether or not the 413 reaches
  // the client.
  EXPECT_NE(net.request(big).status, 200);
  // The empty list shows that the refused body was not acted on, whatever the client saw.
  EXPECT_EQ(net.call("GET", "/test/users").body, R"({"users":[]})");
}

TEST(BeastNetwork, a_request_that_cannot_start_answers_on_the_next_poll_and_a_cancelled_one_never) {
  NetFixture net;
  LogCapture log;
  struct Case {
    const char* url;
    const char* method;
    NetError error;
  };
  // The last address is well formed; it is the unknown method that is reported as BAD_URL.
  const Case cases[] = {{"not an address", "GET", NetError::BAD_URL},
                        {"ws://127.0.0.1:9/ws", "GET", NetError::UNSUPPORTED_SCHEME},
                        {"http://127.0.0.1:9/", "BREW", NetError::BAD_URL}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    std::optional<HttpResponse> got;
    HttpRequest r;
    r.url = c.url;
    r.method = c.method;
    const HttpRequestId id = net.network->http().request(r, [&got](const HttpResponse& response) { got = response; });
    // Even a request that cannot start gets a usable id, so callers need no special case for it.
    EXPECT_NE(id, 0u);
    EXPECT_FALSE(got.has_value());  // never inside the call
    // A single poll must be enough, and the server is not polled, since these requests do not
    // depend on it. Delivering the error here and not inside request() means a caller's callback
    // does not run before request() has returned.
    net.network->poll();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->status, 0);
    EXPECT_EQ(got->error, c.error);
  }

  bool called = false;
  HttpRequest slow;
  slow.url = net.base() + "/api/config";
  // The delay keeps the answer back long enough for the cancel to come first.
  ASSERT_EQ(net.call("POST", "/test/fail", Json{{"path", "/api/config"}, {"status", 200}, {"delay_seconds", 0.2}}).status,
            200);
  const HttpRequestId id = net.network->http().request(slow, [&called](const HttpResponse&) { called = true; });
  net.network->http().cancel(id);
  // The request leaves the count at once, without a poll in between.
  EXPECT_EQ(net.network->http().in_flight(), 0u);
  // Here running out of time is the success. The 500 ms window is longer than the 0.2 second
  // delay, so an answer that slipped past the cancel would be seen. This check therefore takes
  // half a second on each passing run.
  EXPECT_FALSE(net.pump_until([&] { return called; }, 500ms));
}

TEST(BeastNetwork, a_socket_opens_signs_in_sends_receives_and_closes) {
  NetFixture net;
  const std::string token = net.make_user("Тест");
  Peer peer(net);
  EXPECT_EQ(peer.socket->state(), WsState::IDLE);
  ASSERT_TRUE(peer.open(net.base("ws") + "/ws/pvp"));
  EXPECT_EQ(peer.socket->state(), WsState::OPEN);
  // One socket object makes one connection; a second connect() is refused and leaves the first as
  // it was.
  EXPECT_EQ(peer.socket->connect(net.base("ws") + "/ws/pvp"), NetError::ALREADY_STARTED);
  ASSERT_TRUE(peer.sign_in(token));

  // Cyrillic and emoji both ways: pushed by the server, and seen by the server as sent.
  const std::string text = "Привет, мир! Ёжик 💎";
  // Here "frame" is given as a JSON object; the size limit test pushes a raw "text" instead.
  ASSERT_EQ(net.call("POST", "/test/push", Json{{"user_id", 1}, {"frame", {{"type", "note"}, {"text", text}}}}).status,
            200);
  const std::optional<Json> note = peer.wait_for("note");
  ASSERT_TRUE(note.has_value());
  EXPECT_EQ((*note)["text"], text);
  ASSERT_EQ(peer.socket->send(Json{{"type", "emote"}, {"emote_id", text}}.dump()), NetError::NONE);
  // A successful send() does not mean the server has read the message, so this asks for the
  // server's log again until the message shows up. The log request pumps both sides too, nested
  // inside the outer wait.
  const auto server_saw_it = [&] {
    const Json log = Json::parse(net.call("GET", "/test/log").body, nullptr, false);
    for (const Json& e : log.value("entries", Json::array()))
      if (e.value("kind", "") == "ws_in" && e["frame"].value("emote_id", "") == text) return true;
    return false;
  };
  EXPECT_TRUE(net.pump_until(server_saw_it));

  peer.socket->close();
  // close() just starts the closing; the state becomes CLOSED once polling has completed it.
  EXPECT_EQ(peer.socket->state(), WsState::CLOSING);
  ASSERT_TRUE(peer.wait_closed());
  EXPECT_EQ(peer.socket->state(), WsState::CLOSED);
  EXPECT_EQ(peer.socket->send("{}"), NetError::NOT_OPEN);
}

TEST(BeastNetwork, a_message_over_the_limit_is_refused_going_out_and_closes_the_socket_coming_in) {
  NetFixture net;
  const std::string token = net.make_user("A");
  Peer peer(net);
  ASSERT_TRUE(peer.open(net.base("ws") + "/ws/pvp"));
  ASSERT_TRUE(peer.sign_in(token));
  LogCapture log;
  // The sender is told at once and the connection survives, since nothing oversized went out.
  EXPECT_EQ(peer.socket->send(std::string(MAX_WS_MESSAGE_BYTES + 1, 'x')), NetError::TOO_LARGE);
  EXPECT_EQ(peer.socket->state(), WsState::OPEN);

  const std::string big(MAX_WS_MESSAGE_BYTES + 1, 'y');
  ASSERT_EQ(net.call("POST", "/test/push", Json{{"user_id", 1}, {"text", big}}).status, 200);
  ASSERT_TRUE(peer.wait_closed());
  // The "auth_ok" was already taken out by sign_in(), so an empty list means the oversized message
  // was not handed over, not even in part.
  EXPECT_TRUE(peer.messages.empty());
  EXPECT_TRUE(log.contains("came in"));
}

TEST(BeastNetwork, a_socket_closed_by_the_server_reports_closed) {
  NetFixture net;
  const std::string token = net.make_user("A");
  Peer peer(net);
  ASSERT_TRUE(peer.open(net.base("ws") + "/ws/pvp"));
  ASSERT_TRUE(peer.sign_in(token));
  ASSERT_EQ(net.call("POST", "/test/close", Json{{"user_id", 1}}).status, 200);
  // Nothing on the client side asked for this close, so the event must come from the server's end.
  ASSERT_TRUE(peer.wait_closed());
  EXPECT_EQ(peer.socket->state(), WsState::CLOSED);

  LogCapture quiet;
  Peer nowhere(net);
  EXPECT_FALSE(nowhere.open("ws://127.0.0.1:1/ws/pvp"));
  // open() also returns false when connect() itself refuses, but then no close event comes. This
  // shows that the attempt began and its failure was reported as an event.
  EXPECT_TRUE(nowhere.closed);
  // A failed attempt uses the socket up as well. That test comes before the one of the scheme: the
  // same address on a new socket gives UNSUPPORTED_SCHEME below.
  EXPECT_EQ(nowhere.socket->connect("http://127.0.0.1:1/"), NetError::ALREADY_STARTED);
  EXPECT_EQ(net.network->make_web_socket()->connect("http://127.0.0.1:1/"), NetError::UNSUPPORTED_SCHEME);
}

TEST(BeastNetwork, two_players_meet_in_the_queue_and_play_one_duel_over_real_sockets) {
  NetFixture net;
  const std::string ta = net.make_user("Аня");
  const std::string tb = net.make_user("Борис");
  Peer a(net);
  Peer b(net);
  ASSERT_TRUE(a.open(net.base("ws") + "/ws/pvp") && a.sign_in(ta));
  ASSERT_TRUE(b.open(net.base("ws") + "/ws/pvp") && b.sign_in(tb));
  ASSERT_EQ(a.socket->send(R"({"type":"find_match","hero_id":"ray","hero_level":2,"trophies":10})"), NetError::NONE);
  // Waiting here puts the first player in the queue before the second one asks. The messages
  // travel on separate connections, so without the wait their order at the server would be open.
  ASSERT_TRUE(a.wait_for("queue_joined"));
  ASSERT_EQ(b.socket->send(R"({"type":"find_match","hero_id":"luna","hero_level":1,"trophies":0})"), NetError::NONE);
  const std::optional<Json> fa = a.wait_for("match_found");
  // While the first player waits, this socket's events are not taken; they stay with the socket
  // until this call collects them.
  const std::optional<Json> fb = b.wait_for("match_found");
  ASSERT_TRUE(fa && fb);
  // Both sides must build the same board, so they get the same seed, and exactly one of them is
  // told to begin.
  EXPECT_EQ((*fa)["board_seed"], (*fb)["board_seed"]);
  EXPECT_NE((*fa)["your_turn_first"], (*fb)["your_turn_first"]);
  EXPECT_EQ((*fb)["opponent"]["name"], "Аня");

  ASSERT_EQ(a.socket->send(R"({"type":"turn_swap","x":2,"y":5,"dx":-1,"dy":0})"), NetError::NONE);
  // The swap one player sends must reach the other with its values unchanged.
  const std::optional<Json> swap = b.wait_for("turn_swap");
  ASSERT_TRUE(swap);
  EXPECT_EQ((*swap)["dx"], -1);
  // Just one player reports the end; the server answers both, with opposite results.
  ASSERT_EQ(b.socket->send(R"({"type":"match_over","won":true})"), NetError::NONE);
  const std::optional<Json> ra = a.wait_for("match_result");
  const std::optional<Json> rb = b.wait_for("match_result");
  ASSERT_TRUE(ra && rb);
  EXPECT_EQ((*ra)["won"], false);
  EXPECT_EQ((*rb)["won"], true);
}

TEST(BeastNetwork, a_socket_kept_after_its_network_is_gone_still_works_and_requests_in_flight_are_dropped) {
  NetFixture net;
  const std::string token = net.make_user("A");
  Peer peer(net);
  ASSERT_TRUE(peer.open(net.base("ws") + "/ws/pvp"));
  bool called = false;
  HttpRequest slow;
  slow.url = net.base() + "/api/config";
  ASSERT_EQ(net.call("POST", "/test/fail", Json{{"path", "/api/config"}, {"status", 200}, {"delay_seconds", 0.2}}).status,
            200);
  net.network->http().request(slow, [&called](const HttpResponse&) { called = true; });
  // Taken out of the Peer because its waits pump through the fixture's network, which is about to
  // go. From here on the Peer must not be used.
  std::unique_ptr<WebSocket> socket = std::move(peer.socket);
  // Destroys the network with one request still unanswered, whose callback must then not run.
  net.network.reset();

  ASSERT_EQ(socket->send(Json{{"type", "auth"}, {"token", token}}.dump()), NetError::NONE);
  bool signed_in = false;
  const auto until = std::chrono::steady_clock::now() + DEADLINE;
  // A loop of its own, since pump_until() would poll the network that no longer exists. It polls
  // the server and the socket, so the socket has to move its own data.
  while (!signed_in && std::chrono::steady_clock::now() < until) {
    net.server->poll();
    for (const WsEvent& e : socket->poll())
      if (e.kind == WsEvent::Kind::MESSAGE && e.text.find("auth_ok") != std::string::npos) signed_in = true;
  }
  EXPECT_TRUE(signed_in);
  EXPECT_FALSE(called);
  socket->close();
  // Destroyed here while the server still exists, well after the network that made it.
  socket.reset();
}

// TLS with the certificate checked against an authority of the test's own, for the name "localhost".
class BeastNetworkTls : public ::testing::Test {
protected:
  // A fatal failure in SetUp() keeps the test body from running, so the bodies can rely on the
  // certificate files. The server gets the certificate and key; the client gets just the authority
  // to trust.
  void SetUp() override {
    certificates = test::make_test_certificates(folder.path());
    ASSERT_TRUE(certificates.has_value());
    transport.tls_cert_file = certificates->cert_file.string();
    transport.tls_key_file = certificates->key_file.string();
    trusting.extra_ca_file = certificates->ca_file.string();
  }

  vxtest::TempFolder folder;
  std::optional<test::TestCertificates> certificates;
  vxserver::TransportOptions transport;
  // Client options that accept the test authority. A default NetOptions does not know it, which
  // one of the refused cases uses.
  NetOptions trusting;
};

TEST_F(BeastNetworkTls, https_and_wss_work_with_a_trusted_certificate_for_the_host) {
  NetFixture net(transport, trusting);
  HttpRequest r;
  r.url = net.base("https", "localhost") + "/api/config";
  const HttpResponse got = net.request(r);
  EXPECT_EQ(got.status, 200);
  EXPECT_NE(got.body.find("latest_version_code"), std::string::npos);

  Peer peer(net);
  ASSERT_TRUE(peer.open(net.base("wss", "localhost") + "/ws/pvp"));
  // Signs in with an empty token because make_user() builds a plain http address, which does not
  // suit this server.
  ASSERT_EQ(peer.socket->send(R"({"type":"auth","token":""})"), NetError::NONE);
  EXPECT_TRUE(peer.wait_for("auth_ok").has_value());
}

TEST_F(BeastNetworkTls, a_certificate_for_another_name_or_from_an_unknown_authority_is_refused) {
  struct Case {
    const char* name;
    bool trust_the_authority;
    const char* host;
  };
  // Each case breaks one of the two conditions and keeps the other, so a client that checked just
  // one of them would fail a case.
  const Case cases[] = {
      {"the certificate names localhost, not the address", true, "127.0.0.1"},
      {"the authority is not trusted", false, "localhost"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NetFixture net(transport, c.trust_the_authority ? trusting : NetOptions{});
    LogCapture log;
    HttpRequest r;
    r.url = net.base("https", c.host) + "/api/config";
    EXPECT_EQ(net.request(r).status, 0);
    Peer peer(net);
    EXPECT_FALSE(peer.open(net.base("wss", c.host) + "/ws/pvp"));
    // The message shows that the handshake was the cause, since status 0 alone also stands for a
    // time-out or a refused connection.
    EXPECT_TRUE(log.contains("TLS handshake failed"));
  }
}

}  // namespace
}  // namespace eng
