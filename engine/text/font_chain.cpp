// Font chain: opening fonts, choosing a font per code point, the glyph atlas, emoji runs, and
// laying out lines for measuring and drawing.
//
// Index of this file:
//   1. construction and fonts
//   2. which font draws a code point
//   3. glyph metrics and bitmaps
//   4. emoji runs
//   5. line walking (measure, outline, fill)
//   6. public measuring and drawing
#include "engine/text/font_chain.h"

#include "engine/core/log.h"
#include "engine/draw/canvas.h"
#include "engine/text/utf8.h"

#include <cmath>

namespace eng {

namespace {

// Size used to ask a face whether it has a glyph; coverage does not depend on size.
constexpr int PROBE_SIZE = 16;

// Packs one opened font into 32 bits: face from bit 28, outline in bits 16 to 23, size in bits 0
// to 15. BOLD (1) at size 24 with outline 2 gives 0x10020018. Keys stay distinct while size fits
// 16 bits and outline fits 8.
std::uint32_t font_key(int face, int size, int outline) {
  return (static_cast<std::uint32_t>(face) << 28) | (static_cast<std::uint32_t>(outline & 0xFF) << 16) |
         static_cast<std::uint32_t>(size & 0xFFFF);
}

// Fonts open at whole sizes, so 15.5 becomes 16, and anything that rounds to 0 or below is raised
// to 1.
int pixel_size(const TextStyle& style) { return std::max(1, static_cast<int>(std::lround(style.size))); }

bool is_regional_indicator(char32_t cp) { return cp >= 0x1F1E6 && cp <= 0x1F1FF; }

// Faces, animals and pictographs are pictures by default: the UI font's plain glyphs for a few of them
// (smileys, moon phases) would stand black and white among coloured ones.
bool is_emoji_by_default(char32_t cp) { return (cp >= 0x1F300 && cp <= 0x1F64F) || (cp >= 0x1F900 && cp <= 0x1FAFF); }

}  // namespace

// ---------------------------------------------------------------------------------------------------
// 1. construction and fonts

FontChain::FontChain(std::filesystem::path folder) : FontChain(std::move(folder), Files{}) {}

FontChain::FontChain(std::filesystem::path folder, Files files) : _folder(std::move(folder)) {
  _files[REGULAR] = std::move(files.regular);
  _files[BOLD] = std::move(files.bold);
  _files[EMOJI] = std::move(files.emoji);
  _files[SYMBOLS] = std::move(files.symbols);
  // TTF_Init counts its callers: this chain holds one reference and gives it back when it goes.
  _ttf_ok = TTF_Init() == 0;
  // A failed start is not fatal: _font then returns null for every face, and line heights fall
  // back to a multiple of the style's size.
  if (!_ttf_ok) log_error("[FontChain]", "SDL_ttf does not start: ", TTF_GetError());
}

FontChain::~FontChain() {
  clear_textures();
  // Fonts must be closed while SDL_ttf still runs. Left to the member destructors, they would
  // close after the TTF_Quit below.
  _fonts.clear();
  if (_ttf_ok) TTF_Quit();
}

// Really opens the regular face, or finds it in the cache, so a first call may read the disk. The
// bold face is not tested.
bool FontChain::is_ready() { return _font(REGULAR, PROBE_SIZE, 0) != nullptr; }

// Opens a font on first use and keeps it in _fonts, which owns it: callers borrow the pointer and
// must not close it. It stays good until the chain is destroyed.
TTF_Font* FontChain::_font(Face face, int size, int outline) {
  if (!_ttf_ok || _missing[face]) return nullptr;
  if (face == EMOJI) size = 0, outline = 0;  // a bitmap strike: ptsize 0 picks it, and it has no outline
  // Emoji requests of any size and outline have been folded to 0 by now, so they share one key and
  // one open font.
  const std::uint32_t key = font_key(face, size, outline);
  if (auto it = _fonts.find(key); it != _fonts.end()) return it->second.get();
  const std::filesystem::path path = _folder / _files[face];
  FontPtr font{TTF_OpenFont(path.c_str(), size)};
  if (!font) {
    // One failure rules out the face at every size, which keeps a missing file from being looked
    // up and logged again for each glyph.
    _missing[face] = true;
    log_warning("[FontChain]", "cannot open font ", path.string(), ": ", TTF_GetError());
    return nullptr;
  }
  // The outline is set once, on a font object that has its own key. Changing it on a shared object
  // would alter the glyphs of the plain font too.
  if (outline > 0) TTF_SetFontOutline(font.get(), outline);
  TTF_Font* raw = font.get();
  _fonts.emplace(key, std::move(font));
  return raw;
}

// ---------------------------------------------------------------------------------------------------
// 2. which font draws a code point

bool FontChain::_has_glyph(Face face, char32_t cp) {
  // The face sits above the 32 bits of the code point. Negative answers are stored as well,
  // including those for a face that does not open.
  const std::uint64_t key = (static_cast<std::uint64_t>(face) << 32) | cp;
  if (auto it = _coverage.find(key); it != _coverage.end()) return it->second != 0;
  TTF_Font* font = _font(face, PROBE_SIZE, 0);
  const bool has = font && TTF_GlyphIsProvided32(font, cp) != 0;
  _coverage.emplace(key, has ? 1 : 0);
  return has;
}

// The UI font first, then emoji, then symbols. A variation selector 16 after the code point asks
// for the emoji picture even where the UI font has a plain glyph (a heart, a digit of a keycap), and
// so do the pictographs that are pictures by default.
FontChain::Face FontChain::_face_for(Face primary, char32_t cp, char32_t next) {
  // A heart (U+2764) followed by U+FE0F goes to the emoji font, while a bare one stays with the
  // primary font if that has it. When the emoji font lacks the glyph, the normal order below still
  // applies.
  if ((next == 0xFE0F || is_regional_indicator(cp) || is_emoji_by_default(cp)) && _has_glyph(EMOJI, cp)) return EMOJI;
  if (_has_glyph(primary, cp)) return primary;
  if (_has_glyph(EMOJI, cp)) return EMOJI;
  if (_has_glyph(SYMBOLS, cp)) return SYMBOLS;
  // No font has the glyph. The primary face is still returned, so callers need no case for "no
  // face".
  return primary;
}

int FontChain::_kerning(Face face, int size, char32_t prev, char32_t cp) {
  // Four fields side by side: cp from bit 0, prev from bit 25, size from bit 50, face from bit 60.
  // Size keeps 10 bits, so values up to 1023 have keys of their own.
  const std::uint64_t key = (static_cast<std::uint64_t>(face) << 60) | (static_cast<std::uint64_t>(size & 0x3FF) << 50) |
                            (static_cast<std::uint64_t>(prev & 0x1FFFFF) << 25) | (cp & 0x1FFFFF);
  if (auto it = _kerns.find(key); it != _kerns.end()) return it->second;
  // The font without outline is asked, so the outline and fill passes space their glyphs alike.
  TTF_Font* font = _font(face, size, 0);
  const int k = font ? TTF_GetFontKerningSizeGlyphs32(font, prev, cp) : 0;
  _kerns.emplace(key, k);
  return k;
}

// ---------------------------------------------------------------------------------------------------
// 3. glyph metrics and bitmaps

FontChain::GlyphPages& FontChain::_pages_for(Canvas& canvas) {
  // A spot is a place in particular pages, so the canvas's cache and the chain's own pages have
  // separate books.
  GlyphPages& set = canvas.texture_cache() ? _shared : _private;
  TextureCache* pages = canvas.texture_cache() ? canvas.texture_cache() : &_own_pages;
  // Other users of a shared cache can make it start over between two calls. The generation reveals
  // that, and the recorded spots are dropped before a lookup can return a place that now holds
  // another picture.
  if (set.pages != pages || set.generation != pages->generation()) {
    set.spots.clear();
    set.runs.clear();
    set.pages = pages;
    set.generation = pages->generation();
  }
  return set;
}

// Metrics need no renderer and outlive clear_textures. The returned reference survives later
// insertions, because an unordered_map does not move its elements. If the font or its metrics
// fail, a glyph of zeros is cached and takes no width.
const FontChain::Glyph& FontChain::_glyph(Face face, int size, int outline, char32_t cp) {
  const std::uint64_t key = (static_cast<std::uint64_t>(font_key(face, size, outline)) << 32) | cp;
  auto it = _glyphs.find(key);
  if (it != _glyphs.end()) return it->second;
  Glyph g;
  // Measured on the plain font even when an outline is asked for; the outline just shifts the
  // offsets.
  if (TTF_Font* font = _font(face, size, 0)) {
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) {
      g.advance = advance;
      // With minx -2 and outline 1 the bitmap starts 3 px left of the pen. With minx 3 it starts 1
      // px left, since a positive bearing is already inside the bitmap.
      g.offset_x = std::min(0, minx) - outline;  // SDL_ttf puts the pen right of a negative bearing
      g.offset_y = -outline;
    }
  }
  return _glyphs.emplace(key, g).first->second;
}

