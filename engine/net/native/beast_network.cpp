// The native network: HTTP(S) requests and ws/wss sockets on Boost.Beast over one Asio io_context,
// which the main loop polls once per frame (no thread of ours). TLS goes through OpenSSL with the
// system's trust store, the peer's certificate checked and its name matched to the host.
//
// Beast is slow to compile, so it lives in this one file and nowhere else.
//
// Sections: shared context - helpers - HTTP request - HTTP client - websocket - network.
#include "engine/net/network.h"

#include "engine/core/log.h"
#include "engine/net/native/beast_streams.h"
#include "engine/net/net_limits.h"
#include "engine/net/url.h"

#include <boost/asio/connect.hpp>
#include <openssl/ssl.h>

#include <chrono>
#include <deque>
#include <map>
#include <memory>

namespace eng {

namespace {

using namespace beast_streams;

constexpr std::string_view HTTP_TAG = "[Net.Http]";
constexpr std::string_view WS_TAG = "[Net.WebSocket]";
// For websockets only: it starts after the name lookup and covers the TCP connect and the TLS
// handshake together. HTTP requests carry their own deadline.
constexpr auto CONNECT_TIMEOUT = std::chrono::seconds(15);
constexpr std::string_view USER_AGENT = "vornix";

// --- shared context ----------------------------------------------------------------------------------

// Shared by the network and every socket and request, so that a socket kept after the network is gone
// still has the io_context its own parts belong to.
struct NetContext {
  asio::io_context io;
  ssl::context tls{ssl::context::tls_client};

  void run_ready() {
    // An io_context that runs out of work marks itself stopped, and a stopped one runs nothing.
    // Without the restart, operations begun after an idle spell would never advance.
    if (io.stopped()) io.restart();
    // Runs what is ready and returns without waiting. The completion handlers below therefore run
    // on the thread that polls, and they share their state without locks.
    io.poll();
  }
};
using NetContextPtr = std::shared_ptr<NetContext>;

// A failure to load certificates is only logged. Verification is switched on regardless, so a
// server whose authority is missing fails later, in the handshake.
void _setup_tls(ssl::context& tls, const NetOptions& options) {
  error_code ec;
  tls.set_default_verify_paths(ec);
  if (ec) log_warning("[Net]", "the system's certificate store cannot be read: ", ec.message());
  if (!options.extra_ca_file.empty()) {
    tls.load_verify_file(options.extra_ca_file, ec);
    if (ec) log_warning("[Net]", "extra certificate authorities cannot be read: ", ec.message());
  }
  tls.set_verify_mode(ssl::verify_peer, ec);
  // Servers that speak nothing newer than TLS 1.1 are refused in the handshake.
  SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION);
}

// --- helpers -----------------------------------------------------------------------------------------

template <class Stream>
Stream _make_stream(NetContext& context) {
  // Chosen at compile time, because the constructors differ: only the TLS stream takes the ssl
  // context, and the branch that does not fit is discarded.
  if constexpr (IS_TLS<Stream>) {
    return Stream(context.io, context.tls);
  } else {
    return Stream(context.io);
  }
}

bool _is_ip_literal(const std::string& host) {
  error_code ec;
  (void)asio::ip::make_address(host, ec);
  return !ec;
}

// Server name for the handshake and the name the certificate must carry.
bool _prepare_tls(TlsStream& stream, const std::string& host) {
  // The server name extension carries host names, not addresses, so a literal address skips it;
  // the certificate is matched against the host in both cases. This has to happen before the
  // handshake, whose first message carries the name.
  if (!_is_ip_literal(host) && !SSL_set_tlsext_host_name(stream.native_handle(), host.c_str())) return false;
  error_code ec;
  stream.set_verify_callback(ssl::host_name_verification(host), ec);
  return !ec;
}

// Where a request went, for log lines: no query (it may carry a sign-in state), never a header.
std::string _where(const Url& url) { return url.host_header() + url.target.substr(0, url.target.find('?')); }

// The comparison is case-sensitive: a lower-case get yields nothing, and the request is then
// answered with BAD_URL.
std::optional<http::verb> _verb(std::string_view method) {
  if (method == "GET") return http::verb::get;
  if (method == "POST") return http::verb::post;
  if (method == "PUT") return http::verb::put;
  if (method == "PATCH") return http::verb::patch;
  if (method == "DELETE") return http::verb::delete_;
  return std::nullopt;
}

// --- HTTP request ------------------------------------------------------------------------------------

using HttpSink = std::function<void(HttpRequestId, HttpResponse)>;

// Hides the stream type, so that the client can keep plain and TLS exchanges in one map and abort
// either kind.
class HttpOperation {
public:
  virtual ~HttpOperation() = default;
  virtual void start() = 0;
  virtual void abort() = 0;
};

// One request, as a chain in which each handler starts the next step: resolve, connect, handshake,
// write, header, body. Each handler holds a shared pointer to the exchange, which therefore lives
// until its last handler is gone, even if the client has dropped it. It has to be created through
// make_shared, or shared_from_this would fail.
template <class Stream>
class HttpExchange final : public HttpOperation, public std::enable_shared_from_this<HttpExchange<Stream>> {
public:
  HttpExchange(const NetContextPtr& context, HttpRequestId id, Url url, http::request<http::string_body> message,
               double timeout_seconds, HttpSink sink)
      : _context(context), _id(id), _url(std::move(url)), _resolver(context->io), _stream(_make_stream<Stream>(*context)),
        _deadline(context->io), _message(std::move(message)), _timeout(timeout_seconds), _sink(std::move(sink)) {
    _parser.body_limit(MAX_HTTP_BODY_BYTES);
  }

