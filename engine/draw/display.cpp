// The parts of a display that every backend shares: renderer queries and mapping to logical space.
#include "engine/draw/display.h"

#include "engine/core/log.h"

namespace eng {

std::string Display::renderer_name() const {
  SDL_RendererInfo info{};
  if (!_renderer || SDL_GetRendererInfo(_renderer, &info) != 0 || !info.name) return "none";
  return info.name;
}

bool Display::is_accelerated() const {
  SDL_RendererInfo info{};
  return _renderer && SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

void Display::present() {
  if (_renderer) SDL_RenderPresent(_renderer);
}

bool Display::screenshot(const std::filesystem::path& png) {
  (void)png;
  log_error("[Display]", "this display cannot take screenshots");
  return false;
}

Vec2 Display::window_to_logical(Vec2 window_point) const {
  if (!_renderer) return window_point;
  float x = 0.0f, y = 0.0f;
  SDL_RenderWindowToLogical(_renderer, static_cast<int>(window_point.x), static_cast<int>(window_point.y), &x, &y);
  return {x, y};
}

}  // namespace eng
