// Texture creation from files, pixels and surfaces.
#include "engine/draw/texture.h"

#include "engine/core/log.h"

#include <stb_image.h>

namespace eng {

// Makes owning Texture values out of raw SDL handles. Each way of creating one checks its
// arguments and ends in _wrap, which logs a null handle with SDL's reason, or takes ownership,
// reads the size back and sets alpha blending and linear filtering. Callers that want another
// filter or blend mode must therefore set it afterwards.
std::optional<Texture> Texture::_wrap(SDL_Texture* texture) {
  if (!texture) {
    log_error("[Texture]", "cannot create a texture: ", SDL_GetError());
    return std::nullopt;
  }
  Texture t;
  t._texture.reset(texture);
  SDL_QueryTexture(texture, nullptr, nullptr, &t._width, &t._height);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return t;
}

std::optional<Texture> Texture::load_png(SDL_Renderer* renderer, const std::filesystem::path& path) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes stb_image deliver RGBA whatever the file holds; channels only receives the
  // file's own count.
  stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!pixels) {
    log_error("[Texture]", "cannot read image ", path.string(), ": ", stbi_failure_reason());
    return std::nullopt;
  }
  auto texture = from_rgba(renderer, pixels, w, h);
  // The texture has its own copy by now, so the decoded pixels are freed whether or not it was
  // created.
  stbi_image_free(pixels);
  return texture;
}

std::optional<Texture> Texture::from_rgba(SDL_Renderer* renderer, const std::uint8_t* pixels, int width, int height) {
  if (!renderer || !pixels || width <= 0 || height <= 0) return std::nullopt;
  // RGBA32 names the byte order in memory, so the bytes read R, G, B, A on either endianness.
  auto texture = _wrap(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height));
  if (texture) SDL_UpdateTexture(texture->get(), nullptr, pixels, width * 4);
  return texture;
}

std::optional<Texture> Texture::from_surface(SDL_Renderer* renderer, SDL_Surface* surface) {
  if (!renderer || !surface) return std::nullopt;
  return _wrap(SDL_CreateTextureFromSurface(renderer, surface));
}

std::optional<Texture> Texture::create_static(SDL_Renderer* renderer, int width, int height) {
  if (!renderer || width <= 0 || height <= 0) return std::nullopt;
  return _wrap(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, width, height));
}

std::optional<Texture> Texture::create_target(SDL_Renderer* renderer, int width, int height) {
  if (!renderer || width <= 0 || height <= 0) return std::nullopt;
  return _wrap(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
}

void Texture::set_filter(TextureFilter filter) {
  // An empty Texture has no handle to set, so the call does nothing.
  if (_texture)
    SDL_SetTextureScaleMode(_texture.get(), filter == TextureFilter::LINEAR ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

}  // namespace eng
