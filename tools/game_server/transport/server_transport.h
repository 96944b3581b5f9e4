// The stand-in server's sockets: one listener on 127.0.0.1 (never another address), HTTP/1.1 with
// keep-alive, the duel websocket on its path, and optionally TLS (https and wss) from a certificate
// and key file. Bodies are capped at 1 MiB and websocket messages at 64 KiB, as on the client.
//
// Everything runs on one io_context: `run_for` for the program, `poll` for tests that drive a client
// and this server on one thread.
#pragma once

#include "tools/game_server/core/game_server.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vxserver {

struct TransportOptions {
  std::uint16_t port = 0;  // 0: a free one, picked by the system
  std::string tls_cert_file;  // both set: TLS on every connection
  std::string tls_key_file;
};

class ServerTransport;

struct TransportOpened {
  std::unique_ptr<ServerTransport> transport;
  std::string error;  // why it could not listen, when transport is null
};

class ServerTransport {
public:
  [[nodiscard]] static TransportOpened open(GameServerOptions server, TransportOptions options);
  virtual ~ServerTransport() = default;

  [[nodiscard]] virtual std::uint16_t port() const = 0;
  [[nodiscard]] virtual bool is_tls() const = 0;
  [[nodiscard]] virtual GameServer& server() = 0;
  // Runs what is ready and returns.
  virtual void poll() = 0;
  // Serves until the time is up, or until SIGINT or SIGTERM.
  virtual void run_for(double seconds) = 0;
};

}  // namespace vxserver
