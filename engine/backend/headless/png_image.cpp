// Reading renderer pixels and PNG files, writing PNG files (stb, whose implementation is in libstb).
#include "engine/backend/headless/png_image.h"

#include "engine/core/log.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cmath>

namespace eng {

std::optional<PngImage> PngImage::from_renderer(SDL_Renderer* renderer) {
  if (!renderer) return std::nullopt;
  int out_w = 0, out_h = 0;
  if (SDL_GetRendererOutputSize(renderer, &out_w, &out_h) != 0 || out_w <= 0 || out_h <= 0) {
    log_error("[PngImage]", "no output size: ", SDL_GetError());
    return std::nullopt;
  }
  // With a logical size the readable area is the viewport, scaled to output pixels.
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer, &viewport);
  float sx = 1.0f, sy = 1.0f;
  SDL_RenderGetScale(renderer, &sx, &sy);
  PngImage image;
  image.width = std::min(out_w, static_cast<int>(std::lround(viewport.w * sx)));
  image.height = std::min(out_h, static_cast<int>(std::lround(viewport.h * sy)));
  if (SDL_GetRenderTarget(renderer) != nullptr || image.width <= 0 || image.height <= 0) {
    image.width = out_w;
    image.height = out_h;
  }
  // Room for the whole output, so a viewport a pixel off from the estimate still fits.
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(out_w) * static_cast<std::size_t>(out_h) * 4);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, buffer.data(), image.width * 4) != 0) {
    log_error("[PngImage]", "cannot read the renderer's pixels: ", SDL_GetError());
    return std::nullopt;
  }
  buffer.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
  for (std::size_t i = 3; i < buffer.size(); i += 4) buffer[i] = 255;  // a screen has no transparency
  image.pixels = std::move(buffer);
  return image;
}

std::optional<PngImage> PngImage::read(const std::filesystem::path& path) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    log_error("[PngImage]", "cannot read ", path.string(), ": ", stbi_failure_reason());
    return std::nullopt;
  }
  PngImage image;
  image.width = w;
  image.height = h;
  image.pixels.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(data);
  return image;
}

bool PngImage::write(const std::filesystem::path& path) const {
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * height * 4) return false;
  if (stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
    log_error("[PngImage]", "cannot write ", path.string());
    return false;
  }
  return true;
}

std::array<std::uint8_t, 4> PngImage::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

}  // namespace eng
