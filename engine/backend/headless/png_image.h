// An RGBA picture in memory that comes from the renderer or a PNG file and goes to a PNG file:
// screenshots for tests, tools and the headless run.
#pragma once

#include <SDL2/SDL_render.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace eng {

struct PngImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // RGBA, rows top to bottom, packed

  // What the renderer's current target shows (the letterboxed viewport of a window), fully opaque.
  [[nodiscard]] static std::optional<PngImage> from_renderer(SDL_Renderer* renderer);
  [[nodiscard]] static std::optional<PngImage> read(const std::filesystem::path& path);
  [[nodiscard]] bool write(const std::filesystem::path& path) const;

  // {r, g, b, a} at x, y; zeros outside the picture.
  std::array<std::uint8_t, 4> pixel(int x, int y) const;
};

}  // namespace eng
