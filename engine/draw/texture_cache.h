// Vector art painted once into textures and drawn from them afterwards.
//
// Gems, tiles, frames and panels keep their shape from frame to frame; tessellating them again
// every frame costs several times more than drawing one textured quad. The caller names each
// picture by a key that holds everything that changes its pixels ("gem:red:64:selected"), and the
// cache paints it on first use into a render target of the given size.
//
// Painting into a transparent target with ordinary blending leaves colours multiplied by alpha, so
// entries are drawn with a premultiplied blend mode. Renderers without custom blend modes (the
// software renderer) get the pixels read back and divided by alpha once instead.
//
// Render targets die with the renderer: call clear() on SDL_RENDER_TARGETS_RESET or
// SDL_RENDER_DEVICE_RESET, or when the renderer is replaced.
#pragma once

#include "engine/core/math.h"
#include "engine/draw/texture.h"

#include <SDL2/SDL_render.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Canvas;
class FontChain;

class TextureCache {
public:
  // Above this many pixels in all entries, the oldest-used entries are dropped.
  static constexpr std::size_t DEFAULT_PIXEL_BUDGET = 16u * 1024u * 1024u;

  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture under key, or nullptr.
  const Texture* find(std::string_view key);
  // Paints key into a new texture of size pixels (rounded up) and keeps it. nullptr on failure.
  // The caller must have flushed its own drawing first: this switches the render target.
  const Texture* paint(SDL_Renderer* renderer, std::string_view key, Vec2 size,
                       const std::function<void(Canvas&)>& paint, FontChain* fonts);

  void clear();
  void set_pixel_budget(std::size_t pixels) { _budget = pixels; }

  int size() const { return static_cast<int>(_entries.size()); }
  std::size_t pixel_count() const { return _pixels; }

private:
  struct Entry {
    Texture texture;
    std::size_t last_use = 0;
  };
  void _evict_for(std::size_t pixels);
  [[nodiscard]] static std::optional<std::vector<std::uint8_t>> _read_straight_alpha(SDL_Renderer* renderer, int w,
                                                                                   int h);

  std::map<std::string, Entry, std::less<>> _entries;
  std::unique_ptr<Canvas> _painter;
  std::size_t _use_counter = 0;
  std::size_t _pixels = 0;
  std::size_t _budget = DEFAULT_PIXEL_BUDGET;
};

}  // namespace eng