  void start() override {
    auto self = this->shared_from_this();
    const auto timeout = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(_timeout > 0.0 ? _timeout : 0.001));
    // One deadline covers the whole exchange, from the name lookup to the end of the body. A
    // time-out of zero or less becomes one millisecond.
    _deadline.expires_after(timeout);
    _deadline.async_wait([self](error_code ec) {
      // _finish cancels the timer, which then calls this handler with an error; a real expiry
      // comes without one.
      if (!ec) self->_fail("no answer in time");
    });
    _resolver.async_resolve(_url.host, std::to_string(_url.port),
                            [self](error_code ec, tcp::resolver::results_type results) { self->_on_resolve(ec, results); });
  }

  void abort() override {
    // The sink goes first, so that _finish closes everything down without queueing an answer. It
    // also holds a pointer to the client, which may be about to go.
    _sink = nullptr;
    _finish(HttpResponse{});
  }

private:
  void _on_resolve(error_code ec, const tcp::resolver::results_type& results) {
    if (ec) return _fail("the host cannot be found: " + ec.message());
    auto self = this->shared_from_this();
    beast::get_lowest_layer(_stream).async_connect(
        results, [self](error_code e, const tcp::endpoint&) { self->_on_connect(e); });
  }

  void _on_connect(error_code ec) {
    if (ec) return _fail("no connection: " + ec.message());
    auto self = this->shared_from_this();
    if constexpr (IS_TLS<Stream>) {
      if (!_prepare_tls(_stream, _url.host)) return _fail("TLS cannot be set up");
      _stream.async_handshake(ssl::stream_base::client, [self](error_code e) { self->_on_handshake(e); });
    } else {
      // A plain connection has no handshake and moves on at once with an empty error code.
      _on_handshake({});
    }
  }

  void _on_handshake(error_code ec) {
    if (ec) return _fail("TLS handshake failed: " + ec.message());
    auto self = this->shared_from_this();
    // Beast keeps only a reference to the message, so it is a member and has to stay unchanged
    // until _on_write.
    http::async_write(_stream, _message, [self](error_code e, std::size_t) { self->_on_write(e); });
  }

  void _on_write(error_code ec) {
    if (ec) return _fail("the request cannot be sent: " + ec.message());
    auto self = this->shared_from_this();
    // The read may fetch the first bytes of the body along with the header. They stay in _buffer,
    // so the body has to be read with the same buffer and parser.
    http::async_read_header(_stream, _buffer, _parser, [self](error_code e, std::size_t) { self->_on_header(e); });
  }

  // Beast 1.74 does not hold a declared Content-Length to the body limit (only bodies of unknown
  // length), so the header is read first and its length checked here.
  void _on_header(error_code ec) {
    if (ec) return _on_read(ec);
    const boost::optional<std::uint64_t> length = _parser.content_length();
    // A declared length equal to the limit passes; one byte more is refused before the body read
    // starts, with the same error code that the parser's own limit gives.
    if (length && *length > MAX_HTTP_BODY_BYTES) return _on_read(http::error::body_limit);
    auto self = this->shared_from_this();
    http::async_read(_stream, _buffer, _parser, [self](error_code e, std::size_t) { self->_on_read(e); });
  }

