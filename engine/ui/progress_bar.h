// ProgressBar: a value between a minimum and a maximum shown as a filled share of a box, with an
// optional percentage written over it.
#pragma once

#include "engine/draw/style_box.h"
#include "engine/text/text_style.h"
#include "engine/ui/control.h"

namespace eng {

enum class PercentText { HIDDEN, SHOWN };

class ProgressBar : public Control {
public:
  std::string_view get_type_name() const override { return "ProgressBar"; }
  explicit ProgressBar(std::string name = {});

  // A range whose maximum is not above its minimum shows as empty.
  void set_range(double min, double max) {
    _min = min;
    _max = max;
  }
  void set_value(double value) { _value = value; }
  void set_background_style(const StyleBox& style) { _background = style; }
  void set_fill_style(const StyleBox& style) { _fill = style; }
  void set_percent_text(PercentText shown) { _percent = shown; }
  void set_text_style(const TextStyle& style) { _text_style = style; }

  double get_value() const { return _value; }
  double get_min() const { return _min; }
  double get_max() const { return _max; }
  // The filled share, 0..1: the value clamped into the range.
  [[nodiscard]] double get_ratio() const;
  // The filled part of the box, as it is drawn: the share of the width, never narrower than its
  // rounded ends need (an empty bar has no fill at all).
  [[nodiscard]] Rect2 fill_rect() const;

protected:
  void draw(Canvas& canvas) override;

private:
  double _min = 0.0;
  double _max = 100.0;
  double _value = 0.0;
  StyleBox _background;
  StyleBox _fill;
  TextStyle _text_style;
  PercentText _percent = PercentText::HIDDEN;
};

}  // namespace eng
