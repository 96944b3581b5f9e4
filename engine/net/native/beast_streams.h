// The Boost.Beast headers, names and stream types that the two Beast files (the network's client side
// and the stand-in server's transport) share. Include it from nowhere else: it costs a minute per file.
#pragma once

#include <utility>  // Asio 1.74 needs std::exchange declared before its own headers under GCC 12

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <type_traits>

namespace eng::beast_streams {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using error_code = boost::system::error_code;

using PlainStream = beast::tcp_stream;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;
template <class Stream>
constexpr bool IS_TLS = std::is_same_v<Stream, TlsStream>;

}  // namespace eng::beast_streams
