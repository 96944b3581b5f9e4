// A small hidden window on SDL's offscreen driver with the accelerated (GL) renderer, for drawing
// tests of what only that renderer does. ok() is false where no GL comes up; such tests skip.
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>

namespace vx_test {

class GlTarget {
public:
  GlTarget(int w, int h) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    _video = true;
    _window = SDL_CreateWindow("test", 0, 0, w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    if (_window) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (_renderer) clear();
  }
  ~GlTarget() {
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    if (_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  GlTarget(const GlTarget&) = delete;
  GlTarget& operator=(const GlTarget&) = delete;

  bool ok() const { return _renderer != nullptr; }
  SDL_Renderer* renderer() const { return _renderer; }
  void clear(std::uint8_t r = 0, std::uint8_t g = 0, std::uint8_t b = 0) {
    SDL_SetRenderDrawColor(_renderer, r, g, b, 255);
    SDL_RenderClear(_renderer);
  }

  // {r, g, b} at x, y of what is drawn so far.
  std::array<int, 3> rgb(int x, int y) const {
    std::uint32_t p = 0;
    const SDL_Rect one{x, y, 1, 1};
    SDL_RenderReadPixels(_renderer, &one, SDL_PIXELFORMAT_ARGB8888, &p, 4);
    return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)};
  }

private:
  bool _video = false;
  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
};

}  // namespace vx_test
