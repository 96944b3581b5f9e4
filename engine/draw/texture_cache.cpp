// Texture cache: atlas pages, painting entries into them, premultiplied or straightened alpha.
#include "engine/draw/texture_cache.h"

#include "engine/core/log.h"
#include "engine/draw/canvas.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Packs many small pictures into a few large textures, either uploaded by place_pixels or drawn by
// paint through a Canvas. Both ask _place for a spot, which tries _fit on each page and otherwise
// opens a new page, wiping the whole cache first when the page limit is reached. Only painted
// pictures are entered under a key for find. The _premultiplied flag, set when a page is made,
// decides how pixels are stored: multiplied by alpha, or straight where the renderer refuses the
// custom blend mode.
constexpr int BORDER = 1;  // transparent pixels around each entry, for linear filtering

// Result = source + destination * (1 - source alpha), for colour and alpha alike. The source is
// not multiplied again, since its colours already carry their alpha.
SDL_BlendMode premultiplied_blend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

}  // namespace

TextureCache::TextureCache(int page_side, int max_pages)
    : _page_side(page_side), _max_pages(std::max(1, max_pages)), _painter(std::make_unique<Canvas>()) {}
TextureCache::~TextureCache() = default;

// The returned pointer leads into _pages and is dead after clear(), which adding another picture
// can trigger. Look entries up again rather than keeping the result.
std::optional<CachedArt> TextureCache::find(std::string_view key) const {
  const auto it = _entries.find(key);
  if (it == _entries.end()) return std::nullopt;
  const Entry& e = it->second;
  return CachedArt{&_pages[static_cast<std::size_t>(e.page)].texture,
                   Rect2(static_cast<float>(e.rect.x), static_cast<float>(e.rect.y), static_cast<float>(e.rect.w),
                         static_cast<float>(e.rect.h))};
}

void TextureCache::clear() {
  // Entries refer to pages by number, so both must go together. _generation changes with each
  // wipe, so a value noted earlier shows that spots from that time are gone.
  _entries.clear();
  _pages.clear();
  ++_generation;
}

const Texture* TextureCache::page_texture(int page) const {
  // Gives null for a number out of range. A number kept across clear() may name a different, newer
  // page.
  if (page < 0 || page >= static_cast<int>(_pages.size())) return nullptr;
  return &_pages[static_cast<std::size_t>(page)].texture;
}

std::optional<Vec2> TextureCache::white_uv(const SDL_Texture* texture) const {
  if (!_premultiplied || !texture) return std::nullopt;
  for (const Page& page : _pages) {
    if (page.texture.get() != texture) continue;
    // The middle of the block: linear filtering there reads only white texels.
    const float at = static_cast<float>(BORDER) + static_cast<float>(WHITE_SIDE) * 0.5f;
    return Vec2{at / static_cast<float>(page.texture.width()), at / static_cast<float>(page.texture.height())};
  }
  return std::nullopt;
}

std::optional<AtlasSpot> TextureCache::place_pixels(SDL_Renderer* renderer, int w, int h, const void* pixels,
                                                    int pitch) {
  if (!renderer || !pixels || w <= 0 || h <= 0) return std::nullopt;
  // The spot is asked for with its border on all sides, but the rect that comes back covers only
  // the picture. It is not listed in _entries, so the caller has to keep the AtlasSpot.
  auto entry = _place(renderer, w + 2 * BORDER, h + 2 * BORDER);
  if (!entry) return std::nullopt;
  const void* source = pixels;
  int source_pitch = pitch;
  if (_premultiplied) {
    _upload.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
      // Rows are pitch bytes apart in the source but packed in _upload. Each pixel is read as a
      // 32-bit value with alpha in the top byte, the ARGB8888 layout of the pages.
      const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(pixels) + y * pitch);
      std::uint32_t* out = _upload.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
      for (int x = 0; x < w; ++x) {
        const std::uint32_t p = row[x], a = p >> 24;
        // Multiplies with rounding: colour 200 at alpha 128 becomes 100, and alpha 255 leaves the
        // colour unchanged.
        const auto mul = [a](std::uint32_t c) { return (c * a + 127u) / 255u; };
        out[x] = (a << 24) | (mul((p >> 16) & 0xffu) << 16) | (mul((p >> 8) & 0xffu) << 8) | mul(p & 0xffu);
      }
    }
    source = _upload.data();
    source_pitch = w * 4;
  }
  Page& page = _pages[static_cast<std::size_t>(entry->page)];
  if (SDL_UpdateTexture(page.texture.get(), &entry->rect, source, source_pitch) != 0) {
    log_error("[TextureCache]", "cannot copy pixels into a page: ", SDL_GetError());
    return std::nullopt;
  }
  return AtlasSpot{entry->page, entry->rect};
}

