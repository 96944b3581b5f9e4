// Label drawing and measuring.
#include "engine/ui/label.h"

#include "engine/draw/canvas.h"
#include "engine/text/font_chain.h"
#include "engine/text/utf8.h"

#include <algorithm>

namespace eng {

// Replaces the STOP filter that a Control starts with.
Label::Label(std::string text, std::string name) : Control(std::move(name)), _text(std::move(text)) {
  set_mouse_filter(MouseFilter::IGNORE);
}

void Label::draw(Canvas& canvas) {
  if (_text.empty()) return;
  canvas.draw_text_box(_text, {{0, 0}, get_size()}, _style, _halign, _valign, _wrap);
}

Vec2 Label::_content_minimum_size() const {
  if (_text.empty()) return {};
  FontChain* fonts = get_fonts();
  if (!fonts) {
    // Rough measure before the label is shown anywhere.
    float widest = 0.0f;
    // Lines are counted from 1, so a text that ends in a newline counts an empty last line as
    // well.
    int lines = 1;
    std::size_t start = 0;
    for (;;) {
      const std::size_t nl = _text.find('\n', start);
      const std::string_view line = std::string_view(_text).substr(start, nl == std::string::npos ? nl : nl - start);
      // Scales the width set for size 20 to the actual size: 5 code points at size 40 give 11 * 40
      // / 20 * 5 = 110.
      widest = std::max(widest, FALLBACK_CHAR_WIDTH * _style.size / 20.0f * static_cast<float>(utf8::count(line)));
      if (nl == std::string::npos) break;
      start = nl + 1;
      ++lines;
    }
    const float line_h = _style.size * 1.2f;
    if (_wrap == TextWrap::WORDS && get_custom_minimum_size().x > 0.0f) {
      const float w = get_custom_minimum_size().x;
      // Estimates the wrapped lines from the widest one: 250 pixels in a width of 100 give 2 + 1 =
      // 3. The newlines in the text set the lower bound.
      const int wrapped = std::max(lines, static_cast<int>(widest / std::max(w, 1.0f)) + 1);
      // The width is reported as 0 because the text can wrap; the custom minimum still counts in
      // the combined size.
      return {0.0f, line_h * static_cast<float>(wrapped)};
    }
    return {widest, line_h * static_cast<float>(lines)};
  }
  if (_wrap == TextWrap::WORDS) {
    // A wrapping label takes the width it is given; its height follows from that width.
    const float width = std::max(get_size().x, get_custom_minimum_size().x);
    // Before a first layout there may be no width to wrap at, so one line's height stands in. Once
    // a width is set, later calls measure against it.
    if (width <= 0.0f) return {0.0f, fonts->line_height(_style)};
    return {0.0f, fonts->measure(_text, _style, width).y};
  }
  return fonts->measure(_text, _style);
}

}  // namespace eng
