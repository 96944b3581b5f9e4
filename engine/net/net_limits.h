// Size caps of everything the network layer takes in, the same natively and in the browser.
#pragma once

#include <cstddef>

namespace eng {

// One websocket message, either way. A larger one coming in closes the connection (natively) or is
// dropped (in the browser); a larger one going out is refused before it is sent.
inline constexpr std::size_t MAX_WS_MESSAGE_BYTES = 64 * 1024;
// One HTTP response body. A larger one ends the request with status 0.
inline constexpr std::size_t MAX_HTTP_BODY_BYTES = 1024 * 1024;

}  // namespace eng
