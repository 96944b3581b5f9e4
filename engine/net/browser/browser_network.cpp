// The browser's network: fetch for HTTP(S) and the browser's own WebSocket. The browser calls back
// between frames; every answer and message waits in a queue until the main loop polls, so the game
// sees them at the same point of its frame as natively.
//
// Sections: fetch in page script - HTTP client - websocket - network.
#include "engine/net/network.h"

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/net/net_limits.h"
#include "engine/net/url.h"

#include <emscripten.h>
#include <emscripten/websocket.h>

#include <deque>
#include <map>

namespace eng {

namespace {

constexpr std::string_view HTTP_TAG = "[Net.Http]";
constexpr std::string_view WS_TAG = "[Net.WebSocket]";

// --- fetch in page script ----------------------------------------------------------------------------

// Starts one fetch; its answer joins Module.vxNetDone as {id, status, body, why}. Status 0: no answer,
// the time ran out, or the body was over the limit.
EM_JS(void, _vx_net_fetch,
      (int id, const char* method, const char* url, const char* headers_json, const char* body, double timeout_ms,
       double max_bytes),
      {
        var done = Module.vxNetDone = Module.vxNetDone || [];
        var aborts = Module.vxNetAborts = Module.vxNetAborts || {};
        var ctl = new AbortController();
        aborts[id] = ctl;
        var timer = setTimeout(function() { ctl.abort(); }, timeout_ms);
        var finish = function(status, text, why) {
          clearTimeout(timer);
          // An entry in aborts marks a fetch that has not been answered yet. Deleting it lets only
          // the first call of finish through, and since _vx_net_abort deletes it too, a cancelled
          // fetch reports nothing.
          if (!aborts[id]) return;
          delete aborts[id];
          done.push({id : id, status : status, body : text, why : why});
        };
        var init = {method : UTF8ToString(method), headers : JSON.parse(UTF8ToString(headers_json)), signal : ctl.signal};
        var text = UTF8ToString(body);
        if (text.length > 0) init.body = text;
        fetch(UTF8ToString(url), init)
            .then(function(r) {
              // A declared length over the limit ends the fetch before its body is read. A missing
              // header counts as 0 and passes, so the real size is measured again once the text is
              // there.
              var declared = Number(r.headers.get("Content-Length") || 0);
              if (declared > max_bytes) {
                ctl.abort();
                return finish(0, "", "over the size limit");
              }
              return r.text().then(function(t) {
                // The limit is in bytes, but the length of a JavaScript string counts UTF-16
                // units: a euro sign has length 1 and encodes to 3 bytes.
                if (new TextEncoder().encode(t).length > max_bytes) return finish(0, "", "over the size limit");
                // An error status such as 404 also arrives here, with an empty why: fetch does not
                // reject because of a status.
                finish(r.status, t, "");
              });
            })
            .catch(function(e) { finish(0, "", ctl.signal.aborted ? "no answer in time" : "no answer"); });
      });

// The entry is deleted before the abort. The abort rejects the fetch, whose catch calls finish;
// that clears the timer, finds no entry and queues nothing.
EM_JS(void, _vx_net_abort, (int id), {
  var aborts = Module.vxNetAborts || {};
  var ctl = aborts[id];
  delete aborts[id];
  if (ctl) ctl.abort();
});

// The finished fetches as one JSON list, in two steps so that no memory is handed across: its length
// in bytes (0 when none), then the text itself into a buffer of ours.
EM_JS(int, _vx_net_done_length, (), {
  var q = Module.vxNetDone;
  if (!q || !q.length) return 0;
  Module.vxNetDoneText = JSON.stringify(q);
  Module.vxNetDone = [];
  return lengthBytesUTF8(Module.vxNetDoneText);
});

// Works on the text that _vx_net_done_length put aside, so it has to follow that call. The
// capacity includes the terminating zero that stringToUTF8 writes; without room for it the end of
// the text would be cut.
EM_JS(void, _vx_net_done_take, (char* out, int capacity), {
  stringToUTF8(Module.vxNetDoneText || "", out, capacity);
  Module.vxNetDoneText = "";
});

// --- HTTP client -------------------------------------------------------------------------------------

class FetchHttpClient final : public HttpClient {
public:
  ~FetchHttpClient() override {
    for (const auto& [id, callback] : _live) _vx_net_abort(static_cast<int>(id));
  }