const AtlasSpot* FontChain::_bitmap(Canvas& canvas, Face face, int size, int outline, char32_t cp) {
  GlyphPages& set = _pages_for(canvas);
  const std::uint64_t key = (static_cast<std::uint64_t>(font_key(face, size, outline)) << 32) | cp;
  if (auto it = set.spots.find(key); it != set.spots.end()) return it->second.rect.w > 0 ? &it->second : nullptr;
  // Render the bitmap once.
  AtlasSpot spot;
  spot.rect.w = -1;
  TTF_Font* font = _font(face, size, outline);
  // Rendered in white because the colour is multiplied in when the quad is drawn. One bitmap thus
  // serves every text colour, and the key needs none.
  SDL_Surface* surface = font ? TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255}) : nullptr;
  ++_render_count;
  if (surface) {
    if (auto placed = _place(canvas, set, surface)) spot = *placed;
    SDL_FreeSurface(surface);
  }
  // Recorded after _place, which may clear set.spots; an entry made earlier would be lost.
  // Failures are stored too, with width -1. The pointer handed out holds until the set is next
  // cleared.
  const auto placed = set.spots.emplace(key, spot).first;
  return placed->second.rect.w > 0 ? &placed->second : nullptr;
}

// The caller keeps ownership of surface; just the converted copy, when one was needed, is freed
// here.
std::optional<AtlasSpot> FontChain::_place(Canvas& canvas, GlyphPages& set, SDL_Surface* surface) {
  if (surface->w <= 0 || surface->h <= 0) return std::nullopt;
  SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return std::nullopt;
  // Placing may start the pages over, and what is batched may still be drawn from them.
  canvas.flush();
  auto placed = set.pages->place_pixels(canvas.renderer(), argb->w, argb->h, argb->pixels, argb->pitch);
  if (argb != surface) SDL_FreeSurface(argb);
  if (set.generation != set.pages->generation()) {
    // The pages started over to make room: every other spot is gone.
    set.spots.clear();
    set.runs.clear();
    // Without this the next _pages_for would see a changed generation and throw away the spot that
    // is about to be recorded.
    set.generation = set.pages->generation();
  }
  return placed;
}

