// TextureRect: an image in a control, stretched, or fitted with its aspect kept (whole image centred,
// or covering the control and cropped). The image may be given as a file, loaded on first draw.
#pragma once

#include "engine/draw/texture.h"
#include "engine/ui/control.h"

#include <filesystem>
#include <memory>

namespace eng {

enum class StretchMode { SCALE, KEEP_CENTERED, KEEP_ASPECT_CENTERED, KEEP_ASPECT_COVERED };

class TextureRect : public Control {
public:
  std::string_view get_type_name() const override { return "TextureRect"; }
  explicit TextureRect(std::string name = {});

  void set_texture(std::shared_ptr<const Texture> texture) { _texture = std::move(texture); }
  // Loaded from this file the first time the control is drawn; a missing file draws nothing.
  void set_texture_path(std::filesystem::path path);
  void set_stretch_mode(StretchMode mode) { _mode = mode; }

  const Texture* get_texture() const { return _texture.get(); }
  StretchMode get_stretch_mode() const { return _mode; }
  // Where the image lands inside the control for an image of this size.
  static Rect2 fit(StretchMode mode, Vec2 image, Vec2 box);

protected:
  void draw(Canvas& canvas) override;

private:
  std::shared_ptr<const Texture> _texture;
  std::filesystem::path _path;
  bool _load_tried = false;
  StretchMode _mode = StretchMode::SCALE;
};

}  // namespace eng
