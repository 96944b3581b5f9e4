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
// Glyphs share the pages too (place_pixels), and every page keeps a small block of white in its
// corner: on premultiplied pages a canvas draws plain shapes with that texel, so pictures, text and
// shapes drawn one after another stay in one batch on one texture (see Canvas).
//
// When every page is full the cache starts over and repaints what is asked for next; generation()
// counts these starts, so whoever placed pixels knows when its places are gone. Render targets die
// with the renderer: call clear() on SDL_RENDER_TARGETS_RESET or SDL_RENDER_DEVICE_RESET, or when
// the renderer is replaced.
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

// Pixels placed by place_pixels: the page index and the rect in its pixels.
struct AtlasSpot {
  int page = 0;
  SDL_Rect rect{0, 0, 0, 0};
};

class TextureCache {
public:
  static constexpr int ATLAS_PAGE_SIDE = 2048;
  static constexpr int MAX_PAGES = 4;
  // The white block in each page's corner, inside the usual transparent border.
  static constexpr int WHITE_SIDE = 4;

  explicit TextureCache(int page_side = ATLAS_PAGE_SIDE, int max_pages = MAX_PAGES);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The picture under key, or nothing.
  std::optional<CachedArt> find(std::string_view key) const;
  // Paints key at size pixels (rounded up) into a page and keeps it; nothing on failure.
  // The caller must have flushed its own drawing first: this switches the render target.
  std::optional<CachedArt> paint(SDL_Renderer* renderer, std::string_view key, Vec2 size,
                                 const std::function<void(Canvas&)>& paint, FontChain* fonts);

  // Copies w x h straight-alpha ARGB8888 pixels into a free spot of a page (premultiplied first
  // when the pages are); nothing on failure. The spot holds until generation() changes. Like
  // paint(), this may start the cache over: the caller flushes its drawing first.
  std::optional<AtlasSpot> place_pixels(SDL_Renderer* renderer, int w, int h, const void* pixels, int pitch);
  const Texture* page_texture(int page) const;

  // The texture coordinates of the white block when `texture` is one of the pages and the pages
  // blend premultiplied (then a shape drawn with that texel and premultiplied colours looks as
  // drawn untextured, and an added one as well, with alpha 0); nothing otherwise.
  std::optional<Vec2> white_uv(const SDL_Texture* texture) const;

  void clear();

  int size() const { return static_cast<int>(_entries.size()); }
  int page_count() const { return static_cast<int>(_pages.size()); }
  int generation() const { return _generation; }
  // Whether pages hold colours multiplied by alpha (renderers with custom blend modes).
  bool is_premultiplied() const { return _premultiplied; }

private:
  // Pages are filled in shelves: rows of pictures of about one height, each shelf filled from the
  // left. A picture goes on the lowest shelf it fits that is not much taller than it is, else on a
  // new shelf; a tall picture thus never leaves a tall empty band beside small ones.
  struct Shelf {
    int y = 0, h = 0, x = 0;
  };
  struct Page {
    Texture texture;
    std::vector<Shelf> shelves;
    int bottom = 0;  // where the next shelf opens
  };
  static std::optional<SDL_Rect> _fit(Page& page, int w, int h);
  struct Entry {
    int page = 0;
    SDL_Rect rect{0, 0, 0, 0};  // painted area, inside a transparent one-pixel border
  };
  // A spot of w x h (border included) in some page, opening a new page when needed.
  std::optional<Entry> _place(SDL_Renderer* renderer, int w, int h);
  [[nodiscard]] static bool _to_straight_alpha(SDL_Renderer* renderer, Texture& page, const SDL_Rect& rect);

  int _page_side = ATLAS_PAGE_SIDE;
  int _max_pages = MAX_PAGES;
  int _generation = 0;
  std::map<std::string, Entry, std::less<>> _entries;
  std::vector<Page> _pages;
  std::vector<std::uint32_t> _upload;  // place_pixels' premultiplied copy
  std::unique_ptr<Canvas> _painter;
  bool _premultiplied = false;
};

}  // namespace eng