// ---------------------------------------------------------------------------------------------------
// 4. emoji runs

float FontChain::_emoji_scale(const TextStyle& style) {
  TTF_Font* text = _font(_primary(style), pixel_size(style), 0);
  TTF_Font* emoji = _font(EMOJI, 0, 0);
  if (!emoji) return 0.0f;
  const float target = text ? static_cast<float>(TTF_FontHeight(text)) : style.size * 1.17f;
  // A text height of 32 over an emoji height of 128 gives 0.25. The lower bound of 1 prevents a
  // division by zero.
  return target / static_cast<float>(std::max(1, TTF_FontHeight(emoji)));
}

float FontChain::_emoji_width(std::string_view run, const TextStyle& style) {
  TTF_Font* emoji = _font(EMOJI, 0, 0);
  if (!emoji) return 0.0f;
  int w = 0;
  // The width noted when the run was rendered is preferred, so measuring agrees with what is
  // drawn. It is kept in unscaled pixels and scaled on return, which lets one entry serve all text
  // sizes.
  if (auto it = _emoji_widths.find(run); it != _emoji_widths.end()) {
    w = it->second;
  } else {
    // SDL_ttf wants a terminated string, and a view into the middle of a line has no terminator.
    const std::string text(run);
    int h = 0;
    if (TTF_SizeUTF8(emoji, text.c_str(), &w, &h) != 0) w = 0;
  }
  return static_cast<float>(w) * _emoji_scale(style);
}