  void _on_read(error_code ec) {
    if (ec == http::error::body_limit) return _fail("the answer is over the size limit");
    if (ec) return _fail("no answer: " + ec.message());
    HttpResponse response;
    // Whatever status the server sent counts as an answer, 404 and 500 included; status 0 is left
    // to _fail and abort.
    response.status = static_cast<int>(_parser.get().result_int());
    response.body = std::move(_parser.get().body());
    _finish(std::move(response));
  }

  void _fail(const std::string& why) {
    // Once _finish has closed the socket, pending steps end with an error and come here; the check
    // keeps them out of the log.
    if (_done) return;
    log_warning(HTTP_TAG, std::string(_message.method_string()), " ", _where(_url), ": ", why);
    _finish(HttpResponse{});
  }

  void _finish(HttpResponse response) {
    if (_done) return;
    // The deadline, a failed step, a full answer and an abort can each try to end the exchange.
    // The flag lets the first through, so at most one answer reaches the sink.
    _done = true;
    error_code ignored;
    // A waiting timer holds the exchange through its handler: without the cancel, a finished
    // request would stay in memory until its time-out ran out.
    _deadline.cancel();
    _resolver.cancel();
    beast::get_lowest_layer(_stream).socket().close(ignored);
    // The sink only queues the answer; the user's callback runs later, from deliver.
    if (_sink) _sink(_id, std::move(response));
    _sink = nullptr;
  }

  NetContextPtr _context;  // first: it goes last
  HttpRequestId _id;
  Url _url;
  tcp::resolver _resolver;
  Stream _stream;
  asio::steady_timer _deadline;
  beast::flat_buffer _buffer;
  http::request<http::string_body> _message;
  http::response_parser<http::string_body> _parser;
  double _timeout;
  HttpSink _sink;
  bool _done = false;
};

// --- HTTP client -------------------------------------------------------------------------------------

class BeastHttpClient final : public HttpClient {
public:
  explicit BeastHttpClient(NetContextPtr context) : _context(std::move(context)) {}

  ~BeastHttpClient() override { abort_all(); }

  void abort_all() {
    // Each abort clears a sink that points to this client, so an exchange kept alive by its
    // handlers no longer reaches it.
    for (auto& [id, live] : _live)
      if (live.operation) live.operation->abort();
    _live.clear();
    _finished.clear();
  }

  HttpRequestId request(HttpRequest request, HttpCallback on_done) override {
    const HttpRequestId id = ++_next_id;
    // The entry is made before the checks, because a request that cannot start is answered through
    // _live and deliver like the others.
    _live[id] = Live{std::move(on_done), nullptr};
    const std::optional<Url> url = parse_url(request.url);
    const std::optional<http::verb> verb = _verb(request.method);
    if (!url || !verb || url->is_websocket()) {
      const NetError error = !url || !verb ? NetError::BAD_URL : NetError::UNSUPPORTED_SCHEME;
      log_warning(HTTP_TAG, "a request that cannot start: ", !verb ? "unknown method" : "not an http address");
      _finished.push_back({id, HttpResponse{0, {}, error}});
      return id;
    }
    http::request<http::string_body> message{*verb, url->target, 11};
    // These fields go in before the caller's headers. Since set replaces a field of the same name,
    // a User-Agent from the caller wins over ours, and of two equal names the later one stays.
    message.set(http::field::host, url->host_header());
    message.set(http::field::user_agent, USER_AGENT);
    message.set(http::field::connection, "close");
    for (const HttpHeader& h : request.headers) {
      // Header text with line breaks would start a header of its own.
      if (h.name.find_first_of("\r\n:") != std::string::npos || h.value.find_first_of("\r\n") != std::string::npos)
        continue;
      message.set(h.name, h.value);
    }
    message.body() = std::move(request.body);
    // Works out the Content-Length from the body, so it has to come after the body is in place.
    message.prepare_payload();
    HttpSink sink = [this](HttpRequestId done_id, HttpResponse response) {
      _finished.push_back({done_id, std::move(response)});
    };
    std::shared_ptr<HttpOperation> operation;
    if (url->is_secure()) {
      operation = std::make_shared<HttpExchange<TlsStream>>(_context, id, *url, std::move(message),
                                                            request.timeout_seconds, std::move(sink));
    } else {
      operation = std::make_shared<HttpExchange<PlainStream>>(_context, id, *url, std::move(message),
                                                              request.timeout_seconds, std::move(sink));
    }
    // Stored before the start, so that cancel and abort_all can reach the operation from its first
    // step on.
    _live[id].operation = operation;
    operation->start();
    return id;
  }

