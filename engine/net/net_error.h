// Why a request or a socket could not be started; the number travels in log lines and messages
// ("WebSocket connect error: %d").
#pragma once

namespace eng {

enum class NetError {
  NONE = 0,
  BAD_URL = 1,             // not an address this side can open
  UNSUPPORTED_SCHEME = 2,  // the scheme does not fit (https for a socket, wss for a request)
  ALREADY_STARTED = 3,     // the socket is opening or open already
  TOO_LARGE = 4,           // a message or a request body over the size caps
  NOT_OPEN = 5,            // sending on a socket that is not open
  BACKEND = 6,             // the platform refused (the browser's own error)
};

[[nodiscard]] constexpr int net_error_code(NetError e) { return static_cast<int>(e); }

}  // namespace eng
