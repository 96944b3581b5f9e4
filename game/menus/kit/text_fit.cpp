// Shrinking a line of text to its box.
#include "game/menus/kit/text_fit.h"

#include <algorithm>
#include <cmath>

namespace vx {

float fit_line_size(std::string_view text, eng::TextStyle style, float width, eng::FontChain* fonts, float least,
                    float (*outline_for)(float size)) {
  if (!fonts) return style.size;
  if (outline_for) style.outline = outline_for(style.size);
  // Text width grows about linearly with the size, so each step lands near the fit; the outline and
  // the hinting of the smaller size may need one more.
  for (int tries = 0; tries < 4; ++tries) {
    const float need = fonts->measure_width(text, style) + 2.0f * style.outline;
    if (need <= width || style.size <= least) break;
    style.size = std::max(least, std::floor(style.size * width / need));
    if (outline_for) style.outline = outline_for(style.size);
  }
  return style.size;
}

}  // namespace vx
