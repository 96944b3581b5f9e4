// net_probe: two duel sockets and a few requests through the browser's network layer, against the
// stand-in game server whose address and test users the page's query names. What it saw goes to
// window.vxNetProbe as JSON once it is done (or stuck for good), for the browser test to read.
#include "engine/io/json.h"
#include "engine/net/net_limits.h"
#include "engine/net/network.h"

#include <emscripten.h>

#include <memory>
#include <string>

namespace {

// Returns -1 when the page's query lacks the name, otherwise the value's full UTF-8 length without
// the terminator. stringToUTF8 writes at most capacity bytes including the zero, so the returned
// length can exceed what was stored.
EM_JS(int, _probe_param, (const char* name, char* out, int capacity), {
  var v = new URLSearchParams(window.location.search).get(UTF8ToString(name));
  if (v === null) return -1;
  stringToUTF8(v, out, capacity);
  return lengthBytesUTF8(v);
});

EM_JS(void, _probe_publish, (const char* json), { window["vxNetProbe"] = UTF8ToString(json); });

// An absent parameter and an empty one both come back as an empty string; a value over 511 bytes
// is cut to fit the buffer.
std::string _param(const char* name) {
  char buffer[512] = {};
  return _probe_param(name, buffer, sizeof buffer) < 0 ? std::string() : std::string(buffer);
}

const std::string GREETING = "Привет, мир! Ёжик 💎";

// Member order matters: the sockets are made from net, and ws_base is cut from base, so each
// source must be declared first.
struct Probe {
  std::unique_ptr<eng::Network> net = eng::make_network();
  std::unique_ptr<eng::WebSocket> a = net->make_web_socket();
  std::unique_ptr<eng::WebSocket> b = net->make_web_socket();
  std::string base = _param("base");
  std::string ws_base = "ws" + base.substr(4);
  eng::Json seen = eng::Json::object();
  int step = 0;
  bool published = false;

  void start() {
    eng::HttpRequest config;
    config.url = base + "/api/config?channel=web";
    config.headers = {{"Accept", "application/json"}};
    net->http().request(config, [this](const eng::HttpResponse& r) {
      seen["config_status"] = r.status;
      seen["config_latest"] = eng::json_int(eng::parse_json(r.body).value_or(eng::Json()), "latest_version_code", 0);
    });
    eng::HttpRequest blob;
    // One byte more than the body cap, the smallest size that must count as oversized.
    blob.url = base + "/test/blob?bytes=" + std::to_string(eng::MAX_HTTP_BODY_BYTES + 1);
    net->http().request(blob, [this](const eng::HttpResponse& r) { seen["oversized_body_status"] = r.status; });
    seen["connect_a"] = eng::net_error_code(a->connect(ws_base + "/ws/pvp"));
    seen["connect_b"] = eng::net_error_code(b->connect(ws_base + "/ws/pvp"));
  }

  void frame() {
    net->poll();
    for (auto* side : {a.get(), b.get()}) {
      // The same letter names the query parameter holding this side's token and ends its keys in
      // seen.
      const char* who = side == a.get() ? "a" : "b";
      for (const eng::WsEvent& e : side->poll()) {
        if (e.kind == eng::WsEvent::Kind::OPENED) {
          const std::string token = _param(who);
          (void)side->send(eng::Json{{"type", "auth"}, {"protocol", 1}, {"app_version", 37}, {"token", token}}.dump());
        } else if (e.kind == eng::WsEvent::Kind::CLOSED) {
          seen[std::string("closed_") + who] = true;
        } else {
          _message(who, *side, e.text);
        }
      }
    }
    // Only a's close triggers the report, whether it ends the full exchange or comes early; after
    // an early close the later keys are simply absent.
    if (!published && seen.contains("closed_a")) {
      published = true;
      _probe_publish(seen.dump().c_str());
    }
  }

  // Each reply drives the next step: auth_ok asks for a match, both match_found lead to a's emote,
  // b answers that with match_over, b's match_result starts the pushes, and "after" makes a close,
  // which lets frame() publish.
  void _message(const std::string& who, eng::WebSocket& side, const std::string& text) {
    const eng::Json m = eng::parse_json(text).value_or(eng::Json());
    const std::string type = eng::json_string(m, "type", "");
    if (type == "auth_ok") {
      (void)side.send(R"({"type":"find_match","hero_id":"ray","hero_level":1,"trophies":0})");
    } else if (type == "match_found") {
      seen["seed_" + who] = eng::json_int64(m, "board_seed", 0);
      seen["first_" + who] = eng::json_bool(m, "your_turn_first", false);
      // Either side may hear of the match first, so the emote waits until both seeds are recorded.
      if (seen.contains("seed_a") && seen.contains("seed_b"))
        (void)a->send(eng::Json{{"type", "emote"}, {"emote_id", GREETING}}.dump());
    } else if (type == "emote" && who == "b") {
      seen["emote_round_trip"] = eng::json_string(m, "emote_id", "") == GREETING;
      (void)b->send(R"({"type":"match_over","won":true})");
    } else if (type == "match_result") {
      seen["won_" + who] = eng::json_bool(m, "won", false);
      if (who == "b") _push_big_then_small();
    } else if (type == "after" && who == "b") {
      seen["after_big"] = true;
      a->close();
    } else if (type == "big") {
      seen["big_delivered"] = true;
    }
  }

  // Over the cap the browser side drops the message: only the small one after it arrives.
  void _push_big_then_small() {
    const std::string b_id = _param("b_id");
    eng::HttpRequest big;
    big.method = "POST";
    big.url = base + "/test/push";
    big.headers = {{"Content-Type", "application/json"}};
    // b_id is spliced in without quotes, so it must be a JSON number. The padding alone fills the
    // message cap, and the fields around it push the frame over.
    big.body = R"({"user_id":)" + b_id + R"(,"frame":{"type":"big","pad":")" +
               std::string(eng::MAX_WS_MESSAGE_BYTES, 'x') + R"("}})";
    // The small push is sent from the big one's response, which keeps the two in order; b_id is
    // captured by value because the local is gone by then.
    net->http().request(big, [this, b_id](const eng::HttpResponse& r) {
      seen["push_status"] = r.status;
      eng::HttpRequest small;
      small.method = "POST";
      small.url = base + "/test/push";
      small.headers = {{"Content-Type", "application/json"}};
      small.body = R"({"user_id":)" + b_id + R"(,"frame":{"type":"after"}})";
      net->http().request(small, [](const eng::HttpResponse&) {});
    });
  }
};

Probe* _probe = nullptr;

}  // namespace

int main() {
  // Static, because main returns while the main loop keeps calling frame() on it.
  static Probe probe;
  _probe = &probe;
  probe.start();
  emscripten_set_main_loop([] { _probe->frame(); }, 0, 0);
  return 0;
}
