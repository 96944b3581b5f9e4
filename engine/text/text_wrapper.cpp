// Word wrapping.
#include "engine/text/text_wrapper.h"

#include "engine/text/utf8.h"

namespace eng {

// Turns a string into byte ranges, one per line, each with its measured width. The text is cut at
// "\n" first, then each paragraph is filled word by word, and a word too wide for a line is cut
// between code points. These steps all append to `_lines`, which is cleared at the start of each
// call, so the returned reference shows the latest call's lines. Empty text still gives one empty
// line, and "a\n" gives two, the second empty.
const std::vector<TextLine>& TextWrapper::wrap(std::string_view text, float max_width, const Measure& measure) {
  _lines.clear();
  std::size_t begin = 0;
  while (true) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    _wrap_paragraph(text, begin, end, max_width, measure);
    if (end >= text.size()) break;
    begin = end + 1;
  }
  return _lines;
}

void TextWrapper::_wrap_paragraph(std::string_view text, std::size_t begin, std::size_t end, float max_width,
                                  const Measure& measure) {
  if (max_width <= 0.0f) {
    _lines.push_back({begin, end, measure(text.substr(begin, end - begin))});
    return;
  }
  // The open line is stored only when the next word does not fit or the paragraph ends, so a
  // paragraph of nothing but spaces still leaves one line of width 0.
  TextLine line{begin, begin, 0.0f};
  bool has_word = false;
  std::size_t i = begin;
  while (true) {
    const std::size_t space = i;
    while (i < end && text[i] == ' ') ++i;
    const std::size_t word = i;
    while (i < end && text[i] != ' ') ++i;
    if (word == i) break;  // only spaces were left
    const float word_width = measure(text.substr(word, i - word));
    if (!has_word) {
      // Spaces that open a paragraph are kept (indentation); spaces at a break are not.
      const float lead = (space == begin && word > space) ? measure(text.substr(space, word - space)) : 0.0f;
      if (space != begin) line.begin = word;
      // An indent that leaves too little room for the first word is dropped and the word starts
      // the line.
      if (lead + word_width > max_width) {
        line.begin = word;
        _break_word(text, word, i, max_width, measure, line);
      } else {
        line.width = lead + word_width;
        line.end = i;
      }
      has_word = true;
      continue;
    }
    const float space_width = measure(text.substr(space, word - space));
    // With max_width 100, a line of 60, a space of 5 and a word of 40 make 105: the line is stored
    // as it was and the word opens the next one, the space belonging to neither.
    if (line.width + space_width + word_width <= max_width) {
      line.width += space_width + word_width;
      line.end = i;
      continue;
    }
    _lines.push_back(line);
    line = {word, word, 0.0f};
    if (word_width > max_width) {
      _break_word(text, word, i, max_width, measure, line);
    } else {
      line.width = word_width;
      line.end = i;
    }
  }
  _lines.push_back(line);
}

// Splits one too-wide word between code points; the last piece stays open in `line` for what follows.
void TextWrapper::_break_word(std::string_view text, std::size_t begin, std::size_t end, float max_width,
                              const Measure& measure, TextLine& line) {
  line.begin = begin;
  line.end = begin;
  line.width = 0.0f;
  for (std::size_t i = begin; i < end;) {
    const std::size_t len = static_cast<std::size_t>(utf8::decode(text, i).length);
    const float w = measure(text.substr(i, len));
    // A piece takes its first code point even if that alone is too wide; otherwise an empty line
    // would be stored before it.
    if (line.end > line.begin && line.width + w > max_width) {
      _lines.push_back(line);
      line = {i, i, 0.0f};
    }
    line.width += w;
    line.end = i + len;
    i += len;
  }
}

}  // namespace eng
