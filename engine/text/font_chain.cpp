// Font chain: opening fonts, choosing a font per code point, the glyph atlas, emoji runs, and
// laying out lines for measuring and drawing.
//
// Index of this file:
//   1. construction and fonts
//   2. which font draws a code point
//   3. glyph atlas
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

constexpr int ATLAS_PADDING = 1;
// Size used to ask a face whether it has a glyph; coverage does not depend on size.
constexpr int PROBE_SIZE = 16;

std::uint32_t font_key(int face, int size, int outline) {
  return (static_cast<std::uint32_t>(face) << 28) | (static_cast<std::uint32_t>(outline & 0xFF) << 16) |
         static_cast<std::uint32_t>(size & 0xFFFF);
}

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
  if (!_ttf_ok) log_error("[FontChain]", "SDL_ttf does not start: ", TTF_GetError());
}

FontChain::~FontChain() {
  clear_textures();
  _fonts.clear();
  if (_ttf_ok) TTF_Quit();
}

bool FontChain::is_ready() { return _font(REGULAR, PROBE_SIZE, 0) != nullptr; }

TTF_Font* FontChain::_font(Face face, int size, int outline) {
  if (!_ttf_ok || _missing[face]) return nullptr;
  if (face == EMOJI) size = 0, outline = 0;  // a bitmap strike: ptsize 0 picks it, and it has no outline
  const std::uint32_t key = font_key(face, size, outline);
  if (auto it = _fonts.find(key); it != _fonts.end()) return it->second.get();
  const std::filesystem::path path = _folder / _files[face];
  FontPtr font{TTF_OpenFont(path.c_str(), size)};
  if (!font) {
    _missing[face] = true;
    log_warning("[FontChain]", "cannot open font ", path.string(), ": ", TTF_GetError());
    return nullptr;
  }
  if (outline > 0) TTF_SetFontOutline(font.get(), outline);
  TTF_Font* raw = font.get();
  _fonts.emplace(key, std::move(font));
  return raw;
}

// ---------------------------------------------------------------------------------------------------
// 2. which font draws a code point

bool FontChain::_has_glyph(Face face, char32_t cp) {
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
  if ((next == 0xFE0F || is_regional_indicator(cp) || is_emoji_by_default(cp)) && _has_glyph(EMOJI, cp)) return EMOJI;
  if (_has_glyph(primary, cp)) return primary;
  if (_has_glyph(EMOJI, cp)) return EMOJI;
  if (_has_glyph(SYMBOLS, cp)) return SYMBOLS;
  return primary;
}

int FontChain::_kerning(Face face, int size, char32_t prev, char32_t cp) {
  const std::uint64_t key = (static_cast<std::uint64_t>(face) << 60) | (static_cast<std::uint64_t>(size & 0x3FF) << 50) |
                            (static_cast<std::uint64_t>(prev & 0x1FFFFF) << 25) | (cp & 0x1FFFFF);
  if (auto it = _kerns.find(key); it != _kerns.end()) return it->second;
  TTF_Font* font = _font(face, size, 0);
  const int k = font ? TTF_GetFontKerningSizeGlyphs32(font, prev, cp) : 0;
  _kerns.emplace(key, k);
  return k;
}

// ---------------------------------------------------------------------------------------------------
// 3. glyph atlas

