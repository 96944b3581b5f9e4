// The system clipboard through SDL.
#include "engine/sys/clipboard.h"

#include <SDL.h>

namespace eng {

// Passes text to and from SDL's clipboard, refusing both ways until SDL's video part is running.
bool set_clipboard_text(std::string_view text) {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return false;
  const std::string copy(text);
  return SDL_SetClipboardText(copy.c_str()) == 0;
}

std::optional<std::string> get_clipboard_text() {
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_HasClipboardText() != SDL_TRUE) return std::nullopt;
  char* raw = SDL_GetClipboardText();
  if (!raw) return std::nullopt;
  // Copied first, because the buffer belongs to the caller and is released on the next line.
  std::string text(raw);
  SDL_free(raw);
  if (text.empty()) return std::nullopt;
  return text;
}

}  // namespace eng
