// Breaks text into lines no wider than a width, at spaces, and inside a word only when the word
// alone is too wide. "\n" always breaks. Widths come from the caller's measure function, so the
// same rules serve every font and the tests.
#pragma once

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace eng {

struct TextLine {
  std::size_t begin = 0;  // byte range in the text, without the spaces where it was broken
  std::size_t end = 0;
  float width = 0.0f;
};

class TextWrapper {
public:
  using Measure = std::function<float(std::string_view)>;

  // The lines of text for max_width (0 or less: only "\n" breaks). The result stays valid until the
  // next call; the storage is reused so steady frames do not allocate.
  const std::vector<TextLine>& wrap(std::string_view text, float max_width, const Measure& measure);

private:
  void _wrap_paragraph(std::string_view text, std::size_t begin, std::size_t end, float max_width,
                       const Measure& measure);
  void _break_word(std::string_view text, std::size_t begin, std::size_t end, float max_width,
                   const Measure& measure, TextLine& line);

  std::vector<TextLine> _lines;
};

}  // namespace eng