bool FontChain::_pack(int w, int h, SDL_Renderer* renderer, Glyph& glyph) {
  const auto fits_in = [&](Page& page) {
    const int pw = page.texture.width(), ph = page.texture.height();
    if (page.shelf_x + w + ATLAS_PADDING > pw) {
      page.shelf_y += page.shelf_h + ATLAS_PADDING;
      page.shelf_x = ATLAS_PADDING;
      page.shelf_h = 0;
    }
    if (page.shelf_x + w + ATLAS_PADDING > pw || page.shelf_y + h + ATLAS_PADDING > ph) return false;
    glyph.rect = {page.shelf_x, page.shelf_y, w, h};
    page.shelf_x += w + ATLAS_PADDING;
    page.shelf_h = std::max(page.shelf_h, h);
    return true;
  };
  if (!_pages.empty() && fits_in(_pages.back())) {
    glyph.page = static_cast<int>(_pages.size()) - 1;
    return true;
  }
  if (static_cast<int>(_pages.size()) >= MAX_ATLAS_PAGES) {
    _atlas_full = true;
    return false;
  }
  int side = ATLAS_PAGE_SIZE;
  while (side < std::max(w, h) + 2 * ATLAS_PADDING) side *= 2;
  auto texture = Texture::create_static(renderer, side, side);
  if (!texture) return false;
  // Static textures start undefined; linear filtering reads the padding, so it must be clear.
  const std::vector<std::uint32_t> zeros(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0u);
  SDL_UpdateTexture(texture->get(), nullptr, zeros.data(), side * 4);
  _pages.push_back(Page{std::move(*texture), ATLAS_PADDING, ATLAS_PADDING, 0});
  glyph.page = static_cast<int>(_pages.size()) - 1;
  return fits_in(_pages.back());
}

const FontChain::Glyph& FontChain::_glyph(Face face, int size, int outline, char32_t cp, SDL_Renderer* renderer) {
  const std::uint64_t key = (static_cast<std::uint64_t>(font_key(face, size, outline)) << 32) | cp;
  auto it = _glyphs.find(key);
  if (it != _glyphs.end() && (it->second.page >= 0 || !renderer || it->second.rect.w < 0)) return it->second;
  if (it == _glyphs.end()) {
    Glyph g;
    g.rect.w = 0;
    if (TTF_Font* font = _font(face, size, 0)) {
      int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
      if (TTF_GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) {
        g.advance = advance;
        g.offset_x = std::min(0, minx) - outline;  // SDL_ttf puts the pen right of a negative bearing
        g.offset_y = -outline;
      }
    }
    it = _glyphs.emplace(key, g).first;
  }
  if (!renderer) return it->second;
  // Render the bitmap once; rect.w = -1 marks a glyph that has none (spaces), so it is not retried.
  Glyph& g = it->second;
  TTF_Font* font = _font(face, size, outline);
  SDL_Surface* surface = font ? TTF_RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255}) : nullptr;
  ++_render_count;
  if (!surface || surface->w <= 0 || surface->h <= 0) {
    if (surface) SDL_FreeSurface(surface);
    g.rect.w = -1;
    return g;
  }
  SDL_Surface* argb = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? surface
                          : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (argb && _pack(argb->w, argb->h, renderer, g)) {
    SDL_UpdateTexture(_pages[static_cast<std::size_t>(g.page)].texture.get(), &g.rect, argb->pixels, argb->pitch);
  } else {
    g.page = -1;
    g.rect.w = _atlas_full ? 0 : -1;
  }
  if (argb && argb != surface) SDL_FreeSurface(argb);
  SDL_FreeSurface(surface);
  return g;
}

// ---------------------------------------------------------------------------------------------------
// 4. emoji runs

float FontChain::_emoji_scale(const TextStyle& style) {
  TTF_Font* text = _font(_primary(style), pixel_size(style), 0);
  TTF_Font* emoji = _font(EMOJI, 0, 0);
  if (!emoji) return 0.0f;
  const float target = text ? static_cast<float>(TTF_FontHeight(text)) : style.size * 1.17f;
  return target / static_cast<float>(std::max(1, TTF_FontHeight(emoji)));
}

float FontChain::_emoji_width(std::string_view run, const TextStyle& style) {
  TTF_Font* emoji = _font(EMOJI, 0, 0);
  if (!emoji) return 0.0f;
  int w = 0;
  if (auto it = _emoji_runs.find(run); it != _emoji_runs.end()) {
    w = it->second.texture.width();
  } else {
    const std::string text(run);
    int h = 0;
    if (TTF_SizeUTF8(emoji, text.c_str(), &w, &h) != 0) w = 0;
  }
  return static_cast<float>(w) * _emoji_scale(style);
}

