// How a piece of text looks: size in logical pixels, weight, colour and an optional outline.
#pragma once

#include "engine/draw/color.h"

namespace eng {

enum class FontWeight { REGULAR, BOLD };
enum class HAlign { LEFT, CENTER, RIGHT };
enum class VAlign { TOP, CENTER, BOTTOM };
enum class TextWrap { NONE, WORDS };

struct TextStyle {
  float size = 24.0f;
  FontWeight weight = FontWeight::REGULAR;
  Color color = Color::WHITE;
  float outline = 0.0f;  // outline width in pixels, 0 for none
  Color outline_color = Color::BLACK;
};

}  // namespace eng
