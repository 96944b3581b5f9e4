// The windowed display.
#include "engine/backend/sdl/sdl_display.h"

#include "engine/backend/headless/png_image.h"
#include "engine/core/log.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// The largest window of the design aspect that fits in nine tenths of the usable screen, never
// bigger than the design size itself.
SDL_Point fitted_window_size(Vec2 logical) {
  SDL_Rect usable{0, 0, static_cast<int>(logical.x), static_cast<int>(logical.y)};
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return {usable.w, usable.h};
  const float k = std::min({1.0f, 0.9f * usable.w / logical.x, 0.9f * usable.h / logical.y});
  return {std::max(1, static_cast<int>(std::lround(logical.x * k))), std::max(1, static_cast<int>(std::lround(logical.y * k)))};
}

}  // namespace

std::unique_ptr<SdlDisplay> SdlDisplay::create(const DisplayOptions& options) {
  auto display = std::make_unique<SdlDisplay>(Token{});
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      log_error("[SdlDisplay]", "no video: ", SDL_GetError());
      return nullptr;
    }
    display->_owns_video = true;
  }
  SDL_Point size{options.window_width, options.window_height};
  if (size.x <= 0 || size.y <= 0) size = fitted_window_size(DESIGN_SIZE);
  Uint32 window_flags = SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) window_flags |= SDL_WINDOW_RESIZABLE;
  // The accelerated renderer draws with GL: a window made for GL from the start spares SDL
  // destroying and making it again when the renderer comes. Without GL, a plain window.
  display->_window = SDL_CreateWindow(options.title.c_str(), options.window_x, options.window_y, size.x, size.y,
                                      window_flags | SDL_WINDOW_OPENGL);
  if (!display->_window)
    display->_window =
        SDL_CreateWindow(options.title.c_str(), options.window_x, options.window_y, size.x, size.y, window_flags);
  if (!display->_window) {
    log_error("[SdlDisplay]", "no window: ", SDL_GetError());
    return nullptr;
  }
  Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
  if (options.vsync == VSync::ON) flags |= SDL_RENDERER_PRESENTVSYNC;
  display->_renderer = SDL_CreateRenderer(display->_window, -1, flags);
  if (!display->_renderer) {
    log_warning("[SdlDisplay]", "no accelerated renderer (", SDL_GetError(), "), drawing in software");
    display->_renderer = SDL_CreateRenderer(display->_window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!display->_renderer) {
    log_error("[SdlDisplay]", "no renderer: ", SDL_GetError());
    return nullptr;
  }
  display->_apply_logical_size();
  return display;
}

SdlDisplay::~SdlDisplay() {
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_window) SDL_DestroyWindow(_window);
  if (_owns_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlDisplay::screenshot(const std::filesystem::path& png) {
  const auto image = PngImage::from_renderer(_renderer);
  return image && image->write(png);
}

}  // namespace eng
