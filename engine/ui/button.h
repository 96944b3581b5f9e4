// Button: a control that fires `pressed` when a press that began on it is released inside it.
// It has four looks (normal, hover, pressed, disabled); a disabled button takes the pointer but
// never fires.
#pragma once

#include "engine/draw/style_box.h"
#include "engine/text/text_style.h"
#include "engine/ui/control.h"
#include "engine/ui/style_box_art.h"

#include <array>
#include <string_view>
#include <string>

namespace eng {

class FontChain;

enum class ButtonState { NORMAL = 0, HOVER = 1, PRESSED = 2, DISABLED = 3 };
// Text wider than the button: drawn whole (and the button grows to it), cut at the inner edges, or
// shortened to end in "…".
// How a button's text meets its width: the button grows to it, the text is cut at the edges, cut with
// "…", or drawn at a smaller whole size that fits (cut only below half its size).
enum class TextOverflow { GROW, CLIP, ELLIPSIS, SHRINK };

class Button : public Control {
public:
  Signal<> pressed;      // released inside after a press on it
  Signal<> button_down;  // the press
  Signal<> button_up;    // the release, inside or not

  explicit Button(std::string text = {}, std::string name = {});

  void set_text(std::string text) {
    _text = std::move(text);
    _fitted_width = -1.0f;
  }
  void set_text_style(const TextStyle& style) {
    _text_style = style;
    _fitted_width = -1.0f;
  }
  void set_style(ButtonState state, const StyleBox& style) { _styles[static_cast<int>(state)] = style; }
  // Text colour per state; the disabled state also dims the whole button.
  void set_text_color(ButtonState state, Color c) { _text_colors[static_cast<int>(state)] = c; }
  void set_disabled(bool disabled);
  // Inner space between the border and the text, for the minimum size.
  void set_padding(Vec2 padding) { _padding = padding; }
  // Paint each state's box once into a cached texture instead of tessellating it every frame.
  void set_art_cache(ArtCache cache) { _cache = cache; }
  void set_text_overflow(TextOverflow overflow) {
    _overflow = overflow;
    _fitted_width = -1.0f;
  }
  TextOverflow get_text_overflow() const { return _overflow; }
  // The longest start of `text` that fits `width` with "…" after it, or the text itself when it fits.
  static std::string ellipsize(FontChain& fonts, std::string_view text, const TextStyle& style, float width);
  // The text size at which `text` fits `width`: the style's own when it fits, else the largest whole
  // size that does, never below half the style's.
  static float fitted_size(FontChain& fonts, std::string_view text, const TextStyle& style, float width);

  const std::string& get_text() const { return _text; }
  const TextStyle& get_text_style() const { return _text_style; }
  Color get_text_color(ButtonState state) const { return _text_colors[static_cast<int>(state)]; }
  // Held down with the pointer still over it.
  bool is_pressed_down() const { return _down && _inside; }
  std::string_view get_type_name() const override { return "Button"; }
  // The text as it was last drawn (shortened under ELLIPSIS once drawn).
  std::string get_shown_text() const override {
    return _overflow == TextOverflow::ELLIPSIS && _fitted_width >= 0.0f ? _fitted : _text;
  }
  bool is_disabled() const override { return _disabled; }
  bool is_pressed() const override { return is_pressed_down(); }
  ButtonState get_draw_state() const;
  const StyleBox& get_style(ButtonState state) const { return _styles[static_cast<int>(state)]; }

  // Presses the button as a finished tap would (scripts and tests use this).
  void press();

  bool gui_input(const InputEvent& event, Vec2 local_position) override;

protected:
  void draw(Canvas& canvas) override;
  Vec2 _content_minimum_size() const override;

private:
  std::string _text;
  TextStyle _text_style;
  std::array<StyleBox, 4> _styles;
  std::array<Color, 4> _text_colors;
  Vec2 _padding{16, 10};
  ArtCache _cache = ArtCache::OFF;
  std::array<StyleBoxArt, 4> _art;
  TextOverflow _overflow = TextOverflow::GROW;
  std::string _fitted;          // the shortened text, remade only when the text or the width changes
  float _fitted_width = -1.0f;
  float _fitted_size = 0.0f;    // the text size under SHRINK, remade with the fitted text
  bool _disabled = false;
  bool _down = false;
  bool _inside = false;
};

}  // namespace eng
