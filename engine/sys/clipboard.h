// The system clipboard, through SDL (which needs its video part running; without it both calls fail).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace eng {

[[nodiscard]] bool set_clipboard_text(std::string_view text);
// The clipboard's text; nothing when the clipboard is empty or cannot be read.
[[nodiscard]] std::optional<std::string> get_clipboard_text();

}  // namespace eng