  HttpRequestId request(HttpRequest request, HttpCallback on_done) override {
    const HttpRequestId id = ++_next_id;
    // Registered before any check, because deliver finds callbacks through _live: a request that
    // cannot start needs its entry too, or its answer would be dropped.
    _live[id] = std::move(on_done);
    const std::optional<Url> url = parse_url(request.url);
    const bool known_method = request.method == "GET" || request.method == "POST" || request.method == "PUT" ||
                              request.method == "PATCH" || request.method == "DELETE";
    if (!url || !known_method || url->is_websocket()) {
      log_warning(HTTP_TAG, "a request that cannot start: ", !known_method ? "unknown method" : "not an http address");
      // Queued instead of called, so on_done never runs inside request. A websocket address with a
      // known method gives UNSUPPORTED_SCHEME; an unreadable address or a method such as HEAD
      // gives BAD_URL.
      _finished.push_back({id, HttpResponse{0, {}, url && known_method ? NetError::UNSUPPORTED_SCHEME : NetError::BAD_URL}});
      return id;
    }
    Json headers = Json::object();
    for (const HttpHeader& h : request.headers) {
      // A header with a line break, or a colon in its name, is left out and the request goes on
      // without it. If the same name comes twice, the later value stays, because a JSON object
      // holds one value per key.
      if (h.name.find_first_of("\r\n:") != std::string::npos || h.value.find_first_of("\r\n") != std::string::npos)
        continue;
      headers[h.name] = h.value;
    }
    // The target /items?page=2 is kept as /items. Without a question mark find returns npos, and
    // substr keeps the whole target.
    _where[id] = request.method + " " + url->host_header() + url->target.substr(0, url->target.find('?'));
    // The script copies all strings during this call, so the temporaries may go when it returns.
    // The time-out changes from seconds to milliseconds: 10.0 is passed as 10000.
    _vx_net_fetch(static_cast<int>(id), request.method.c_str(), request.url.c_str(), headers.dump().c_str(),
                  request.body.c_str(), request.timeout_seconds * 1000.0, static_cast<double>(MAX_HTTP_BODY_BYTES));
    return id;
  }

  void cancel(HttpRequestId id) override {
    // This also covers a request that has finished but was not delivered: with its _live entry
    // gone, deliver skips the queued answer.
    if (_live.erase(id) == 0) return;
    _where.erase(id);
    _vx_net_abort(static_cast<int>(id));
  }

  // A request counts until deliver takes its callback, so finished ones still waiting for a poll
  // are included.
  [[nodiscard]] std::size_t in_flight() const override { return _live.size(); }

  void deliver() {
    _take_from_page();
    while (!_finished.empty()) {
      Finished done = std::move(_finished.front());
      _finished.pop_front();
      const auto it = _live.find(done.id);
      if (it == _live.end()) continue;
      // The callback is moved out and its entry erased before the call, so it can start or cancel
      // requests itself, and in_flight no longer counts this one.
      HttpCallback callback = std::move(it->second);
      _live.erase(it);
      _where.erase(done.id);
      if (callback) callback(done.response);
    }
  }

private:
  struct Finished {
    HttpRequestId id;
    HttpResponse response;
  };

  void _take_from_page() {
    const int length = _vx_net_done_length();
    if (length <= 0) return;
    // One byte more than the text, for the terminating zero: a list of 120 bytes gets a buffer of
    // 121, and the resize below drops the extra byte again.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    _vx_net_done_take(text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    const std::optional<Json> list = parse_json(text);
    if (!list || !list->is_array()) return;
    for (const Json& item : *list) {
      // A missing or mistyped id becomes 0. Ids start at 1, so such an entry matches no request
      // and deliver drops it.
      const auto id = static_cast<HttpRequestId>(json_int64(item, "id", 0));
      const std::string why = json_string(item, "why", "");
      if (!why.empty()) {
        const auto where = _where.find(id);
        // A request cancelled after its fetch finished has lost its _where entry, hence the
        // general wording.
        log_warning(HTTP_TAG, where == _where.end() ? std::string("a request") : where->second, ": ", why);
      }
      _finished.push_back({id, HttpResponse{json_int(item, "status", 0), json_string(item, "body", "")}});
    }
  }

  HttpRequestId _next_id = 0;
  std::map<HttpRequestId, HttpCallback> _live;
  std::map<HttpRequestId, std::string> _where;  // for log lines: method, host and path, no query
  std::deque<Finished> _finished;
};

// --- websocket ---------------------------------------------------------------------------------------

class BrowserWebSocket final : public WebSocket {
public:
  ~BrowserWebSocket() override { _release(); }

  NetError connect(std::string_view url_text) override {
    // One object serves one connection: after CLOSED the state is not IDLE either, so a second
    // connect is refused. The failures below leave it IDLE, and connect may be tried again.
    if (_state != WsState::IDLE) return NetError::ALREADY_STARTED;
    const std::optional<Url> url = parse_url(url_text);
    if (!url) return NetError::BAD_URL;
    if (!url->is_websocket()) return NetError::UNSUPPORTED_SCHEME;
    // The attributes hold a bare pointer, so this zero-terminated copy has to live until
    // emscripten_websocket_new has returned.
    const std::string text(url_text);
    EmscriptenWebSocketCreateAttributes attributes;
    emscripten_websocket_init_create_attributes(&attributes);
    attributes.url = text.c_str();
    attributes.protocols = nullptr;
    attributes.createOnMainThread = EM_TRUE;
    const EMSCRIPTEN_WEBSOCKET_T socket = emscripten_websocket_new(&attributes);
    if (socket <= 0) return NetError::BACKEND;
    _socket = socket;
    _state = WsState::CONNECTING;
    // The callbacks get this as their user pointer, so the object has to stay at its address until
    // _release deletes the socket.
    emscripten_websocket_set_onopen_callback(_socket, this, &BrowserWebSocket::_on_open);
    emscripten_websocket_set_onmessage_callback(_socket, this, &BrowserWebSocket::_on_message);
    emscripten_websocket_set_onerror_callback(_socket, this, &BrowserWebSocket::_on_error);
    emscripten_websocket_set_onclose_callback(_socket, this, &BrowserWebSocket::_on_close);
    return NetError::NONE;
  }

