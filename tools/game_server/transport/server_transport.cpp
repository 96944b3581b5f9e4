// The stand-in server's listener and sessions on Boost.Beast (the only server file that includes it).
//
// Sections: helpers - websocket session - HTTP session - transport.
#include "tools/game_server/transport/server_transport.h"

#include "engine/net/native/beast_streams.h"
#include "engine/net/net_limits.h"

#include <boost/asio/signal_set.hpp>

#include <chrono>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>

namespace vxserver {

namespace {

using namespace eng::beast_streams;
using Clock = std::chrono::steady_clock;

// Accepts loopback connections and turns their bytes into calls on `GameServer`. Each connection
// starts as an `HttpSession`, which answers requests one after another or hands its stream to a
// `WsServerSession` on an upgrade. Messages to clients travel the other way: the game calls the
// transport by connection id, and the transport finds the session and queues the text. Handlers
// run inside `poll` or `run_for` on the calling thread and share state without locks, so only one
// thread may drive a transport. Sessions stay alive through the `self` pointer held by their
// pending operations.
constexpr auto READ_TIMEOUT = std::chrono::seconds(60);
constexpr auto TICK_EVERY = std::chrono::milliseconds(100);
constexpr std::size_t MAX_HEADER_BYTES = 16 * 1024;
constexpr std::size_t MAX_PUSHED_BYTES = 16 * eng::MAX_WS_MESSAGE_BYTES;

// --- helpers -----------------------------------------------------------------------------------------

int _hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Undoes form encoding: "a+b%41" becomes "a bA", since 4 * 16 + 1 = 65. A broken or cut-off escape
// is copied as it stands, so "100%" stays "100%".
std::string _decode(std::string_view s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && _hex(s[i + 1]) >= 0 && _hex(s[i + 2]) >= 0) {
      out += static_cast<char>(_hex(s[i + 1]) * 16 + _hex(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

// "since=5&x" gives since = "5" and x = "". Empty pairs, as in "a=1&&b=2", are skipped, and the
// last value of a repeated name wins.
std::map<std::string, std::string> _parse_query(std::string_view q) {
  std::map<std::string, std::string> out;
  while (!q.empty()) {
    const std::size_t amp = q.find('&');
    const std::string_view pair = q.substr(0, amp);
    const std::size_t eq = pair.find('=');
    if (!pair.empty())
      out[_decode(pair.substr(0, eq))] = eq == std::string_view::npos ? std::string() : _decode(pair.substr(eq + 1));
    if (amp == std::string_view::npos) break;
    q.remove_prefix(amp + 1);
  }
  return out;
}

// Pages served from this machine may call the server (the browser build under test); no other origin.
bool _is_loopback_origin(std::string_view origin) {
  // The colon that ends each prefix makes the port mandatory and stops longer host names that
  // merely begin with localhost.
  for (std::string_view prefix : {"http://127.0.0.1:", "http://localhost:", "https://127.0.0.1:", "https://localhost:"})
    if (origin.substr(0, prefix.size()) == prefix) return true;
  return false;
}

double _seconds_since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// What sessions need of the transport.
class Hub {
public:
  virtual ~Hub() = default;
  virtual GameServer& game() = 0;
  virtual double now() const = 0;
  // Weak, so that the transport's table does not keep a finished session alive.
  virtual ConnectionId add_socket(std::weak_ptr<class SocketHandle> socket) = 0;
  virtual void drop_socket(ConnectionId id) = 0;
};

// Hides the stream type, so plain and TLS websocket sessions fit in one table.
class SocketHandle {
public:
  virtual ~SocketHandle() = default;
  virtual void send(std::string text) = 0;
  virtual void close() = 0;
};

// --- websocket session -------------------------------------------------------------------------------

template <class Stream>
class WsServerSession final : public SocketHandle, public std::enable_shared_from_this<WsServerSession<Stream>> {
public:
  WsServerSession(Hub& hub, Stream&& stream) : _hub(hub), _ws(std::move(stream)) {}

  void accept(http::request<http::string_body> request) {
    // Switches off the deadline left over from the HTTP read; the websocket stream brings its own
    // timeouts, and two sets would interfere.
    beast::get_lowest_layer(_ws).expires_never();
    _ws.set_option(websocket::stream_base::timeout::suggested(beast::role_type::server));
    _ws.read_message_max(eng::MAX_WS_MESSAGE_BYTES);
    auto self = this->shared_from_this();
    _ws.async_accept(request, [self](error_code ec) {
      // A failed handshake was never registered, so there is nothing to report to the game.
      if (ec) return;
      // Registered before `ws_opened`, so the game can already send to this id from inside that
      // call.
      self->_id = self->_hub.add_socket(self);
      self->_hub.game().ws_opened(self->_id, self->_hub.now());
      self->_ws.text(true);
      self->_read();
    });
  }

  void send(std::string text) override {
    // Tests push messages over the clients' limit on purpose; only the absurd is held back.
    if (_closing || text.size() > MAX_PUSHED_BYTES) return;
    _outbox.push_back(std::move(text));
    // While a write is running the text just waits in the queue, and the end of that write picks
    // it up. Beast allows one outstanding write per websocket.
    if (!_writing) _write_next();
  }

  void close() override {
    if (_closing) return;
    // From here on `send` drops new text. If a write is running, `_write_next` starts the close
    // once the queue is empty.
    _closing = true;
    auto self = this->shared_from_this();
    // Whatever is queued goes out first.
    if (!_writing) _ws.async_close(websocket::close_code::normal, [self](error_code) { self->_gone(); });
  }

private:
  void _read() {
    auto self = this->shared_from_this();
    _ws.async_read(_buffer, [self](error_code ec, std::size_t) {
      if (ec) {
        if (ec == websocket::error::message_too_big)
          std::fprintf(stderr, "game_server: a message over %zu bytes closed socket %llu\n", eng::MAX_WS_MESSAGE_BYTES,
                       static_cast<unsigned long long>(self->_id));
        // No further read is started, so the session ends when its other operations have finished.
        return self->_gone();
      }
      const std::string text = beast::buffers_to_string(self->_buffer.data());
      // Without this the next message would be appended to the one just handled.
      self->_buffer.consume(self->_buffer.size());
      self->_hub.game().ws_message(self->_id, text, self->_hub.now());
      // The next read starts only after the game has handled this message, which keeps a client's
      // messages in order.
      self->_read();
    });
  }

  void _write_next() {
    // Reached when the last queued text has gone out; a close asked for in the meantime happens
    // now.
    if (_outbox.empty()) {
      _writing = false;
      if (_closing) {
        auto self = this->shared_from_this();
        _ws.async_close(websocket::close_code::normal, [self](error_code) { self->_gone(); });
      }
      return;
    }
    _writing = true;
    auto self = this->shared_from_this();
    // The buffer points into the front string, so that string stays in the deque until the write
    // ends. Appending to a deque does not move its elements.
    _ws.async_write(asio::buffer(_outbox.front()), [self](error_code ec, std::size_t) {
      self->_outbox.pop_front();
      if (ec) {
        self->_writing = false;
        return self->_gone();
      }
      self->_write_next();
    });
  }

  void _gone() {
    // A failed read, a failed write and a finished close can all arrive here for one socket; the
    // flag makes the game hear of it once. An id of 0 means the socket was never registered.
    if (_reported || _id == 0) return;
    _reported = true;
    error_code ignored;
    beast::get_lowest_layer(_ws).socket().close(ignored);
    // Removed from the table first, so whatever the game sends to this id during `ws_closed` is
    // ignored.
    _hub.drop_socket(_id);
    _hub.game().ws_closed(_id, _hub.now());
  }

  Hub& _hub;
  websocket::stream<Stream> _ws;
  beast::flat_buffer _buffer;
  std::deque<std::string> _outbox;
  ConnectionId _id = 0;
  bool _writing = false;
  bool _closing = false;
  bool _reported = false;
};

// --- HTTP session ------------------------------------------------------------------------------------

template <class Stream>
class HttpSession final : public std::enable_shared_from_this<HttpSession<Stream>> {
public:
  HttpSession(Hub& hub, Stream&& stream) : _hub(hub), _stream(std::move(stream)), _timer(_stream.get_executor()) {}

  void start() {
    auto self = this->shared_from_this();
    if constexpr (IS_TLS<Stream>) {
      // The deadline covers the handshake, so a client that connects and stays silent does not
      // hold the session forever.
      beast::get_lowest_layer(_stream).expires_after(READ_TIMEOUT);
      _stream.async_handshake(ssl::stream_base::server, [self](error_code ec) {
        // On a failed handshake nothing new is started, and the session goes away with the last
        // `self`.
        if (!ec) self->_read();
      });
    } else {
      _read();
    }
  }

private:
  void _read() {
    // A parser serves one message only, so each request on a kept-alive connection gets a new one.
    // `_buffer` is kept, because it may already hold the start of the next request.
    _parser.emplace();
    _parser->body_limit(eng::MAX_HTTP_BODY_BYTES);
    _parser->header_limit(MAX_HEADER_BYTES);
    beast::get_lowest_layer(_stream).expires_after(READ_TIMEOUT);
    auto self = this->shared_from_this();
    http::async_read_header(_stream, _buffer, *_parser, [self](error_code ec, std::size_t) { self->_on_header(ec); });
  }

  // Beast 1.74 holds only bodies of unknown length to the limit; a declared length is checked here.
  void _on_header(error_code ec) {
    if (ec) return _shut();
    const boost::optional<std::uint64_t> length = _parser->content_length();
    // Takes the same route as a limit hit while reading, so both give a 413, here without reading
    // the body.
    if (length && *length > eng::MAX_HTTP_BODY_BYTES) return _on_read(http::error::body_limit);
    auto self = this->shared_from_this();
    http::async_read(_stream, _buffer, *_parser, [self](error_code e, std::size_t) { self->_on_read(e); });
  }

  void _on_read(error_code ec) {
    // Handled before the general error case, because the client should get an answer instead of a
    // bare disconnect.
    if (ec == http::error::body_limit) return _answer_plain(413, "the body is over the size limit", false);
    if (ec) return _shut();
    http::request<http::string_body> request = _parser->release();
    const std::string_view target = request.target();
    const std::size_t q = target.find('?');
    HttpIn in;
    in.method = std::string(request.method_string());
    in.path = std::string(target.substr(0, q));
    if (q != std::string_view::npos) in.query = _parse_query(target.substr(q + 1));
    for (const auto& field : request) {
      std::string name(field.name_string());
      // Header names arrive in any case; the origin lookup below and `bearer_user` search in lower
      // case. A repeated header keeps its last value.
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      in.headers[name] = std::string(field.value());
    }
    const auto origin = in.headers.find("origin");
    _origin = origin == in.headers.end() ? std::string() : origin->second;
    // Comes before the upgrade branch, so websockets are held to the same rule. Clients that send
    // no Origin pass.
    if (!_origin.empty() && !_is_loopback_origin(_origin)) return _answer_plain(403, "origin refused", false);

    if (websocket::is_upgrade(request)) {
      if (!GameServer::is_websocket_path(in.path)) return _answer_plain(404, "not found", false);
      // The stream moves to the new session, so this one must not touch it again; returning
      // without a new read lets it end.
      auto session = std::make_shared<WsServerSession<Stream>>(_hub, std::move(_stream));
      session->accept(std::move(request));
      return;
    }
    // Browser preflights are answered here and never reach the game. The headers they ask for are
    // added in `_answer`.
    if (in.method == "OPTIONS") return _answer_plain(204, "", request.keep_alive());
    in.body = std::move(request.body());
    const HttpOut out = _hub.game().handle_http(in, _hub.now());
    _keep_alive = request.keep_alive();
    if (out.delay_seconds <= 0.0) return _answer(out);
    _timer.expires_after(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(out.delay_seconds)));
    auto self = this->shared_from_this();
    // The reply is captured by value because the local one is gone when the timer fires. Waiting
    // on a timer leaves the other sessions running.
    _timer.async_wait([self, out](error_code e) {
      if (!e) self->_answer(out);
    });
  }

  void _answer_plain(int status, const std::string& text, bool keep_alive) {
    HttpOut out;
    out.status = status;
    out.content_type = "text/plain";
    out.body = text;
    _keep_alive = keep_alive;
    _answer(out);
  }

  void _answer(const HttpOut& out) {
    // Closes the connection without sending a byte, which the client sees as no answer at all.
    if (out.drop) return _shut();
    auto response = std::make_shared<http::response<http::string_body>>(static_cast<http::status>(out.status), 11);
    response->set(http::field::server, "vornix-stand-in");
    response->set(http::field::content_type, out.content_type);
    response->set(http::field::cache_control, "no-store");
    if (!out.location.empty()) response->set(http::field::location, out.location);
    // The page's own origin is echoed back, and Vary tells caches that the reply depends on it.
    if (!_origin.empty()) {
      response->set(http::field::access_control_allow_origin, _origin);
      response->set(http::field::access_control_allow_headers, "Content-Type, Authorization, Accept");
      response->set(http::field::access_control_allow_methods, "GET, POST, PUT, PATCH, DELETE, OPTIONS");
      response->set(http::field::vary, "Origin");
    }
    response->body() = out.body;
    response->keep_alive(_keep_alive);
    // Must follow the body, since it derives the Content-Length from it.
    response->prepare_payload();
    auto self = this->shared_from_this();
    // The lambda holds `response` because the write reads from it until it completes.
    http::async_write(_stream, *response, [self, response](error_code ec, std::size_t) {
      if (ec || !self->_keep_alive) return self->_shut();
      // The next request is read only after this reply is out, so replies keep the order of the
      // requests.
      self->_read();
    });
  }

  void _shut() {
    error_code ignored;
    beast::get_lowest_layer(_stream).socket().shutdown(tcp::socket::shutdown_both, ignored);
    beast::get_lowest_layer(_stream).socket().close(ignored);
  }

  Hub& _hub;
  Stream _stream;
  asio::steady_timer _timer;
  beast::flat_buffer _buffer;
  std::optional<http::request_parser<http::string_body>> _parser;
  std::string _origin;
  bool _keep_alive = false;
};

// --- transport ---------------------------------------------------------------------------------------

class BeastTransport final : public ServerTransport, public Hub, public WsOutbox {
public:
  BeastTransport(GameServerOptions options, bool tls)
      : _acceptor(_io), _tick(_io), _tls_on(tls), _game(*this, std::move(options)) {}

  // Returns an empty text on success, otherwise the reason. The accept and the tick started at the
  // end only queue work; nothing is served until `poll` or `run_for` runs.
  std::string listen(const TransportOptions& options) {
    error_code ec;
    if (_tls_on) {
      _tls.use_certificate_chain_file(options.tls_cert_file, ec);
      if (ec) return "the certificate cannot be read: " + ec.message();
      _tls.use_private_key_file(options.tls_key_file, ssl::context::pem, ec);
      if (ec) return "the key cannot be read: " + ec.message();
    }
    const tcp::endpoint at(asio::ip::make_address_v4("127.0.0.1"), options.port);
    _acceptor.open(at.protocol(), ec);
    // Each step runs only if the one before succeeded, so `ec` still holds the first failure when
    // it is reported.
    if (!ec) _acceptor.set_option(tcp::acceptor::reuse_address(true), ec);
    if (!ec) _acceptor.bind(at, ec);
    if (!ec) _acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec) return "cannot listen on 127.0.0.1:" + std::to_string(options.port) + ": " + ec.message();
    // Read back from the socket because a requested port of 0 is replaced by one the system
    // picked.
    _port = _acceptor.local_endpoint(ec).port();
    _accept();
    _schedule_tick();
    return {};
  }

  [[nodiscard]] std::uint16_t port() const override { return _port; }
  [[nodiscard]] bool is_tls() const override { return _tls_on; }
  [[nodiscard]] GameServer& server() override { return _game; }
  GameServer& game() override { return _game; }
  double now() const override { return _seconds_since(_start); }

  void poll() override {
    // A stopped context runs nothing until it is restarted, for example after a signal ended
    // `run_for`.
    if (_io.stopped()) _io.restart();
    _io.poll();
  }

  void run_for(double seconds) override {
    asio::signal_set signals(_io, SIGINT, SIGTERM);
    signals.async_wait([this](error_code ec, int) {
      // Leaving `run_for` destroys the signal set and cancels this wait with an error. Without the
      // check, that late handler would stop a later run.
      if (!ec) _io.stop();
    });
    if (_io.stopped()) _io.restart();
    _io.run_for(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
  }

  ConnectionId add_socket(std::weak_ptr<SocketHandle> socket) override {
    const ConnectionId id = _next_socket++;
    _sockets[id] = std::move(socket);
    return id;
  }

  void drop_socket(ConnectionId id) override { _sockets.erase(id); }

  void send(ConnectionId id, std::string text) override {
    const auto it = _sockets.find(id);
    // A socket may have closed since the game chose to send, so an unknown id is ignored; the same
    // goes for a session that has already ended.
    if (it == _sockets.end()) return;
    if (auto socket = it->second.lock()) socket->send(std::move(text));
  }

  void close(ConnectionId id) override {
    const auto it = _sockets.find(id);
    if (it == _sockets.end()) return;
    if (auto socket = it->second.lock()) socket->close();
  }

private:
  void _accept() {
    _acceptor.async_accept([this](error_code ec, tcp::socket socket) {
      // The acceptor is closing, so the loop ends. After any other error it goes on, and one
      // failed connection does not stop the server.
      if (ec == asio::error::operation_aborted) return;
      if (!ec) {
        beast::tcp_stream stream(std::move(socket));
        if (_tls_on) {
          std::make_shared<HttpSession<TlsStream>>(*this, TlsStream(std::move(stream), _tls))->start();
        } else {
          std::make_shared<HttpSession<PlainStream>>(*this, std::move(stream))->start();
        }
      }
      _accept();
    });
  }

  void _schedule_tick() {
    _tick.expires_after(TICK_EVERY);
    _tick.async_wait([this](error_code ec) {
      if (ec) return;
      _game.tick(now());
      // Set again after the tick has run, so ticks never overlap; a slow one delays the next.
      _schedule_tick();
    });
  }

  // Declared first because the acceptor and the timer are built on it, and so destroyed after
  // them.
  asio::io_context _io;
  ssl::context _tls{ssl::context::tls_server};
  tcp::acceptor _acceptor;
  asio::steady_timer _tick;
  bool _tls_on;
  std::uint16_t _port = 0;
  Clock::time_point _start = Clock::now();
  std::map<ConnectionId, std::weak_ptr<SocketHandle>> _sockets;
  // Starts at 1, since sessions use 0 for "not registered".
  ConnectionId _next_socket = 1;
  GameServer _game;
};

}  // namespace

TransportOpened ServerTransport::open(GameServerOptions server, TransportOptions options) {
  // Either file alone counts as a wish for TLS, so a forgotten key or certificate is an error, not
  // a silent fall back to plain HTTP.
  const bool tls = !options.tls_cert_file.empty() || !options.tls_key_file.empty();
  if (tls && (options.tls_cert_file.empty() || options.tls_key_file.empty()))
    return {nullptr, "TLS needs both a certificate and a key file"};
  auto transport = std::make_unique<BeastTransport>(std::move(server), tls);
  const std::string error = transport->listen(options);
  if (!error.empty()) return {nullptr, error};
  return {std::move(transport), {}};
}

}  // namespace vxserver
