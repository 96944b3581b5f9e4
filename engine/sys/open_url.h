// Opens a web page in the user's browser. Only plain http and https addresses pass: the address is
// checked by a strict parser first, so that a text from a server or a page can never run a program,
// open a local file or smuggle arguments to the opener.
#pragma once

#include <string_view>

namespace eng {

// Whether url is an absolute http or https address with a well-formed host, an optional port, no
// user part, and only the characters an address may hold (no blanks, quotes or control characters).
[[nodiscard]] bool is_web_url(std::string_view url);

// Checks the address, then hands it to the desktop's opener (xdg-open, started directly with an
// argument list, never through a shell) or to the browser. False when refused or when starting failed.
[[nodiscard]] bool open_url(std::string_view url);

}  // namespace eng
