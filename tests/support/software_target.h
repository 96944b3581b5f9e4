// A small software renderer on a plain surface, for drawing tests that check pixels.
#pragma once

#include <SDL2/SDL.h>

#include <array>
#include <cstdint>

namespace vx_test {

// Draws into a surface in memory and reads pixels straight from it, so tests need no window; it
// starts out black.
class SoftwareTarget {
public:
  SoftwareTarget(int w, int h) {
    _surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    _renderer = SDL_CreateSoftwareRenderer(_surface);
    clear();
  }
  ~SoftwareTarget() {
    // The renderer draws into the surface, so it must go first.
    SDL_DestroyRenderer(_renderer);
    SDL_FreeSurface(_surface);
  }
  SoftwareTarget(const SoftwareTarget&) = delete;
  SoftwareTarget& operator=(const SoftwareTarget&) = delete;

  void clear(std::uint8_t r = 0, std::uint8_t g = 0, std::uint8_t b = 0) {
    SDL_SetRenderDrawColor(_renderer, r, g, b, 255);
    SDL_RenderClear(_renderer);
  }
  SDL_Renderer* renderer() const { return _renderer; }

  // {r, g, b} at x, y.
  std::array<int, 3> rgb(int x, int y) const {
    // SDL may hold draw commands back in a batch; without the flush the surface could lack the
    // latest ones.
    SDL_RenderFlush(_renderer);
    // Pitch counts bytes and may exceed 4 * w, so rows are stepped in bytes. x and y must lie
    // inside the surface.
    const auto* row = static_cast<const std::uint8_t*>(_surface->pixels) + y * _surface->pitch;
    const std::uint32_t p = reinterpret_cast<const std::uint32_t*>(row)[x];
    return {static_cast<int>((p >> 16) & 0xff), static_cast<int>((p >> 8) & 0xff), static_cast<int>(p & 0xff)};
  }

private:
  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _renderer = nullptr;
};

}  // namespace vx_test
