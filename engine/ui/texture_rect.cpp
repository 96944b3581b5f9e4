// TextureRect fitting and drawing.
#include "engine/ui/texture_rect.h"

#include "engine/core/log.h"
#include "engine/draw/canvas.h"

#include <algorithm>

namespace eng {

// Hit testing passes over an IGNORE control, so an image does not take presses from what lies
// behind it.
TextureRect::TextureRect(std::string name) : Control(std::move(name)) { set_mouse_filter(MouseFilter::IGNORE); }

void TextureRect::set_texture_path(std::filesystem::path path) {
  _path = std::move(path);
  // The new path gets its own single attempt, and the old texture must go too, since draw() loads
  // only while it has none.
  _load_tried = false;
  _texture.reset();
}

Rect2 TextureRect::fit(StretchMode mode, Vec2 image, Vec2 box) {
  if (image.x <= 0.0f || image.y <= 0.0f) return {{0, 0}, {0, 0}};
  switch (mode) {
    case StretchMode::SCALE: return {{0, 0}, box};
    case StretchMode::KEEP_CENTERED: return {(box - image) * 0.5f, image};
    case StretchMode::KEEP_ASPECT_CENTERED:
    case StretchMode::KEEP_ASPECT_COVERED: {
      // For a 200 × 100 image in a 100 × 100 box the factors are 0.5 and 1. Centred takes 0.5: 100
      // × 50 at (0, 25). Covered takes 1: 200 × 100 at (-50, 0).
      const float sx = box.x / image.x, sy = box.y / image.y;
      const float k = mode == StretchMode::KEEP_ASPECT_CENTERED ? std::min(sx, sy) : std::max(sx, sy);
      const Vec2 size = image * k;
      return {(box - size) * 0.5f, size};
    }
  }
  return {{0, 0}, box};
}

void TextureRect::draw(Canvas& canvas) {
  if (!_texture && !_path.empty() && !_load_tried && canvas.renderer()) {
    // Set before loading, so a bad file is logged once and not every frame.
    _load_tried = true;
    if (auto t = Texture::load_png(canvas.renderer(), _path)) {
      _texture = std::make_shared<Texture>(std::move(*t));
    } else {
      log_error("[TextureRect]", "cannot load image " + _path.string());
    }
  }
  if (!_texture) return;
  const Rect2 dest = fit(_mode, _texture->size(), get_size());
  // Covering makes the image overhang the box on one axis, so it is cropped here.
  if (_mode == StretchMode::KEEP_ASPECT_COVERED) canvas.push_clip_rect({{0, 0}, get_size()});
  canvas.draw_texture(*_texture, dest);
  if (_mode == StretchMode::KEEP_ASPECT_COVERED) canvas.pop_clip_rect();
}

}  // namespace eng