// The key is the run's bytes alone: there is one emoji size and no tint in the bitmap, so every
// style shares the picture.
const AtlasSpot* FontChain::_emoji_run(Canvas& canvas, std::string_view run) {
  GlyphPages& set = _pages_for(canvas);
  if (auto it = set.runs.find(run); it != set.runs.end()) return it->second.rect.w > 0 ? &it->second : nullptr;
  TTF_Font* emoji = _font(EMOJI, 0, 0);
  // Returns before anything is recorded, so a call without a renderer does not mark the run as
  // impossible.
  if (!emoji || !canvas.renderer()) return nullptr;
  std::string text(run);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(emoji, text.c_str(), SDL_Color{255, 255, 255, 255});
  ++_render_count;
  AtlasSpot spot;
  spot.rect.w = -1;
  if (surface) {
    _emoji_widths[text] = surface->w;
    if (auto placed = _place(canvas, set, surface)) spot = *placed;
    SDL_FreeSurface(surface);
  }
  const auto placed = set.runs.emplace(std::move(text), spot).first;
  return placed->second.rect.w > 0 ? &placed->second : nullptr;
}

// ---------------------------------------------------------------------------------------------------
// 5. line walking

void FontChain::_draw_spot(Canvas& canvas, const Texture& page, const SDL_Rect& r, Rect2 dest, Color color) {
  const float iw = 1.0f / static_cast<float>(page.width()), ih = 1.0f / static_cast<float>(page.height());
  const Vec2 p = dest.position, e = dest.end();
  const Vec2 corners[4] = {p, {e.x, p.y}, e, {p.x, e.y}};
  // Texture coordinates run from 0 to 1: x 128 on a page 512 wide becomes 0.25. Corners and uvs
  // must keep the same order, clockwise from the top left, or the picture would be twisted.
  const Vec2 u0{static_cast<float>(r.x) * iw, static_cast<float>(r.y) * ih};
  const Vec2 u1{static_cast<float>(r.x + r.w) * iw, static_cast<float>(r.y + r.h) * ih};
  const Vec2 uvs[4] = {u0, {u1.x, u0.y}, u1, {u0.x, u1.y}};
  canvas.draw_texture_quad(page.get(), corners, uvs, color, page.is_premultiplied());
}

