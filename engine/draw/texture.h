// An SDL texture owned by value, with its size, and the ways to make one (PNG file, pixels, surface,
// render target). Failures log a line and return nothing.
#pragma once

#include "engine/core/math.h"

#include <SDL2/SDL_render.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace eng {

enum class TextureFilter { NEAREST, LINEAR };

class Texture {
public:
  Texture() = default;

  // A PNG (or any image stb_image reads) decoded to RGBA.
  [[nodiscard]] static std::optional<Texture> load_png(SDL_Renderer* renderer, const std::filesystem::path& path);
  // Straight-alpha RGBA bytes, four per pixel, rows packed.
  [[nodiscard]] static std::optional<Texture> from_rgba(SDL_Renderer* renderer, const std::uint8_t* pixels, int width,
                                                        int height);
  [[nodiscard]] static std::optional<Texture> from_surface(SDL_Renderer* renderer, SDL_Surface* surface);
  // An empty texture, updated later with SDL_UpdateTexture (glyph atlases).
  [[nodiscard]] static std::optional<Texture> create_static(SDL_Renderer* renderer, int width, int height);
  // A texture that can be drawn into with SDL_SetRenderTarget.
  [[nodiscard]] static std::optional<Texture> create_target(SDL_Renderer* renderer, int width, int height);

  void set_filter(TextureFilter filter);
  // Textures painted by the texture cache hold colours already multiplied by alpha.
  void set_premultiplied(bool premultiplied) { _premultiplied = premultiplied; }
  bool is_premultiplied() const { return _premultiplied; }

  SDL_Texture* get() const { return _texture.get(); }
  int width() const { return _width; }
  int height() const { return _height; }
  Vec2 size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
  explicit operator bool() const { return _texture != nullptr; }

private:
  struct Deleter {
    void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  };
  [[nodiscard]] static std::optional<Texture> _wrap(SDL_Texture* texture);

  std::unique_ptr<SDL_Texture, Deleter> _texture;
  int _width = 0;
  int _height = 0;
  bool _premultiplied = false;
};

}  // namespace eng
