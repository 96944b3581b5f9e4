// The game's fonts as one chain: the UI font (Latin and Cyrillic, regular and bold), then colour
// emoji, then symbols. SDL_ttf has no fallback of its own, so each line is split into runs by the
// first font that has each code point; U+FE0F, ZWJ, skin tones and keycaps stay with their emoji.
//
// Glyphs of scalable fonts are rendered once per (font, size, outline) into atlas pages and drawn
// as batched quads, so a steady frame renders nothing with SDL_ttf even when its numbers change.
// The pages are the canvas's texture cache, so text and the cached pictures around it share one
// texture; a canvas without a cache (the cache's own painter) draws glyphs from pages of the
// chain's own. Colour emoji come from a bitmap strike of about 128 px: each emoji run is rendered
// once into the same pages and scaled down with linear filtering to the line height.
//
// Fonts open lazily: a chain whose text never needs an emoji never loads the emoji font.
#pragma once

#include "engine/core/math.h"
#include "engine/draw/texture.h"
#include "engine/draw/texture_cache.h"
#include "engine/text/text_style.h"
#include "engine/text/text_wrapper.h"

#include <SDL2/SDL_render.h>
#include <SDL2/SDL_ttf.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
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

  // The chain's own pages, for canvases without a texture cache.
  static constexpr int ATLAS_PAGE_SIZE = 512;
  static constexpr int MAX_ATLAS_PAGES = 16;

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
    int offset_x = 0;  // bitmap top-left from the pen at the line top
    int offset_y = 0;
    int advance = 0;
  };
  // Where the bitmaps of glyphs lie in one set of pages. A spot of width -1 has no bitmap (a
  // space, or one that could not be placed), so it is not tried again.
  struct GlyphPages {
    TextureCache* pages = nullptr;
    int generation = -1;
    std::unordered_map<std::uint64_t, AtlasSpot> spots;  // (face, size, outline, cp)
    std::map<std::string, AtlasSpot, std::less<>> runs;  // emoji runs
  };
  enum class Pass { MEASURE, OUTLINE, FILL };

  TTF_Font* _font(Face face, int size, int outline);
  Face _primary(const TextStyle& style) const { return style.weight == FontWeight::BOLD ? BOLD : REGULAR; }
  Face _face_for(Face primary, char32_t cp, char32_t next);
  bool _has_glyph(Face face, char32_t cp);
  const Glyph& _glyph(Face face, int size, int outline, char32_t cp);
  // The glyph's bitmap in the pages the canvas draws from, rendered and placed on first use;
  // nothing for a glyph without one.
  const AtlasSpot* _bitmap(Canvas& canvas, Face face, int size, int outline, char32_t cp);
  GlyphPages& _pages_for(Canvas& canvas);
  int _kerning(Face face, int size, char32_t prev, char32_t cp);
  float _emoji_scale(const TextStyle& style);
  float _emoji_width(std::string_view run, const TextStyle& style);
  // The run's picture in the pages the canvas draws from, rendered and placed on first use.
  const AtlasSpot* _emoji_run(Canvas& canvas, std::string_view run);
  // Copies a rendered surface into the set's pages; resets the set when they started over.
  std::optional<AtlasSpot> _place(Canvas& canvas, GlyphPages& set, SDL_Surface* surface);
  static void _draw_spot(Canvas& canvas, const Texture& page, const SDL_Rect& r, Rect2 dest, Color color);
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
  GlyphPages _shared;                                          // the canvas's texture cache
  GlyphPages _private;                                         // _own_pages
  TextureCache _own_pages{ATLAS_PAGE_SIZE, MAX_ATLAS_PAGES};
  std::map<std::string, int, std::less<>> _emoji_widths;  // of the runs rendered so far, in strike pixels
  SDL_Renderer* _renderer = nullptr;
  TextWrapper _wrapper;
  std::vector<TextLine> _single;
  int _render_count = 0;
  bool _ttf_ok = false;
};

}  // namespace eng