  void cancel(HttpRequestId id) override {
    const auto it = _live.find(id);
    if (it == _live.end()) return;
    // Taken out before the entry is erased, so that it can still be aborted. For a request that
    // finished but was not delivered, the erase alone is enough: deliver skips ids without an
    // entry.
    std::shared_ptr<HttpOperation> operation = std::move(it->second.operation);
    _live.erase(it);
    if (operation) operation->abort();
  }

  [[nodiscard]] std::size_t in_flight() const override { return _live.size(); }

  // Calls back every request that finished, in the order they finished.
  void deliver() {
    while (!_finished.empty()) {
      Finished done = std::move(_finished.front());
      _finished.pop_front();
      const auto it = _live.find(done.id);
      if (it == _live.end()) continue;  // cancelled
      // The entry is gone before the callback runs, so the callback may call request or cancel
      // without disturbing an entry in use.
      HttpCallback callback = std::move(it->second.callback);
      _live.erase(it);
      if (callback) callback(done.response);
    }
  }

private:
  struct Live {
    HttpCallback callback;
    std::shared_ptr<HttpOperation> operation;
  };
  struct Finished {
    HttpRequestId id;
    HttpResponse response;
  };

  NetContextPtr _context;
  HttpRequestId _next_id = 0;
  std::map<HttpRequestId, Live> _live;
  std::deque<Finished> _finished;
};

// --- websocket ---------------------------------------------------------------------------------------

// What the socket's user and its connection share: the state and the events not yet polled.
struct WsChannel {
  // Both sides hold the channel through a shared pointer, so a session that outlives its
  // BeastWebSocket can still write to it, and events queued before a close stay there for poll.
  WsState state = WsState::IDLE;
  std::deque<WsEvent> events;
  bool closed_reported = false;

  void open() {
    state = WsState::OPEN;
    events.push_back({WsEvent::Kind::OPENED, {}});
  }
  void closed(std::string reason) {
    state = WsState::CLOSED;
    // An end can be reported more than once, for example by abort after the server has already
    // closed. The first reason is queued and later ones are dropped.
    if (closed_reported) return;
    closed_reported = true;
    events.push_back({WsEvent::Kind::CLOSED, std::move(reason)});
  }
};

class WsConnection {
public:
  virtual ~WsConnection() = default;
  virtual void start() = 0;
  virtual void write(std::string text) = 0;
  virtual void close() = 0;
  virtual void abort() = 0;
};

// Goes through resolve, connect, TLS and websocket handshake; from then on one read is pending
// while writes leave one at a time. As in HttpExchange, the handlers hold shared pointers that
// keep the session alive until the last of them has run.
template <class Stream>
class WsSession final : public WsConnection, public std::enable_shared_from_this<WsSession<Stream>> {
public:
  WsSession(const NetContextPtr& context, Url url, std::shared_ptr<WsChannel> channel)
      : _context(context), _url(std::move(url)), _resolver(context->io), _ws(_make_stream<Stream>(*context)),
        _channel(std::move(channel)) {}

  void start() override {
    auto self = this->shared_from_this();
    _resolver.async_resolve(_url.host, std::to_string(_url.port),
                            [self](error_code ec, tcp::resolver::results_type results) { self->_on_resolve(ec, results); });
  }

  void write(std::string text) override {
    _outbox.push_back(std::move(text));
    // Beast allows one write at a time. If A, B and C are sent in a row, A starts at once, B and C
    // wait in the outbox, and each completion starts the next.
    if (!_writing) _write_next();
  }

  void close() override {
    // Before the websocket handshake is through, no close frame can be sent, so the connection is
    // simply dropped.
    if (_channel->state != WsState::OPEN) return abort();
    _channel->state = WsState::CLOSING;
    auto self = this->shared_from_this();
    // Sends the close frame and waits for the peer's. Meanwhile the state CLOSING makes _on_read
    // leave the final report to this handler.
    _ws.async_close(websocket::close_code::normal, [self](error_code) {
      self->_shut_down();
      self->_channel->closed("closed");
    });
  }