// Measuring and both drawing passes share this walk, so that line breaks, alignment and drawn text
// follow the same rules. canvas may be null when measuring.
float FontChain::_line(Canvas* canvas, std::string_view line, Vec2 origin, const TextStyle& style, Pass pass) {
  const Face primary = _primary(style);
  const int size = pixel_size(style);
  // An outline of 0.3 would round to 0 and open the plain font, so the outline pass uses at least
  // 1.
  const int outline = pass == Pass::OUTLINE ? std::max(1, static_cast<int>(std::lround(style.outline))) : 0;
  SDL_Renderer* renderer = (canvas && pass != Pass::MEASURE) ? canvas->renderer() : nullptr;
  const Color color = pass == Pass::OUTLINE ? style.outline_color : style.color;
  float pen = 0.0f;
  char32_t prev = 0;
  // FACE_COUNT matches no real face, so the first glyph has no partner for kerning.
  Face prev_face = FACE_COUNT;

  std::size_t i = 0;
  while (i < line.size()) {
    const utf8::Decoded d = utf8::decode(line, i);
    const char32_t cp = d.code_point;
    const std::size_t after = i + static_cast<std::size_t>(d.length);
    if (cp == '\r' || utf8::is_emoji_joiner(cp)) {  // a joiner with nothing to join shows nothing
      // prev is left alone, so the glyphs on either side of a skipped code point still kern as
      // neighbours.
      i = after;
      continue;
    }
    const char32_t next = after < line.size() ? utf8::decode(line, after).code_point : 0;
    const Face face = _face_for(primary, cp, next);

    if (face == EMOJI) {
      // One cluster: the emoji, its joiners and whatever a ZWJ glues on; a flag is two indicators.
      std::size_t end = after;
      // glue means that the next code point belongs to the run whatever it is. For a flag it
      // starts true, takes the second indicator and then turns false, so four indicators in a row
      // make two flags.
      bool glue = is_regional_indicator(cp) && is_regional_indicator(next);
      while (end < line.size()) {
        const utf8::Decoded n = utf8::decode(line, end);
        if (!glue && !utf8::is_emoji_joiner(n.code_point)) break;
        // After a ZWJ the following code point is taken unconditionally: in U+1F468 U+200D U+1F469
        // the last one joins the run instead of starting its own.
        glue = n.code_point == 0x200D;
        end += static_cast<std::size_t>(n.length);
      }
      const std::string_view run = line.substr(i, end - i);
      const float scale = _emoji_scale(style);
      // Emoji have no outline, so the outline pass goes to the else branch and just moves the pen
      // past them.
      if (pass == Pass::FILL && canvas) {
        const AtlasSpot* spot = _emoji_run(*canvas, run);
        if (const Texture* page = spot ? _pages_for(*canvas).pages->page_texture(spot->page) : nullptr) {
          const SDL_Rect& r = spot->rect;
          const float w = static_cast<float>(r.w) * scale, h = static_cast<float>(r.h) * scale;
          const Vec2 p = origin + Vec2{pen, 0.0f};
          // White keeps the picture's own colours; of the text colour only the alpha counts, so
          // emoji fade together with their text.
          _draw_spot(*canvas, *page, r, {p, {w, h}}, Color::WHITE.with_alpha(style.color.a));
          pen += w;
        }
      } else {
        pen += _emoji_width(run, style);
      }
      // Clearing prev stops the next glyph from kerning against the emoji.
      prev = 0;
      prev_face = EMOJI;
      i = end;
      continue;
    }

    // Kerning pairs belong to one font, so a change of face gets none.
    if (prev != 0 && prev_face == face) pen += static_cast<float>(_kerning(face, size, prev, cp));
    // The advance comes from the plain glyph in every pass. An advance that grew with the outline
    // would let the outline drift away from its fill.
    const float advance = static_cast<float>(_glyph(face, size, 0, cp).advance);
    if (renderer) {
      const Glyph g = _glyph(face, size, outline, cp);
      const AtlasSpot* spot = _bitmap(*canvas, face, size, outline, cp);
      // This second _pages_for leaves spot valid, because _place has already brought the set's
      // generation up to date.
      const Texture* page = spot ? _pages_for(*canvas).pages->page_texture(spot->page) : nullptr;
      if (page) {
        const SDL_Rect& r = spot->rect;
        const Vec2 p = origin + Vec2{pen + static_cast<float>(g.offset_x), static_cast<float>(g.offset_y)};
        _draw_spot(*canvas, *page, r, {p, {static_cast<float>(r.w), static_cast<float>(r.h)}}, color);
      }
    }
    pen += advance;
    prev = cp;
    prev_face = face;
    i = after;
  }
  return pen;
}

// ---------------------------------------------------------------------------------------------------
// 6. public measuring and drawing

float FontChain::line_height(const TextStyle& style) {
  TTF_Font* font = _font(_primary(style), pixel_size(style), 0);
  // Without a font the height is estimated, 23.4 for size 20, so layouts keep a sensible size.
  return font ? static_cast<float>(TTF_FontLineSkip(font)) : style.size * 1.17f;
}

float FontChain::measure_width(std::string_view line, const TextStyle& style) {
  return _line(nullptr, line, {}, style, Pass::MEASURE);
}

const std::vector<TextLine>& FontChain::wrap(std::string_view text, const TextStyle& style, float width) {
  return _wrapper.wrap(text, width, [&](std::string_view s) { return _line(nullptr, s, {}, style, Pass::MEASURE); });
}

