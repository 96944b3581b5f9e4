// Button states, input and drawing.
#include "engine/ui/button.h"

#include "engine/draw/canvas.h"
#include "engine/text/font_chain.h"
#include "engine/text/utf8.h"
#include "engine/ui/viewport.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Runs a button from pointer events to signals and paints the look that matches its state. Input
// keeps two flags, held down and pointer inside, and the draw state is worked out from these, the
// disabled flag and the viewport's hovered control. That state is the index into the styles, text
// colours and cached art. Text that must fit the width is measured once and kept until the text,
// its style, the overflow mode or the inner width changes.
Button::Button(std::string text, std::string name) : Control(std::move(name)), _text(std::move(text)) {
  StyleBox base;
  base.bg_color = {0.22f, 0.27f, 0.42f, 1.0f};
  base.corner_radius = 12.0f;
  base.border_width = 2.0f;
  base.border_color = {0.45f, 0.55f, 0.8f, 1.0f};
  _styles[0] = base;
  _styles[1] = base;
  _styles[1].bg_color = base.bg_color.lightened(0.12f);
  _styles[2] = base;
  _styles[2].bg_color = base.bg_color.darkened(0.2f);
  _styles[3] = base;
  _styles[3].bg_color = {0.25f, 0.25f, 0.28f, 1.0f};
  _styles[3].border_color = {0.4f, 0.4f, 0.42f, 1.0f};
  _text_style.size = 24.0f;
  _text_style.weight = FontWeight::BOLD;
  _text_colors = {Color::WHITE, Color::WHITE, Color{0.9f, 0.9f, 0.9f, 1.0f}, Color{0.6f, 0.6f, 0.6f, 1.0f}};
}

void Button::set_disabled(bool disabled) {
  _disabled = disabled;
  // Drops a press in progress, so enabling the button again before the release does not make that
  // release fire.
  if (disabled) _down = false;
}

// The order decides which look wins: disabled over pressed, pressed over hover. A held button
// whose pointer has left it is not drawn as pressed.
ButtonState Button::get_draw_state() const {
  if (_disabled) return ButtonState::DISABLED;
  if (is_pressed_down()) return ButtonState::PRESSED;
  const Viewport* vp = get_viewport();
  if (vp && vp->get_hovered() == this) return ButtonState::HOVER;
  return ButtonState::NORMAL;
}

void Button::press() {
  if (_disabled) return;
  // Only `pressed` goes out; `button_down` and `button_up` stay silent.
  pressed.emit();
}

bool Button::gui_input(const InputEvent& event, Vec2 local) {
  const PointerEvent* p = as_pointer(event);
  if (!p) return false;
  switch (p->phase) {
    case PointerPhase::PRESS:
      if (_disabled) return true;
      _down = true;
      _inside = true;
      button_down.emit();
      return true;
    case PointerPhase::MOTION:
      _inside = has_point(local);
      return true;
    case PointerPhase::RELEASE: {
      // Decided before the flags are cleared, and from the release point itself, not from the last
      // motion. The flags are cleared before the signals, so handlers see a button that is no
      // longer held.
      const bool fire = _down && !_disabled && has_point(local);
      _down = false;
      _inside = false;
      // Signals may free this button: take nothing from it after emitting.
      const ObjectRef<Button> self(this);
      button_up.emit();
      // `self` turns false if a `button_up` handler freed the button, and `pressed` is then left
      // out.
      if (fire && self) pressed.emit();
      return true;
    }
    case PointerPhase::HOVER: return false;
  }
  return false;
}

