// The parts of a display that every backend shares: renderer queries, the logical size and screenshots.
#include "engine/draw/display.h"

#include "engine/core/log.h"

namespace eng {

SDL_Point Display::output_size() const {
  SDL_Point size{0, 0};
  if (_renderer) SDL_GetRendererOutputSize(_renderer, &size.x, &size.y);
  return size;
}

std::string Display::renderer_name() const {
  SDL_RendererInfo info{};
  if (!_renderer || SDL_GetRendererInfo(_renderer, &info) != 0 || !info.name) return "none";
  return info.name;
}

bool Display::is_accelerated() const {
  SDL_RendererInfo info{};
  return _renderer && SDL_GetRendererInfo(_renderer, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED) != 0;
}

void Display::_apply_logical_size() {
  const SDL_Point out = output_size();
  _logical_size = logical_screen_size(out.x, out.y);
  if (_renderer)
    SDL_RenderSetLogicalSize(_renderer, static_cast<int>(_logical_size.x), static_cast<int>(_logical_size.y));
}

bool Display::follow_window() {
  const SDL_Point out = output_size();
  if (logical_screen_size(out.x, out.y) == _logical_size) return false;
  _apply_logical_size();
  return true;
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
