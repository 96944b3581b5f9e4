// Reading renderer pixels and PNG files, writing PNG files (stb, whose implementation is in libstb).
#include "engine/backend/headless/png_image.h"

#include "engine/core/log.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cmath>

namespace eng {

// Carries RGBA pictures between the renderer, PNG files and memory. Reading from the renderer or
// from a file builds a new PngImage, and failure gives an empty optional; write and pixel then
// work on the stored bytes. All of them rely on the same layout: four bytes a pixel and rows of
// width * 4 bytes with no padding.
std::optional<PngImage> PngImage::from_renderer(SDL_Renderer* renderer) {
  if (!renderer) return std::nullopt;
  PngImage image;
  if (SDL_GetRendererOutputSize(renderer, &image.width, &image.height) != 0 || image.width <= 0 || image.height <= 0) {
    log_error("[PngImage]", "no output size: ", SDL_GetError());
    return std::nullopt;
  }
  // With a logical size SDL reads only its viewport: the logical size is set aside for the read, so
  // the picture has the window's pixels, bars and all.
  int logical_w = 0, logical_h = 0;
  SDL_RenderGetLogicalSize(renderer, &logical_w, &logical_h);
  const bool to_target = SDL_GetRenderTarget(renderer) != nullptr;
  if (logical_w > 0 && !to_target) SDL_RenderSetLogicalSize(renderer, 0, 0);
  // The sides are widened before multiplying, so the byte count is not computed in int.
  std::vector<std::uint8_t> buffer(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
  const int read = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, buffer.data(), image.width * 4);
  // Put back before the result is checked, so a failed read also leaves the renderer with its
  // logical size.
  if (logical_w > 0 && !to_target) SDL_RenderSetLogicalSize(renderer, logical_w, logical_h);
  if (read != 0) {
    log_error("[PngImage]", "cannot read the renderer's pixels: ", SDL_GetError());
    return std::nullopt;
  }
  for (std::size_t i = 3; i < buffer.size(); i += 4) buffer[i] = 255;  // a screen has no transparency
  image.pixels = std::move(buffer);
  return image;
}

std::optional<PngImage> PngImage::read(const std::filesystem::path& path) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb deliver RGBA whatever the file holds; channels receives the file's own
  // count.
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    log_error("[PngImage]", "cannot read ", path.string(), ": ", stbi_failure_reason());
    return std::nullopt;
  }
  PngImage image;
  image.width = w;
  image.height = h;
  // The pixels are copied because the buffer belongs to stb and must be released with
  // stbi_image_free.
  image.pixels.assign(data, data + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  stbi_image_free(data);
  return image;
}

bool PngImage::write(const std::filesystem::path& path) const {
  // The fields are public and may disagree, so a buffer too short for the stated size is refused
  // before stb reads from it.
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<std::size_t>(width) * height * 4) return false;
  if (stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4) == 0) {
    log_error("[PngImage]", "cannot write ", path.string());
    return false;
  }
  return true;
}

std::array<std::uint8_t, 4> PngImage::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
  // In a picture 10 wide, the pixel at 3, 2 is number 23, so its bytes start at 92.
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4;
  return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
}

}  // namespace eng
