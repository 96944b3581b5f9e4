// ColorRect: a control filled with one colour (backgrounds, dimmed backdrops, curtains).
#pragma once

#include "engine/draw/canvas.h"
#include "engine/ui/control.h"

namespace eng {

class ColorRect : public Control {
public:
  std::string_view get_type_name() const override { return "ColorRect"; }
  explicit ColorRect(Color color = Color::WHITE, std::string name = {}) : Control(std::move(name)), _color(color) {}

  void set_color(Color c) { _color = c; }
  Color get_color() const { return _color; }

protected:
  void draw(Canvas& canvas) override { canvas.draw_rect({{0, 0}, get_size()}, _color); }

private:
  Color _color;
};

}  // namespace eng