  void abort() override {
    // Closing the socket does not end a name lookup, so the resolver is cancelled separately.
    _resolver.cancel();
    _shut_down();
    _channel->closed("closed");
  }

private:
  void _on_resolve(error_code ec, const tcp::resolver::results_type& results) {
    if (ec) return _fail("the host cannot be found: " + ec.message());
    auto self = this->shared_from_this();
    beast::get_lowest_layer(_ws).expires_after(CONNECT_TIMEOUT);
    beast::get_lowest_layer(_ws).async_connect(results,
                                               [self](error_code e, const tcp::endpoint&) { self->_on_connect(e); });
  }

  void _on_connect(error_code ec) {
    if (ec) return _fail("no connection: " + ec.message());
    auto self = this->shared_from_this();
    if constexpr (IS_TLS<Stream>) {
      // next_layer is the TLS stream below the websocket layer; its handshake has to be complete
      // before the websocket handshake can travel over it.
      if (!_prepare_tls(_ws.next_layer(), _url.host)) return _fail("TLS cannot be set up");
      _ws.next_layer().async_handshake(ssl::stream_base::client, [self](error_code e) { self->_on_tls(e); });
    } else {
      _on_tls({});
    }
  }

  void _on_tls(error_code ec) {
    if (ec) return _fail("TLS handshake failed: " + ec.message());
    // From here the websocket's own time-outs apply.
    beast::get_lowest_layer(_ws).expires_never();
    _ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::client));
    _ws.set_option(websocket::stream_base::decorator(
        [](websocket::request_type& req) { req.set(http::field::user_agent, USER_AGENT); }));
    // A longer message makes the pending read fail with message_too_big, which _on_read turns into
    // a close.
    _ws.read_message_max(MAX_WS_MESSAGE_BYTES);
    auto self = this->shared_from_this();
    _ws.async_handshake(_url.host_header(), _url.target, [self](error_code e) { self->_on_handshake(e); });
  }

  void _on_handshake(error_code ec) {
    if (ec) return _fail("the websocket handshake failed: " + ec.message());
    // The state may have moved on while the handshake was under way. Without this check open would
    // turn a closed channel back to OPEN and queue OPENED after CLOSED.
    if (_channel->state != WsState::CONNECTING) return;
    _channel->open();
    _ws.text(true);
    _read_next();
  }

  void _read_next() {
    auto self = this->shared_from_this();
    // A read stays pending for as long as the connection is open, also when no message is
    // expected: Beast handles pings and the peer's close frame inside a read.
    _ws.async_read(_buffer, [self](error_code ec, std::size_t) { self->_on_read(ec); });
  }

  void _on_read(error_code ec) {
    if (ec == websocket::error::message_too_big) {
      log_warning(WS_TAG, "a message over ", MAX_WS_MESSAGE_BYTES, " bytes came in: the connection is closed");
      _shut_down();
      return _channel->closed("message too big");
    }
    if (ec) {
      if (_channel->state == WsState::CLOSING) return;  // our own close finishes it
      _shut_down();
      return _channel->closed(ec == websocket::error::closed ? "closed by the server" : ec.message());
    }
    _channel->events.push_back({WsEvent::Kind::MESSAGE, beast::buffers_to_string(_buffer.data())});
    // async_read appends to the buffer. Without the consume, ab followed by cd would be reported
    // as ab and then abcd.
    _buffer.consume(_buffer.size());
    _read_next();
  }

  void _write_next() {
    // The state is checked before each message: once it leaves OPEN, what is still in the outbox
    // is not sent.
    if (_outbox.empty() || _channel->state != WsState::OPEN) {
      _writing = false;
      return;
    }
    _writing = true;
    auto self = this->shared_from_this();
    // The buffer only points at the front string, which has to stay in place until the handler
    // pops it. Messages pushed meanwhile do not move it, as push_back on a deque leaves existing
    // elements where they are.
    _ws.async_write(asio::buffer(_outbox.front()), [self](error_code ec, std::size_t) {
      self->_outbox.pop_front();
      if (ec) {
        self->_writing = false;
        return;  // the read side reports the closed connection
      }
      self->_write_next();
    });
  }

  void _fail(const std::string& why) {
    // After an abort the cancelled steps end with an error and arrive here; the channel is CLOSED
    // by then, so nothing is logged for them.
    if (_channel->state == WsState::CLOSED) return;
    log_warning(WS_TAG, _url.host_header(), _url.target, ": ", why);
    _shut_down();
    _channel->closed(why);
  }

  void _shut_down() {
    error_code ignored;
    // Pending operations on the socket now complete with an error, and their handlers release the
    // session. The socket may already be closed, so the result is ignored.
    beast::get_lowest_layer(_ws).socket().close(ignored);
  }

  NetContextPtr _context;  // first: it goes last
  Url _url;
  tcp::resolver _resolver;
  websocket::stream<Stream> _ws;
  beast::flat_buffer _buffer;
  std::deque<std::string> _outbox;
  bool _writing = false;
  std::shared_ptr<WsChannel> _channel;
};