  NetError send(std::string_view text) override {
    if (_state != WsState::OPEN) return NetError::NOT_OPEN;
    if (text.size() > MAX_WS_MESSAGE_BYTES) {
      log_warning(WS_TAG, "a message of ", text.size(), " bytes is over the limit and was not sent");
      return NetError::TOO_LARGE;
    }
    // A string_view need not end in a zero, which the C call relies on to find the end of the
    // text.
    const std::string copy(text);
    if (emscripten_websocket_send_utf8_text(_socket, copy.c_str()) != EMSCRIPTEN_RESULT_SUCCESS) return NetError::BACKEND;
    return NetError::NONE;
  }

  void close() override {
    if (_state != WsState::CONNECTING && _state != WsState::OPEN) return;
    // The CLOSED event follows later, through _on_close. An open that arrives in between is
    // ignored, because _on_open accepts only CONNECTING.
    _state = WsState::CLOSING;
    emscripten_websocket_close(_socket, 1000, "");
  }

  [[nodiscard]] WsState state() const override { return _state; }

  [[nodiscard]] std::vector<WsEvent> poll() override {
    std::vector<WsEvent> out(std::make_move_iterator(_events.begin()), std::make_move_iterator(_events.end()));
    _events.clear();
    return out;
  }

private:
  static EM_BOOL _on_open(int, const EmscriptenWebSocketOpenEvent*, void* self) {
    auto* ws = static_cast<BrowserWebSocket*>(self);
    if (ws->_state != WsState::CONNECTING) return EM_TRUE;
    ws->_state = WsState::OPEN;
    ws->_events.push_back({WsEvent::Kind::OPENED, {}});
    return EM_TRUE;
  }

  static EM_BOOL _on_message(int, const EmscriptenWebSocketMessageEvent* e, void* self) {
    auto* ws = static_cast<BrowserWebSocket*>(self);
    // Text arrives with a terminating zero that is not part of the message.
    std::size_t size = e->numBytes;
    // An empty text arrives as 1 byte and becomes size 0; binary data keeps its full size.
    if (e->isText && size > 0) --size;
    if (size > MAX_WS_MESSAGE_BYTES) {
      log_warning(WS_TAG, "a message over ", MAX_WS_MESSAGE_BYTES, " bytes came in and was dropped");
      return EM_TRUE;
    }
    ws->_events.push_back({WsEvent::Kind::MESSAGE, std::string(reinterpret_cast<const char*>(e->data), size)});
    return EM_TRUE;
  }

  static EM_BOOL _on_error(int, const EmscriptenWebSocketErrorEvent*, void* self) {
    static_cast<BrowserWebSocket*>(self)->_closed("error");
    return EM_TRUE;
  }

  static EM_BOOL _on_close(int, const EmscriptenWebSocketCloseEvent*, void* self) {
    static_cast<BrowserWebSocket*>(self)->_closed("closed");
    return EM_TRUE;
  }

  void _closed(const char* why) {
    // Errors and closes both end here, and the first of them queues the one CLOSED event. The
    // state is set before _release, which then deletes the socket without closing it again.
    if (_state == WsState::CLOSED) return;
    _state = WsState::CLOSED;
    _events.push_back({WsEvent::Kind::CLOSED, why});
    _release();
  }

  // The browser's socket goes with its callbacks, so none reaches this object after it is gone.
  void _release() {
    // 0 means that there is no socket, so the destructor does nothing after _closed has already
    // released it.
    if (_socket <= 0) return;
    if (_state == WsState::CONNECTING || _state == WsState::OPEN || _state == WsState::CLOSING)
      emscripten_websocket_close(_socket, 1000, "");
    emscripten_websocket_delete(_socket);
    _socket = 0;
  }

  EMSCRIPTEN_WEBSOCKET_T _socket = 0;
  WsState _state = WsState::IDLE;
  std::deque<WsEvent> _events;
};

// --- network -----------------------------------------------------------------------------------------

class BrowserNetwork final : public Network {
public:
  [[nodiscard]] std::unique_ptr<WebSocket> make_web_socket() override { return std::make_unique<BrowserWebSocket>(); }
  [[nodiscard]] HttpClient& http() override { return _http; }
  // Only HTTP needs a step here; a socket's callbacks fill its own queue, which its user empties
  // through WebSocket::poll.
  void poll() override { _http.deliver(); }

private:
  FetchHttpClient _http;
};

}  // namespace

// Certificates and host names are the browser's own business; there is nothing to add.
std::unique_ptr<Network> make_network(const NetOptions&) { return std::make_unique<BrowserNetwork>(); }

}  // namespace eng
