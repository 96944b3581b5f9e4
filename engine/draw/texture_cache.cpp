// Texture cache: atlas pages, painting entries into them, premultiplied or straightened alpha.
#include "engine/draw/texture_cache.h"

#include "engine/core/log.h"
#include "engine/draw/canvas.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr int BORDER = 1;  // transparent pixels around each entry, for linear filtering

SDL_BlendMode premultiplied_blend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

}  // namespace

TextureCache::TextureCache() : _painter(std::make_unique<Canvas>()) {}
TextureCache::~TextureCache() = default;

std::optional<CachedArt> TextureCache::find(std::string_view key) const {
  const auto it = _entries.find(key);
  if (it == _entries.end()) return std::nullopt;
  const Entry& e = it->second;
  return CachedArt{&_pages[static_cast<std::size_t>(e.page)].texture,
                   Rect2(static_cast<float>(e.rect.x), static_cast<float>(e.rect.y), static_cast<float>(e.rect.w),
                         static_cast<float>(e.rect.h))};
}

void TextureCache::clear() {
  _entries.clear();
  _pages.clear();
}

std::optional<TextureCache::Entry> TextureCache::_place(SDL_Renderer* renderer, int w, int h) {
  const auto fits = [&](Page& page) -> std::optional<Entry> {
    const int pw = page.texture.width(), ph = page.texture.height();
    if (page.shelf_x + w > pw) {
      page.shelf_y += page.shelf_h;
      page.shelf_x = 0;
      page.shelf_h = 0;
    }
    if (page.shelf_x + w > pw || page.shelf_y + h > ph) return std::nullopt;
    Entry e;
    e.rect = {page.shelf_x + BORDER, page.shelf_y + BORDER, w - 2 * BORDER, h - 2 * BORDER};
    page.shelf_x += w;
    page.shelf_h = std::max(page.shelf_h, h);
    return e;
  };
  if (!_pages.empty()) {
    if (auto e = fits(_pages.back())) {
      e->page = static_cast<int>(_pages.size()) - 1;
      return e;
    }
  }
  if (static_cast<int>(_pages.size()) >= MAX_PAGES) clear();  // start over: cheaper than tracking holes
  const int side = std::max({ATLAS_PAGE_SIDE, w, h});
  auto texture = Texture::create_target(renderer, side, side);
  if (!texture) return std::nullopt;
  _premultiplied = SDL_SetTextureBlendMode(texture->get(), premultiplied_blend()) == 0;
  if (!_premultiplied) SDL_SetTextureBlendMode(texture->get(), SDL_BLENDMODE_BLEND);
  texture->set_premultiplied(_premultiplied);
  // A new page starts fully transparent, borders included.
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  SDL_SetRenderTarget(renderer, texture->get());
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  SDL_SetRenderTarget(renderer, previous);
  _pages.push_back(Page{std::move(*texture), 0, 0, 0});
  auto e = fits(_pages.back());
  if (e) e->page = static_cast<int>(_pages.size()) - 1;
  return e;
}

std::optional<CachedArt> TextureCache::paint(SDL_Renderer* renderer, std::string_view key, Vec2 size,
                                             const std::function<void(Canvas&)>& paint, FontChain* fonts) {
  if (!renderer) return std::nullopt;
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
  _painter->push_clip_rect(spot);
  _painter->push_transform(Transform2D::translation(spot.position));
  paint(*_painter);
  _painter->pop_transform();
  _painter->pop_clip_rect();
  _painter->end_frame();
  const bool ok = _premultiplied || _to_straight_alpha(renderer, page.texture, entry->rect);
  SDL_SetRenderTarget(renderer, previous);
  if (!ok) return std::nullopt;

  _entries[std::string(key)] = *entry;
  return CachedArt{&page.texture, spot};
}

// Reads the painted spot back, divides colour by alpha and writes it back in place.
bool TextureCache::_to_straight_alpha(SDL_Renderer* renderer, Texture& page, const SDL_Rect& rect) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rect.w) * static_cast<std::size_t>(rect.h) * 4);
  if (SDL_RenderReadPixels(renderer, &rect, SDL_PIXELFORMAT_RGBA32, pixels.data(), rect.w * 4) != 0) {
    log_error("[TextureCache]", "cannot read a painted texture back: ", SDL_GetError());
    return false;
  }
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    const unsigned a = pixels[i + 3];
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