void Button::draw(Canvas& canvas) {
  const ButtonState state = get_draw_state();
  const Rect2 box{{0, 0}, get_size()};
  const int i = static_cast<int>(state);
  if (_cache == ArtCache::ON) _art[i].draw(canvas, box, _styles[i]);
  else canvas.draw_style_box(box, _styles[i]);
  if (_text.empty()) return;
  TextStyle style = _text_style;
  style.color = _text_colors[i];
  // Half the padding is left free on each side: a width of 200 with padding 16 gives an inner area
  // from 8 to 192. It shares its centre with the box, so text centred in the box is also centred
  // in the clip.
  const Rect2 inner{{_padding.x * 0.5f, 0}, {box.size.x - _padding.x, box.size.y}};
  switch (_overflow) {
    case TextOverflow::GROW:
      canvas.draw_text_box(_text, box, style, HAlign::CENTER, VAlign::CENTER, TextWrap::NONE);
      break;
    case TextOverflow::CLIP:
      canvas.push_clip_rect(inner);
      canvas.draw_text_box(_text, box, style, HAlign::CENTER, VAlign::CENTER, TextWrap::NONE);
      canvas.pop_clip_rect();
      break;
    case TextOverflow::ELLIPSIS:
      // The setters reset `_fitted_width` to -1 to force a new fit; a change of size or padding
      // shows up here as a different inner width.
      if (_fitted_width != inner.size.x) {
        _fitted_width = inner.size.x;
        _fitted = canvas.fonts() ? ellipsize(*canvas.fonts(), _text, _text_style, inner.size.x) : _text;
      }
      // Still clipped, because a very narrow button may not have room even for the dots.
      canvas.push_clip_rect(inner);
      canvas.draw_text_box(_fitted, box, style, HAlign::CENTER, VAlign::CENTER, TextWrap::NONE);
      canvas.pop_clip_rect();
      break;
    case TextOverflow::SHRINK:
      if (_fitted_width != inner.size.x) {
        _fitted_width = inner.size.x;
        _fitted_size = canvas.fonts() ? fitted_size(*canvas.fonts(), _text, _text_style, inner.size.x) : style.size;
      }
      style.size = _fitted_size;
      // The size stops at about half the style's, where the text can still be too wide.
      canvas.push_clip_rect(inner);
      canvas.draw_text_box(_text, box, style, HAlign::CENTER, VAlign::CENTER, TextWrap::NONE);
      canvas.pop_clip_rect();
      break;
  }
}

std::string Button::ellipsize(FontChain& fonts, std::string_view text, const TextStyle& style, float width) {
  if (fonts.measure_width(text, style) <= width) return std::string(text);
  constexpr std::string_view DOTS = "…";
  // Cut at code point starts, dropping blanks left before the dots; the longest start that fits wins.
  std::size_t best = 0;
  for (std::size_t at = 0; at < text.size();) {
    at += static_cast<std::size_t>(utf8::decode(text, at).length);
    std::string_view head = text.substr(0, at);
    while (!head.empty() && head.back() == ' ') head.remove_suffix(1);
    std::string candidate(head);
    candidate += DOTS;
    // If not even one code point fits with the dots, `best` stays 0 and the result is the dots
    // alone.
    if (fonts.measure_width(candidate, style) > width) break;
    best = head.size();
  }
  return std::string(text.substr(0, best)) + std::string(DOTS);
}

float Button::fitted_size(FontChain& fonts, std::string_view text, const TextStyle& style, float width) {
  const float full = fonts.measure_width(text, style);
  // An empty or zero-width text keeps its size, which also avoids dividing by zero below.
  if (full <= width || full <= 0.0f) return style.size;
  // Widths grow about in step with the size: start from the proportional guess and step down.
  const float least = std::ceil(style.size * 0.5f);
  TextStyle smaller = style;
  // At size 24, a text 150 wide in a width of 100 starts from 16 and may step down to 12. Both
  // bounds are whole numbers, so steps of 1 land exactly on the least size.
  smaller.size = std::max(least, std::floor(style.size * width / full));
  while (smaller.size > least && fonts.measure_width(text, smaller) > width) smaller.size -= 1.0f;
  return smaller.size;
}

Vec2 Button::_content_minimum_size() const {
  // This is zero in height as well, so the height has to come from the custom minimum or the
  // layout.
  if (_overflow != TextOverflow::GROW) return {};  // the text fits itself to the size the button is given
  Vec2 text;
  if (!_text.empty()) {
    // Fonts come through the viewport, so a button outside one uses the estimate: "Play" at size
    // 24 counts as 52.8 by 28.8 before padding.
    if (FontChain* fonts = get_fonts()) text = fonts->measure(_text, _text_style);
    else text = {_text_style.size * 0.55f * static_cast<float>(_text.size()), _text_style.size * 1.2f};
  }
  return {text.x + 2 * _padding.x, text.y + 2 * _padding.y};
}

}  // namespace eng
