// The stand-in server's command line (game_server --help prints the whole interface).
#pragma once

#include "tools/game_server/core/game_server.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vxserver {

struct ServerOptions {
  std::uint16_t port = 0;
  double time_limit_seconds = 600.0;
  GameServerOptions server;
  std::string tls_cert_file;
  std::string tls_key_file;
  bool show_help = false;
};

struct ServerOptionsResult {
  ServerOptions options;
  std::string error;  // empty when the arguments were good
  [[nodiscard]] bool ok() const { return error.empty(); }
};

[[nodiscard]] ServerOptionsResult parse_server_options(const std::vector<std::string>& args);
[[nodiscard]] const char* server_help();

}  // namespace vxserver