const Texture* FontChain::_emoji_texture(Canvas& canvas, std::string_view run) {
  if (auto it = _emoji_runs.find(run); it != _emoji_runs.end()) {
    it->second.last_use = ++_use_counter;
    return &it->second.texture;
  }
  TTF_Font* emoji = _font(EMOJI, 0, 0);
  if (!emoji || !canvas.renderer()) return nullptr;
  if (static_cast<int>(_emoji_runs.size()) >= MAX_EMOJI_RUNS) {
    canvas.flush();  // the batch may still point at the texture that goes
    auto oldest = _emoji_runs.begin();
    for (auto it = _emoji_runs.begin(); it != _emoji_runs.end(); ++it)
      if (it->second.last_use < oldest->second.last_use) oldest = it;
    _emoji_runs.erase(oldest);
  }
  const std::string text(run);
  SDL_Surface* surface = TTF_RenderUTF8_Blended(emoji, text.c_str(), SDL_Color{255, 255, 255, 255});
  ++_render_count;
  if (!surface) return nullptr;
  auto texture = Texture::from_surface(canvas.renderer(), surface);
  SDL_FreeSurface(surface);
  if (!texture) return nullptr;
  texture->set_filter(TextureFilter::LINEAR);
  auto& entry = _emoji_runs[text];
  entry.texture = std::move(*texture);
  entry.last_use = ++_use_counter;
  return &entry.texture;
}

// ---------------------------------------------------------------------------------------------------
// 5. line walking

