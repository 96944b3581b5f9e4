// The parts of a display that every backend shares: renderer queries, the logical size and screenshots.
#include "engine/draw/display.h"

#include "engine/core/log.h"

#include <SDL2/SDL_video.h>

#include <algorithm>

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

// Worked out here rather than by SDL_RenderWindowToLogical, whose screen-density factor is kept from
// the last resize it saw and can be out of step with the window in a browser page.
Vec2 Display::window_to_logical(Vec2 window_point) const {
  const SDL_Point out = output_size();
  int w = out.x, h = out.y;  // a display without a window counts in pixels
  if (SDL_Window* window = _renderer ? SDL_RenderGetWindow(_renderer) : nullptr) SDL_GetWindowSize(window, &w, &h);
  if (w <= 0 || h <= 0) return pixels_to_logical(window_point);
  return pixels_to_logical({window_point.x * static_cast<float>(out.x) / static_cast<float>(w),
                            window_point.y * static_cast<float>(out.y) / static_cast<float>(h)});
}

Vec2 Display::pixels_to_logical(Vec2 pixel) const {
  const SDL_Point out = output_size();
  if (out.x <= 0 || out.y <= 0 || _logical_size.x <= 0.0f || _logical_size.y <= 0.0f) return pixel;
  const float scale = std::min(static_cast<float>(out.x) / _logical_size.x, static_cast<float>(out.y) / _logical_size.y);
  const Vec2 bars{(static_cast<float>(out.x) - _logical_size.x * scale) / 2.0f,
                  (static_cast<float>(out.y) - _logical_size.y * scale) / 2.0f};
  return {(pixel.x - bars.x) / scale, (pixel.y - bars.y) / scale};
}

}  // namespace eng