class BeastWebSocket final : public WebSocket {
public:
  explicit BeastWebSocket(NetContextPtr context) : _context(std::move(context)) {}

  ~BeastWebSocket() override {
    // The session's handlers can keep it alive after this object, so it has to be told to stop.
    if (_connection) _connection->abort();
  }

  NetError connect(std::string_view url_text) override {
    // One object serves one connection, as a closed channel never returns to IDLE. A refused
    // address leaves the state as it was, so connect may be called again.
    if (_channel->state != WsState::IDLE) return NetError::ALREADY_STARTED;
    const std::optional<Url> url = parse_url(url_text);
    if (!url) return NetError::BAD_URL;
    if (!url->is_websocket()) return NetError::UNSUPPORTED_SCHEME;
    // Set before the start, because _on_handshake opens the channel only from CONNECTING.
    _channel->state = WsState::CONNECTING;
    if (url->is_secure()) {
      _connection = std::make_shared<WsSession<TlsStream>>(_context, *url, _channel);
    } else {
      _connection = std::make_shared<WsSession<PlainStream>>(_context, *url, _channel);
    }
    _connection->start();
    return NetError::NONE;
  }

  NetError send(std::string_view text) override {
    if (_channel->state != WsState::OPEN) return NetError::NOT_OPEN;
    if (text.size() > MAX_WS_MESSAGE_BYTES) {
      log_warning(WS_TAG, "a message of ", text.size(), " bytes is over the limit and was not sent");
      return NetError::TOO_LARGE;
    }
    _connection->write(std::string(text));
    return NetError::NONE;
  }

  void close() override {
    if (_connection && (_channel->state == WsState::CONNECTING || _channel->state == WsState::OPEN))
      _connection->close();
  }

  [[nodiscard]] WsState state() const override { return _channel->state; }

  [[nodiscard]] std::vector<WsEvent> poll() override {
    // The socket drives the shared io_context itself, so it goes on working after its network is
    // destroyed. HTTP steps may advance here as well, but their answers only join the client's
    // queue until Network::poll delivers them.
    _context->run_ready();
    std::vector<WsEvent> out(std::make_move_iterator(_channel->events.begin()),
                             std::make_move_iterator(_channel->events.end()));
    _channel->events.clear();
    return out;
  }

private:
  NetContextPtr _context;
  std::shared_ptr<WsChannel> _channel = std::make_shared<WsChannel>();
  std::shared_ptr<WsConnection> _connection;
};

// --- network -----------------------------------------------------------------------------------------

class BeastNetwork final : public Network {
public:
  // A TLS stream takes its settings from the context when it is created, so they have to be in
  // place before the first request or socket.
  explicit BeastNetwork(const NetOptions& options) { _setup_tls(_context->tls, options); }

  ~BeastNetwork() override {
    // Requests in flight are dropped, and what their ends left queued runs once, so that nothing
    // waiting in the io_context keeps the context alive through its own handlers.
    _http.abort_all();
    _context->run_ready();
  }

  [[nodiscard]] std::unique_ptr<WebSocket> make_web_socket() override {
    return std::make_unique<BeastWebSocket>(_context);
  }

  [[nodiscard]] HttpClient& http() override { return _http; }

  void poll() override {
    // The handlers run first, so a request that completes in this poll gets its callback in the
    // same poll.
    _context->run_ready();
    _http.deliver();
  }

private:
  // Declared before _http, which is built from it and is destroyed before it.
  NetContextPtr _context = std::make_shared<NetContext>();
  BeastHttpClient _http{_context};
};

}  // namespace

std::unique_ptr<Network> make_network(const NetOptions& options) { return std::make_unique<BeastNetwork>(options); }

}  // namespace eng