float FontChain::_line(Canvas* canvas, std::string_view line, Vec2 origin, const TextStyle& style, Pass pass) {
  const Face primary = _primary(style);
  const int size = pixel_size(style);
  const int outline = pass == Pass::OUTLINE ? std::max(1, static_cast<int>(std::lround(style.outline))) : 0;
  SDL_Renderer* renderer = (canvas && pass != Pass::MEASURE) ? canvas->renderer() : nullptr;
  const Color color = pass == Pass::OUTLINE ? style.outline_color : style.color;
  float pen = 0.0f;
  char32_t prev = 0;
  Face prev_face = FACE_COUNT;

  std::size_t i = 0;
  while (i < line.size()) {
    const utf8::Decoded d = utf8::decode(line, i);
    const char32_t cp = d.code_point;
    const std::size_t after = i + static_cast<std::size_t>(d.length);
    if (cp == '\r' || utf8::is_emoji_joiner(cp)) {  // a joiner with nothing to join shows nothing
      i = after;
      continue;
    }
    const char32_t next = after < line.size() ? utf8::decode(line, after).code_point : 0;
    const Face face = _face_for(primary, cp, next);

    if (face == EMOJI) {
      // One cluster: the emoji, its joiners and whatever a ZWJ glues on; a flag is two indicators.
      std::size_t end = after;
      bool glue = is_regional_indicator(cp) && is_regional_indicator(next);
      while (end < line.size()) {
        const utf8::Decoded n = utf8::decode(line, end);
        if (!glue && !utf8::is_emoji_joiner(n.code_point)) break;
        glue = n.code_point == 0x200D;
        end += static_cast<std::size_t>(n.length);
      }
      const std::string_view run = line.substr(i, end - i);
      const float scale = _emoji_scale(style);
      if (pass == Pass::FILL && canvas) {
        if (const Texture* t = _emoji_texture(*canvas, run)) {
          const float w = static_cast<float>(t->width()) * scale, h = static_cast<float>(t->height()) * scale;
          const Vec2 p = origin + Vec2{pen, 0.0f};
          const Vec2 corners[4] = {p, p + Vec2{w, 0}, p + Vec2{w, h}, p + Vec2{0, h}};
          const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
          canvas->draw_texture_quad(t->get(), corners, uvs, Color::WHITE.with_alpha(style.color.a));
          pen += w;
        }
      } else {
        pen += _emoji_width(run, style);
      }
      prev = 0;
      prev_face = EMOJI;
      i = end;
      continue;
    }

    if (prev != 0 && prev_face == face) pen += static_cast<float>(_kerning(face, size, prev, cp));
    const Glyph& fill = _glyph(face, size, 0, cp, pass == Pass::FILL ? renderer : nullptr);
    const float advance = static_cast<float>(fill.advance);
    if (pass != Pass::MEASURE && canvas) {
      const Glyph& g = pass == Pass::FILL ? fill : _glyph(face, size, outline, cp, renderer);
      if (g.page >= 0) {
        const Page& page = _pages[static_cast<std::size_t>(g.page)];
        const float iw = 1.0f / static_cast<float>(page.texture.width());
        const float ih = 1.0f / static_cast<float>(page.texture.height());
        const Vec2 p = origin + Vec2{pen + static_cast<float>(g.offset_x), static_cast<float>(g.offset_y)};
        const float w = static_cast<float>(g.rect.w), h = static_cast<float>(g.rect.h);
        const Vec2 corners[4] = {p, p + Vec2{w, 0}, p + Vec2{w, h}, p + Vec2{0, h}};
        const Vec2 u0{static_cast<float>(g.rect.x) * iw, static_cast<float>(g.rect.y) * ih};
        const Vec2 u1{static_cast<float>(g.rect.x + g.rect.w) * iw, static_cast<float>(g.rect.y + g.rect.h) * ih};
        const Vec2 uvs[4] = {u0, {u1.x, u0.y}, u1, {u0.x, u1.y}};
        canvas->draw_texture_quad(page.texture.get(), corners, uvs, color);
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
  for (const TextLine& l : lines) w = std::max(w, l.width);
  return {w, line_height(style) * static_cast<float>(lines.size())};
}

void FontChain::clear_textures() {
  _pages.clear();
  _emoji_runs.clear();
  _glyphs.clear();
  _atlas_full = false;
  _renderer = nullptr;
}

void FontChain::_bind_renderer(Canvas& canvas) {
  if (canvas.renderer() != _renderer) {
    if (_renderer) clear_textures();
    _renderer = canvas.renderer();
  }
  if (_atlas_full) {
    // Start the atlas over: cheaper than tracking which glyphs are still in use.
    canvas.flush();
    _pages.clear();
    _glyphs.clear();
    _atlas_full = false;
  }
}

void FontChain::_draw_lines(Canvas& canvas, std::string_view text, const std::vector<TextLine>& lines, Rect2 box,
                            const TextStyle& style, HAlign align, VAlign valign) {
  const float lh = line_height(style);
  const float total = lh * static_cast<float>(lines.size());
  float y = box.position.y;
  if (valign == VAlign::CENTER) y += (box.size.y - total) * 0.5f;
  if (valign == VAlign::BOTTOM) y += box.size.y - total;
  const bool outlined = style.outline > 0.0f && style.outline_color.a > 0.0f;
  for (const Pass pass : {Pass::OUTLINE, Pass::FILL}) {
    if (pass == Pass::OUTLINE && !outlined) continue;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      const TextLine& l = lines[k];
      float x = box.position.x;
      if (align == HAlign::CENTER) x += (box.size.x - l.width) * 0.5f;
      if (align == HAlign::RIGHT) x += box.size.x - l.width;
      const Vec2 origin = canvas.snap_to_pixel({x, y + lh * static_cast<float>(k)});
      _line(&canvas, text.substr(l.begin, l.end - l.begin), origin, style, pass);
    }
  }
}

void FontChain::draw_text(Canvas& canvas, std::string_view text, Vec2 top_left, const TextStyle& style) {
  _bind_renderer(canvas);
  // Single lines skip the wrapper's measuring: they need no width for left alignment.
  if (text.find('\n') == std::string_view::npos) {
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
  const auto& lines = wrap(text, style, wrap_mode == TextWrap::WORDS ? box.size.x : 0.0f);
  _draw_lines(canvas, text, lines, box, style, align, valign);
}

}  // namespace eng
