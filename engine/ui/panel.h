// Panel: a control drawn as a style box (fill, border, rounded corners, shadow). PanelContainer is a
// panel that holds its child controls inside inner margins and is at least as big as they need.
#pragma once

#include "engine/draw/style_box.h"
#include "engine/ui/control.h"
#include "engine/ui/style_box_art.h"

namespace eng {

class Panel : public Control {
public:
  std::string_view get_type_name() const override { return "Panel"; }
  explicit Panel(StyleBox style = {}, std::string name = {}) : Control(std::move(name)), _style(style) {}

  void set_style(const StyleBox& style) { _style = style; }
  // Paint the box once into a cached texture instead of tessellating it every frame.
  void set_art_cache(ArtCache cache) { _cache = cache; }
  const StyleBox& get_style() const { return _style; }
  ArtCache get_art_cache() const { return _cache; }

protected:
  void draw(Canvas& canvas) override;

private:
  StyleBox _style;
  ArtCache _cache = ArtCache::OFF;
  StyleBoxArt _art;
};

struct Margins {
  float left = 0, top = 0, right = 0, bottom = 0;
};

class PanelContainer : public Panel {
public:
  std::string_view get_type_name() const override { return "PanelContainer"; }
  explicit PanelContainer(StyleBox style = {}, Margins margins = {}, std::string name = {})
      : Panel(style, std::move(name)), _margins(margins) {}

  void set_margins(Margins m) { _margins = m; }
  Margins get_margins() const { return _margins; }

  void layout_children() override;

protected:
  Vec2 _content_minimum_size() const override;

private:
  Margins _margins;
};

}  // namespace eng
