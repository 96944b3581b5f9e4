// One websocket client interface: connect, send text, close, the state, and poll for what happened
// since the last poll (opened, a message, closed). Messages are text (JSON frames); each is at most
// MAX_WS_MESSAGE_BYTES either way.
//
// Nothing here blocks and nothing calls back: the owner polls once per frame on the main loop.
#pragma once

#include "engine/net/net_error.h"

#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class WsState { IDLE, CONNECTING, OPEN, CLOSING, CLOSED };

struct WsEvent {
  enum class Kind { OPENED, MESSAGE, CLOSED };
  Kind kind = Kind::MESSAGE;
  std::string text;  // the message for MESSAGE; a short reason for CLOSED (for logs only)
};

class WebSocket {
public:
  virtual ~WebSocket() = default;

  // Starts opening ws:// or wss://; NONE when it started (the socket is then CONNECTING). A socket is
  // opened once: make a new one to reconnect.
  [[nodiscard]] virtual NetError connect(std::string_view url) = 0;
  // Queues one text message on an open socket. Refused (and logged) over the size cap or when the
  // socket is not open.
  [[nodiscard]] virtual NetError send(std::string_view text) = 0;
  // Starts a normal close; a socket still opening is abandoned. CLOSED follows through poll.
  virtual void close() = 0;
  [[nodiscard]] virtual WsState state() const = 0;
  // Drives the network and hands over every event since the last call, oldest first.
  [[nodiscard]] virtual std::vector<WsEvent> poll() = 0;
};

}  // namespace eng