// Pages are filled in shelves, horizontal strips that take pictures from left to right. w and h
// include the border.
std::optional<SDL_Rect> TextureCache::_fit(Page& page, int w, int h) {
  const int pw = page.texture.width(), ph = page.texture.height();
  if (w > pw) return std::nullopt;
  // The snuggest shelf with room, if it wastes less than half the picture's height.
  Shelf* best = nullptr;
  for (Shelf& shelf : page.shelves)
    if (shelf.h >= h && shelf.x + w <= pw && (!best || shelf.h < best->h)) best = &shelf;
  // For h = 20 a shelf of 30 is accepted, while one of 31 makes it try to open a new shelf. If the
  // page has no height left for that, the loose shelf found above is used after all.
  if (!best || 2 * best->h > 3 * h) {
    if (page.bottom + h <= ph) {
      page.shelves.push_back(Shelf{page.bottom, h, 0});
      page.bottom += h;
      // best must be set anew, as push_back may have moved the shelves it pointed to.
      best = &page.shelves.back();
    }
  }
  if (!best) return std::nullopt;
  const SDL_Rect spot{best->x + BORDER, best->y + BORDER, w - 2 * BORDER, h - 2 * BORDER};
  // Space is only ever handed out to the right; it comes back when the whole cache is cleared.
  best->x += w;
  return spot;
}

std::optional<TextureCache::Entry> TextureCache::_place(SDL_Renderer* renderer, int w, int h) {
  for (std::size_t i = 0; i < _pages.size(); ++i) {
    if (auto rect = _fit(_pages[i], w, h)) return Entry{static_cast<int>(i), *rect};
  }
  if (static_cast<int>(_pages.size()) >= _max_pages) clear();  // start over: cheaper than tracking holes
  const int side = std::max({_page_side, w, h});
  auto texture = Texture::create_target(renderer, side, side);
  if (!texture) return std::nullopt;
  // Support for the custom blend mode is found out by trying it: SDL returns non-zero where the
  // renderer cannot do it, and ordinary alpha blending takes over.
  _premultiplied = SDL_SetTextureBlendMode(texture->get(), premultiplied_blend()) == 0;
  if (!_premultiplied) SDL_SetTextureBlendMode(texture->get(), SDL_BLENDMODE_BLEND);
  texture->set_premultiplied(_premultiplied);
  // A new page starts fully transparent, borders included, but for its white block, which opens
  // the first shelf.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  SDL_SetRenderTarget(renderer, texture->get());
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  const SDL_Rect white{BORDER, BORDER, WHITE_SIDE, WHITE_SIDE};
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetRenderDrawBlendMode(renderer, &mode);
  // Without blending, the fill writes plain opaque white over the cleared texels. The renderer's
  // own mode was saved above and is put back after.
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
  SDL_RenderFillRect(renderer, &white);
  SDL_SetRenderDrawBlendMode(renderer, mode);
  SDL_SetRenderTarget(renderer, previous);
  constexpr int WHITE_SPOT = WHITE_SIDE + 2 * BORDER;
  // The first shelf starts with its free column just after the white block, so that no picture can
  // be put over it.
  _pages.push_back(Page{std::move(*texture), {Shelf{0, WHITE_SPOT, WHITE_SPOT}}, WHITE_SPOT});
  auto rect = _fit(_pages.back(), w, h);
  if (!rect) return std::nullopt;
  return Entry{static_cast<int>(_pages.size()) - 1, *rect};
}

