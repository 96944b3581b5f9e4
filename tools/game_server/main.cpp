// game_server: the stand-in game server (game_server --help).
#include "tools/game_server/core/server_options.h"
#include "tools/game_server/transport/server_transport.h"

#include <cstdio>
#include <string>
#include <vector>

// Parses the arguments, opens the transport, prints the listening line and serves until the time
// limit or a stop signal. The exit code is 2 for bad arguments, 1 when the transport cannot open,
// and 0 after help or a finished run.
int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const vxserver::ServerOptionsResult parsed = vxserver::parse_server_options(args);
  if (!parsed.ok()) {
    std::fprintf(stderr, "game_server: %s (see --help)\n", parsed.error.c_str());
    return 2;
  }
  const vxserver::ServerOptions& o = parsed.options;
  if (o.show_help) {
    std::fputs(vxserver::server_help(), stdout);
    return 0;
  }
  vxserver::TransportOptions transport;
  transport.port = o.port;
  transport.tls_cert_file = o.tls_cert_file;
  transport.tls_key_file = o.tls_key_file;
  vxserver::TransportOpened opened = vxserver::ServerTransport::open(o.server, transport);
  if (!opened.transport) {
    std::fprintf(stderr, "game_server: %s\n", opened.error.c_str());
    return 1;
  }
  // Asks the transport for the port, since port 0 lets the system choose one.
  std::printf("listening 127.0.0.1:%u\n", static_cast<unsigned>(opened.transport->port()));
  // Piped output is buffered, and without the flush a waiting parent process would not see the
  // line while `run_for` blocks.
  std::fflush(stdout);
  opened.transport->run_for(o.time_limit_seconds);
  return 0;
}