Vec2 FontChain::measure(std::string_view text, const TextStyle& style, float wrap_width) {
  const std::vector<TextLine>& lines = wrap(text, style, wrap_width);
  float w = 0.0f;
  // The widest line sets the width. The loop reads the wrapper's own storage, so nothing in it may
  // wrap another text.
  for (const TextLine& l : lines) w = std::max(w, l.width);
  return {w, line_height(style) * static_cast<float>(lines.size())};
}

// Drops what depends on a renderer. Open fonts, metrics, coverage, kerning and emoji widths stay,
// so the next draw has only bitmaps to redo. For a canvas's cache, just the recorded spots are
// forgotten; its pages are not touched here.
void FontChain::clear_textures() {
  _own_pages.clear();
  _shared = GlyphPages{};
  _private = GlyphPages{};
  _renderer = nullptr;
}

void FontChain::_bind_renderer(Canvas& canvas) {
  // Textures belong to the renderer that made them, so every public draw call comes through here
  // before it looks up a spot. On the first binding there is nothing to drop.
  if (canvas.renderer() != _renderer) {
    if (_renderer) clear_textures();
    _renderer = canvas.renderer();
  }
}

void FontChain::_draw_lines(Canvas& canvas, std::string_view text, const std::vector<TextLine>& lines, Rect2 box,
                            const TextStyle& style, HAlign align, VAlign valign) {
  const float lh = line_height(style);
  const float total = lh * static_cast<float>(lines.size());
  float y = box.position.y;
  // Two lines of 20 in a box 100 high start 30 down. Text taller than its box gets a negative
  // offset and sticks out equally above and below.
  if (valign == VAlign::CENTER) y += (box.size.y - total) * 0.5f;
  if (valign == VAlign::BOTTOM) y += box.size.y - total;
  const bool outlined = style.outline > 0.0f && style.outline_color.a > 0.0f;
  // All lines get their outline before any line is filled; otherwise the outline of one line could
  // cover the letters of the line above.
  for (const Pass pass : {Pass::OUTLINE, Pass::FILL}) {
    if (pass == Pass::OUTLINE && !outlined) continue;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const TextLine& l = lines[k];
      float x = box.position.x;
      if (align == HAlign::CENTER) x += (box.size.x - l.width) * 0.5f;
      if (align == HAlign::RIGHT) x += box.size.x - l.width;
      // Centring can give half pixels, such as 25.5 for a line of 50 in a box of 101, and glyph
      // bitmaps drawn there would blur.
      const Vec2 origin = canvas.snap_to_pixel({x, y + lh * static_cast<float>(k)});
      // begin and end are offsets into text, so text must be the very string the lines were made
      // from.
      _line(&canvas, text.substr(l.begin, l.end - l.begin), origin, style, pass);
    }
  }
}

void FontChain::draw_text(Canvas& canvas, std::string_view text, Vec2 top_left, const TextStyle& style) {
  _bind_renderer(canvas);
  // Single lines skip the wrapper's measuring: they need no width for left alignment.
  if (text.find('\n') == std::string_view::npos) {
    // A member rather than a local vector, so repeated single-line draws reuse its memory.
    _single.resize(1);
    _single[0] = TextLine{0, text.size(), 0.0f};
    _draw_lines(canvas, text, _single, Rect2{top_left, {0, 0}}, style, HAlign::LEFT, VAlign::TOP);
    return;
  }
  _draw_lines(canvas, text, wrap(text, style, 0.0f), Rect2{top_left, {0, 0}}, style, HAlign::LEFT, VAlign::TOP);
}

void FontChain::draw_text_box(Canvas& canvas, std::string_view text, Rect2 box, const TextStyle& style, HAlign align,
                              VAlign valign, TextWrap wrap_mode) {
  _bind_renderer(canvas);
  // Without word wrapping the width passed is 0, which means no limit; the box then serves for
  // alignment alone, and long lines may run past it.
  const auto& lines = wrap(text, style, wrap_mode == TextWrap::WORDS ? box.size.x : 0.0f);
  _draw_lines(canvas, text, lines, box, style, align, valign);
}

}  // namespace eng