std::optional<CachedArt> TextureCache::paint(SDL_Renderer* renderer, std::string_view key, Vec2 size,
                                             const std::function<void(Canvas&)>& paint, FontChain* fonts) {
  if (!renderer) return std::nullopt;
  // Rounded up so that a fractional size is not cut off: 10.2 takes 11 pixels.
  const int w = static_cast<int>(std::ceil(size.x)), h = static_cast<int>(std::ceil(size.y));
  if (w <= 0 || h <= 0) return std::nullopt;
  auto entry = _place(renderer, w + 2 * BORDER, h + 2 * BORDER);
  if (!entry) return std::nullopt;
  Page& page = _pages[static_cast<std::size_t>(entry->page)];

  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  if (SDL_SetRenderTarget(renderer, page.texture.get()) != 0) {
    log_error("[TextureCache]", "cannot draw into a texture: ", SDL_GetError());
    return std::nullopt;
  }
  const Rect2 spot(static_cast<float>(entry->rect.x), static_cast<float>(entry->rect.y), static_cast<float>(w),
                   static_cast<float>(h));
  _painter->set_fonts(fonts);
  _painter->begin_frame(renderer);
  // The clip is pushed before the translation because spot is in page coordinates. It keeps the
  // drawing from spilling into neighbouring pictures, while the translation lets the callback draw
  // from (0, 0).
  _painter->push_clip_rect(spot);
  _painter->push_transform(Transform2D::translation(spot.position));
  paint(*_painter);
  _painter->pop_transform();
  _painter->pop_clip_rect();
  _painter->end_frame();
  // Has to happen before the old target is restored, because SDL_RenderReadPixels reads from the
  // current target.
  const bool ok = _premultiplied || _to_straight_alpha(renderer, page.texture, entry->rect);
  SDL_SetRenderTarget(renderer, previous);
  if (!ok) return std::nullopt;

  // Entered only once painting has succeeded, so find never returns a half-made picture. A key
  // painted again points to its new spot from here on.
  _entries[std::string(key)] = *entry;
  return CachedArt{&page.texture, spot};
}

// Reads the painted spot back, divides colour by alpha and writes it back in place.
bool TextureCache::_to_straight_alpha(SDL_Renderer* renderer, Texture& page, const SDL_Rect& rect) {
  // Blending onto a transparent page leaves colours multiplied by their alpha; drawing the page
  // with ordinary blending would multiply them a second time and darken soft edges.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rect.w) * static_cast<std::size_t>(rect.h) * 4);
  if (SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGBA32, pixels.data(), rect.w * 4) != 0) {
    log_error("[TextureCache]", "cannot read a painted texture back: ", SDL_GetError());
    return false;
  }
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    const unsigned a = pixels[i + 3];
    // Alpha 0 cannot be divided by, and at 255 the colour is already right. In between, 100 at
    // alpha 128 becomes 199, and the cap at 255 catches colours that rounding left above their
    // alpha.
    if (a == 0 || a == 255) continue;
    for (std::size_t k = 0; k < 3; ++k)
      pixels[i + k] = static_cast<std::uint8_t>(std::min(255u, (pixels[i + k] * 255u + a / 2) / a));
  }
  // A render target of the page's own format takes the pixels in that format.
  Uint32 format = 0;
  SDL_QueryTexture(page.get(), &format, nullptr, nullptr, nullptr);
  std::vector<std::uint8_t> converted(pixels.size());
  if (SDL_ConvertPixels(rect.w, rect.h, SDL_PIXELFORMAT_RGBA32, pixels.data(), rect.w * 4, format, converted.data(),
                        rect.w * 4) != 0)
    return false;
  return SDL_UpdateTexture(page.get(), &rect, converted.data(), rect.w * 4) == 0;
}

}  // namespace eng
