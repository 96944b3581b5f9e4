// Fitting one line of text to its box: a title in a large size that would run past the box (a long
// Russian word, a name from another player) is drawn smaller rather than cut at the box's edges.
#pragma once

#include "engine/text/font_chain.h"
#include "engine/text/text_style.h"

#include <string_view>

namespace vx {

// The size, at most style.size and never below `least`, at which `text` on one line fits `width`
// with its outline on both sides. `outline_for` gives the outline of a size (null: style.outline
// at every size). Without fonts (nothing laid out yet) the size stays as asked.
[[nodiscard]] float fit_line_size(std::string_view text, eng::TextStyle style, float width, eng::FontChain* fonts,
                                  float least, float (*outline_for)(float size) = nullptr);

}  // namespace vx
