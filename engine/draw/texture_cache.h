// Vector art painted once into textures and drawn from them afterwards.
//
// Gems, tiles, frames and panels keep their shape from frame to frame; tessellating them again
// every frame costs several times more than drawing one textured quad. The caller names each
// picture by a key that holds everything that changes its pixels ("gem:red:64:selected"), and the
// cache paints it on first use into a free spot of an atlas page (a large render target), so that
// a screen full of cached pictures is still one batch of quads on one or two textures.
//
// Painting into a transparent target with ordinary blending leaves colours multiplied by alpha, so
// pages are drawn with a premultiplied blend mode. Renderers without custom blend modes (the
// software renderer) get each painted spot read back and divided by alpha once instead.
//
// When every page is full the cache starts over and repaints what is asked for next. Render
// targets die with the renderer: call clear() on SDL_RENDER_TARGETS_RESET or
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

// Where a cached picture lives: a region of an atlas page.
struct CachedArt {
  const Texture* texture = nullptr;
  Rect2 region;
};

class TextureCache {
public:
  static constexpr int ATLAS_PAGE_SIDE = 1024;
  static constexpr int MAX_PAGES = 8;

  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The picture under key, or nothing.
  std::optional<CachedArt> find(std::string_view key) const;
  // Paints key at size pixels (rounded up) into a page and keeps it; nothing on failure.
  // The caller must have flushed its own drawing first: this switches the render target.
  std::optional<CachedArt> paint(SDL_Renderer* renderer, std::string_view key, Vec2 size,
                                 const std::function<void(Canvas&)>& paint, FontChain* fonts);

  void clear();

  int size() const { return static_cast<int>(_entries.size()); }
  int page_count() const { return static_cast<int>(_pages.size()); }

private:
  struct Page {
    Texture texture;
    int shelf_x = 0, shelf_y = 0, shelf_h = 0;
  };
  struct Entry {
    int page = 0;
    SDL_Rect rect{0, 0, 0, 0};  // painted area, inside a transparent one-pixel border
  };
  // A spot of w x h (border included) in some page, opening a new page when needed.
  std::optional<Entry> _place(SDL_Renderer* renderer, int w, int h);
  [[nodiscard]] static bool _to_straight_alpha(SDL_Renderer* renderer, Texture& page, const SDL_Rect& rect);

  std::map<std::string, Entry, std::less<>> _entries;
  std::vector<Page> _pages;
  std::unique_ptr<Canvas> _painter;
  bool _premultiplied = false;
};

}  // namespace eng
