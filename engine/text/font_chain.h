// The game's fonts as one chain: the UI font (Latin and Cyrillic, regular and bold), then colour
// emoji, then symbols. SDL_ttf has no fallback of its own, so each line is split into runs by the
// first font that has each code point; U+FE0F, ZWJ, skin tones and keycaps stay with their emoji.
//
// Glyphs of scalable fonts are rendered once per (font, size, outline) into atlas textures and
// drawn as batched quads, so a steady frame renders nothing with SDL_ttf even when its numbers
// change. Colour emoji come from a bitmap strike of about 128 px: each emoji run is rendered once
// into its own texture (bounded, least recently used first out) and scaled down with linear
// filtering to the line height.
//
// Fonts open lazily: a chain whose text never needs an emoji never loads the emoji font.
#pragma once

#include "engine/core/math.h"
#include "engine/draw/texture.h"
#include "engine/text/text_style.h"
#include "engine/text/text_wrapper.h"

#include <SDL2/SDL_render.h>
#include <SDL2/SDL_ttf.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace eng {

class Canvas;

class FontChain {
public:
  // File names inside the font folder (the build copies them into assets/fonts).
  struct Files {
    std::string regular = "DejaVuSans.ttf";
    std::string bold = "DejaVuSans-Bold.ttf";
    std::string emoji = "NotoColorEmoji.ttf";
    std::string symbols = "Symbola.ttf";
  };

  static constexpr int ATLAS_PAGE_SIZE = 512;
  static constexpr int MAX_ATLAS_PAGES = 16;
  static constexpr int MAX_EMOJI_RUNS = 128;

  explicit FontChain(std::filesystem::path folder);
  FontChain(std::filesystem::path folder, Files files);
  ~FontChain();
  FontChain(const FontChain&) = delete;
  FontChain& operator=(const FontChain&) = delete;

  // Whether the UI font opens; without it no text can be drawn.
  [[nodiscard]] bool is_ready();

  // --- measuring ------------------------------------------------------------------------------
  float line_height(const TextStyle& style);
  // Width of one line (no "\n" handling).
  float measure_width(std::string_view line, const TextStyle& style);
  // Width and height of the text, wrapped to wrap_width when it is above 0.
  Vec2 measure(std::string_view text, const TextStyle& style, float wrap_width = 0.0f);
  // The lines of text wrapped to width; valid until the next wrap or draw call.
  const std::vector<TextLine>& wrap(std::string_view text, const TextStyle& style, float width);

  // --- drawing (through Canvas::draw_text and draw_text_box) -----------------------------------
  void draw_text(Canvas& canvas, std::string_view text, Vec2 top_left, const TextStyle& style);
  void draw_text_box(Canvas& canvas, std::string_view text, Rect2 box, const TextStyle& style, HAlign align,
                     VAlign valign, TextWrap wrap);

  // Drops every texture (atlas pages, emoji runs): call when the renderer is lost or replaced.
  void clear_textures();

  // Glyphs and runs rendered with SDL_ttf so far: flat across steady frames.
  int render_count() const { return _render_count; }

private:
  enum Face : std::uint8_t { REGULAR, BOLD, EMOJI, SYMBOLS, FACE_COUNT };
  struct FontDeleter {
    void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
  };
  using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;
  struct Glyph {
    int page = -1;  // -1: nothing to draw (a space, or the atlas was full)
    SDL_Rect rect{0, 0, 0, 0};
    int offset_x = 0;  // bitmap top-left from the pen at the line top
    int offset_y = 0;
    int advance = 0;
  };
  struct Page {
    Texture texture;
    int shelf_x = 0, shelf_y = 0, shelf_h = 0;
  };
  struct EmojiRun {
    Texture texture;
    std::uint64_t last_use = 0;
  };
  enum class Pass { MEASURE, OUTLINE, FILL };

  TTF_Font* _font(Face face, int size, int outline);
  Face _primary(const TextStyle& style) const { return style.weight == FontWeight::BOLD ? BOLD : REGULAR; }
  Face _face_for(Face primary, char32_t cp, char32_t next);
  bool _has_glyph(Face face, char32_t cp);
  const Glyph& _glyph(Face face, int size, int outline, char32_t cp, SDL_Renderer* renderer);
  [[nodiscard]] bool _pack(int w, int h, SDL_Renderer* renderer, Glyph& glyph);
  int _kerning(Face face, int size, char32_t prev, char32_t cp);
  float _emoji_scale(const TextStyle& style);
  float _emoji_width(std::string_view run, const TextStyle& style);
  const Texture* _emoji_texture(Canvas& canvas, std::string_view run);
  // Walks one line; MEASURE returns the width, the other passes draw at origin (local space).
  float _line(Canvas* canvas, std::string_view line, Vec2 origin, const TextStyle& style, Pass pass);
  void _draw_lines(Canvas& canvas, std::string_view text, const std::vector<TextLine>& lines, Rect2 box,
                   const TextStyle& style, HAlign align, VAlign valign);
  void _bind_renderer(Canvas& canvas);

  std::filesystem::path _folder;
  std::array<std::string, FACE_COUNT> _files;
  std::array<bool, FACE_COUNT> _missing{};
  std::unordered_map<std::uint32_t, FontPtr> _fonts;           // (face, size, outline)
  std::unordered_map<std::uint64_t, std::uint8_t> _coverage;   // (face, cp) -> provided
  std::unordered_map<std::uint64_t, Glyph> _glyphs;            // (face, size, outline, cp)
  std::unordered_map<std::uint64_t, int> _kerns;               // (face, size, prev, cp)
  std::vector<Page> _pages;
  bool _atlas_full = false;
  std::map<std::string, EmojiRun, std::less<>> _emoji_runs;
  std::uint64_t _use_counter = 0;
  SDL_Renderer* _renderer = nullptr;
  TextWrapper _wrapper;
  std::vector<TextLine> _single;
  int _render_count = 0;
  bool _ttf_ok = false;
};

}  // namespace eng
