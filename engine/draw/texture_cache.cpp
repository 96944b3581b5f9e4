// Texture cache: painting entries into render targets, premultiplied drawing, eviction.
#include "engine/draw/texture_cache.h"

#include "engine/core/log.h"
#include "engine/draw/canvas.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace eng {

namespace {

SDL_BlendMode premultiplied_blend() {
  return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                    SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

}  // namespace

TextureCache::TextureCache() : _painter(std::make_unique<Canvas>()) {}
TextureCache::~TextureCache() = default;

const Texture* TextureCache::find(std::string_view key) {
  auto it = _entries.find(key);
  if (it == _entries.end()) return nullptr;
  it->second.last_use = ++_use_counter;
  return &it->second.texture;
}

void TextureCache::clear() {
  _entries.clear();
  _pixels = 0;
}

void TextureCache::_evict_for(std::size_t pixels) {
  while (!_entries.empty() && _pixels + pixels > _budget) {
    auto oldest = _entries.begin();
    for (auto it = _entries.begin(); it != _entries.end(); ++it)
      if (it->second.last_use < oldest->second.last_use) oldest = it;
    _pixels -= static_cast<std::size_t>(oldest->second.texture.width()) * oldest->second.texture.height();
    _entries.erase(oldest);
  }
}

const Texture* TextureCache::paint(SDL_Renderer* renderer, std::string_view key, Vec2 size,
                                   const std::function<void(Canvas&)>& paint, FontChain* fonts) {
  if (!renderer) return nullptr;
  const int w = static_cast<int>(std::ceil(size.x)), h = static_cast<int>(std::ceil(size.y));
  const std::size_t area = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  _evict_for(area);
  auto target = Texture::create_target(renderer, w, h);
  if (!target) return nullptr;

  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  if (SDL_SetRenderTarget(renderer, target->get()) != 0) {
    log_error("[TextureCache]", "cannot draw into a texture: ", SDL_GetError());
    return nullptr;
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  _painter->set_fonts(fonts);
  _painter->begin_frame(renderer);
  paint(*_painter);
  _painter->end_frame();
  const bool premultiplied = SDL_SetTextureBlendMode(target->get(), premultiplied_blend()) == 0;
  std::optional<std::vector<std::uint8_t>> pixels;
  if (!premultiplied) pixels = _read_straight_alpha(renderer, w, h);
  SDL_SetRenderTarget(renderer, previous);
  if (!premultiplied) {
    if (!pixels) return nullptr;
    auto plain = Texture::from_rgba(renderer, pixels->data(), w, h);
    if (!plain) return nullptr;
    target = std::move(plain);
  }
  target->set_premultiplied(premultiplied);

  Entry& entry = _entries[std::string(key)];
  if (entry.texture) _pixels -= static_cast<std::size_t>(entry.texture.width()) * entry.texture.height();
  entry.texture = std::move(*target);
  entry.last_use = ++_use_counter;
  _pixels += area;
  return &entry.texture;
}

// Reads the painted target back and divides colour by alpha.
std::optional<std::vector<std::uint8_t>> TextureCache::_read_straight_alpha(SDL_Renderer* renderer, int w, int h) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
    log_error("[TextureCache]", "cannot read a painted texture back: ", SDL_GetError());
    return std::nullopt;
  }
  for (std::size_t i = 0; i < pixels.size(); i += 4) {
    const unsigned a = pixels[i + 3];
    if (a == 0 || a == 255) continue;
    for (std::size_t k = 0; k < 3; ++k)
      pixels[i + k] = static_cast<std::uint8_t>(std::min(255u, (pixels[i + k] * 255u + a / 2) / a));
  }
  return pixels;
}

}  // namespace eng
