// Label: text in a box, with a style (size, weight, colour, outline), alignment and word wrap. Its
// minimum size is what the text needs: the widest line, or with wrapping the height at its width.
#pragma once

#include "engine/text/text_style.h"
#include "engine/ui/control.h"

#include <string>

namespace eng {

class Label : public Control {
public:
  std::string_view get_type_name() const override { return "Label"; }
  std::string get_shown_text() const override { return _text; }
  // Without fonts (no viewport yet), text is measured at this many pixels per code point and size 20.
  static constexpr float FALLBACK_CHAR_WIDTH = 11.0f;

  explicit Label(std::string text = {}, std::string name = {});

  void set_text(std::string text) { _text = std::move(text); }
  void set_style(const TextStyle& style) { _style = style; }
  void set_font_size(float size) { _style.size = size; }
  void set_font_color(Color c) { _style.color = c; }
  void set_outline(float width, Color color) {
    _style.outline = width;
    _style.outline_color = color;
  }
  void set_weight(FontWeight w) { _style.weight = w; }
  void set_align(HAlign h, VAlign v = VAlign::TOP) {
    _halign = h;
    _valign = v;
  }
  void set_wrap(TextWrap wrap) { _wrap = wrap; }

  const std::string& get_text() const { return _text; }
  const TextStyle& get_style() const { return _style; }
  HAlign get_halign() const { return _halign; }
  VAlign get_valign() const { return _valign; }
  TextWrap get_wrap() const { return _wrap; }

protected:
  void draw(Canvas& canvas) override;
  Vec2 _content_minimum_size() const override;

private:
  std::string _text;
  TextStyle _style;
  HAlign _halign = HAlign::LEFT;
  VAlign _valign = VAlign::TOP;
  TextWrap _wrap = TextWrap::NONE;
};

}  // namespace eng
