// Canvas: state stacks, shape outlines in local space, batching into SDL_RenderGeometry.
#include "engine/draw/canvas.h"

#include "engine/core/log.h"
#include "engine/draw/mesh_clip.h"
#include "engine/draw/texture.h"
#include "engine/draw/texture_cache.h"
#include "engine/text/font_chain.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>

#include <SDL2/SDL_video.h>

namespace eng {

namespace {

constexpr float TAU = 2.0f * std::numbers::pi_v<float>;
constexpr int MIN_CIRCLE_SEGMENTS = 6;
constexpr int MAX_CIRCLE_SEGMENTS = Tessellator::MAX_TABLE_SEGMENTS;
// How far a chord may fall inside the true circle, in pixels. Half a pixel is the half-width of
// the fringe, which blurs the edge over more than that, and keeps small circles (particles) cheap:
// every segment is three triangles, and on a software rasteriser each thin fringe triangle costs
// about as much to set up as a few hundred pixels to fill.
constexpr float CIRCLE_MAX_ERROR = 0.5f;

int segments_for_radius(float r) {
  if (r <= CIRCLE_MAX_ERROR) return MIN_CIRCLE_SEGMENTS;
  // Nearest rather than next: the error may overshoot by a hair, never visibly.
  const float n = std::round(std::numbers::pi_v<float> / std::acos(1.0f - CIRCLE_MAX_ERROR / r));
  return std::clamp(static_cast<int>(n), MIN_CIRCLE_SEGMENTS, MAX_CIRCLE_SEGMENTS);
}

}  // namespace

// --- frame -----------------------------------------------------------------------------------------

void Canvas::begin_frame(SDL_Renderer* renderer) {
  if (renderer != _renderer) {
    // glFlush comes from the GL library itself, whatever context is current: looked up once.
    _gl_flush = nullptr;
    SDL_RendererInfo info{};
    const bool known = renderer && SDL_GetRendererInfo(renderer, &info) == 0;
    if (known && info.name && std::strncmp(info.name, "opengl", 6) == 0)
      _gl_flush = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFlush"));
    // The software renderer keeps its scissor: its pictures are the reference ones, bit for bit.
    _cut_clips = known && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  }
  _renderer = renderer;
  _unstarted = 0;
  _transforms.resize(1);
  _transforms[0] = Transform2D{};
  _modulates.resize(1);
  _modulates[0] = Color::WHITE;
  _clips.clear();
  _clip_empty = false;
  _wanted_clip = PixelClip{};
  _renderer_clip = PixelClip{};
  _blends.resize(1);
  _blends[0] = BlendMode::MIX;
  _batch.clear();
  _batch_texture = nullptr;
  _batch_white.reset();
  _plain_from = -1;
  _clip_vertex = 0;
  _clip_index = 0;
  _batch_blend = BatchBlend::MIX;
  _submits = 0;
  if (_renderer) {
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderSetClipRect(_renderer, nullptr);
  }
}

void Canvas::end_frame() {
  flush();
  if (_transforms.size() != 1 || _modulates.size() != 1 || !_clips.empty() || _blends.size() != 1) {
    static LogOnce once;
    once.warning("[Canvas]", "a frame ended with pushes left unpopped");
  }
}

void Canvas::flush() {
  _map_plain();
  _cut_to_clip();
  _clip_vertex = 0;
  _clip_index = 0;
  if (_batch.empty()) return;
  if (_renderer) {
    // Untextured geometry blends by the renderer's draw mode, which someone may have changed;
    // after a copying or adding batch it is set back, so whoever draws next still blends.
    const bool plain = _batch_texture || _batch_blend == BatchBlend::MIX;
    if (!_batch_texture) {
      SDL_SetRenderDrawBlendMode(_renderer, _batch_blend == BatchBlend::COPY  ? SDL_BLENDMODE_NONE
                                            : _batch_blend == BatchBlend::ADD ? SDL_BLENDMODE_ADD
                                                                              : SDL_BLENDMODE_BLEND);
    }
    SDL_RenderGeometry(_renderer, _batch_texture, _batch.vertices.data(), _batch.vertices.size(), _batch.indices.data(),
                       _batch.indices.size());
    if (!plain) SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    ++_submits;
    _unstarted += _batch.indices.size();
    if (_unstarted >= BATCH_INDICES) _start_rendering();
  }
  _batch.clear();
  _batch_blend = BatchBlend::MIX;
}

void Canvas::_start_rendering() {
  _unstarted = 0;
  SDL_RenderFlush(_renderer);
  if (_gl_flush) _gl_flush();
}

void Canvas::_use_texture(SDL_Texture* texture) {
  _sync_clip();
  if (_batch.indices.size() >= BATCH_INDICES) flush();
  _map_plain();
  if (texture == _batch_texture) return;
  const std::optional<Vec2> white = _cache && texture ? _cache->white_uv(texture) : std::nullopt;
  if (white && !_batch_texture && !_batch.empty() && _batch_blend != BatchBlend::COPY) {
    // Shapes batched so far move onto the page's white texel, and the page's pictures join them.
    _batch_texture = texture;
    _batch_white = white;
    _last_page = texture;
    _plain_from = 0;
    _plain_add = _batch_blend == BatchBlend::ADD;
    _batch_blend = BatchBlend::MIX;
    _map_plain();
    return;
  }
  flush();
  _batch_texture = texture;
  _batch_white = white;
  _batch_blend = BatchBlend::MIX;
  if (white) _last_page = texture;
}

void Canvas::_map_plain() {
  if (_plain_from < 0) return;
  const Vec2 uv = *_batch_white;
  SDL_Vertex* v = _batch.vertices.data();
  for (int i = _plain_from, n = _batch.vertices.size(); i < n; ++i) {
    SDL_Color& c = v[i].color;
    const unsigned a = c.a;
    c.r = static_cast<Uint8>((c.r * a + 127u) / 255u);
    c.g = static_cast<Uint8>((c.g * a + 127u) / 255u);
    c.b = static_cast<Uint8>((c.b * a + 127u) / 255u);
    if (_plain_add) c.a = 0;  // premultiplied, alpha 0 adds: colour + what is below, nothing taken
    v[i].tex_coord = SDL_FPoint{uv.x, uv.y};
  }
  _plain_from = -1;
}

void Canvas::_use_untextured(bool opaque) {
  if (!_batch_white && _cache) {
    // Shapes start on the page drawn from last, so that the pictures after them join them; only
    // opaque ones that open the frame go out on their own, copied.
    const bool copies = opaque && _blends.back() == BlendMode::MIX &&
                        (_batch.empty() || (!_batch_texture && _batch_blend == BatchBlend::COPY));
    if (!copies && _cache->white_uv(_last_page)) _use_texture(_last_page);
  }
  if (_batch_white) {
    // A page with a white texel: shapes join its batch, mixed or added alike.
    _sync_clip();
    if (_batch.indices.size() >= BATCH_INDICES) flush();
    const bool add = _blends.back() == BlendMode::ADD;
    if (_plain_from >= 0 && _plain_add != add) _map_plain();
    if (_plain_from < 0) {
      _plain_from = _batch.vertices.size();
      _plain_add = add;
    }
    return;
  }
  _use_texture(nullptr);
  const BatchBlend want = _blends.back() == BlendMode::ADD ? BatchBlend::ADD : BatchBlend::MIX;
  if (opaque && want == BatchBlend::MIX) {
    // An opaque shape looks the same mixed or copied: it joins a mixing or copying batch, and opens
    // a copying one when none is.
    if (_batch.empty()) {
      _batch_blend = BatchBlend::COPY;
    } else if (_batch_blend == BatchBlend::ADD) {
      flush();
      _batch_blend = BatchBlend::COPY;
    }
    return;
  }
  if (_batch_blend != want) {
    flush();
    _batch_blend = want;
  }
}

void Canvas::_sync_clip() {
  if (_wanted_clip == _renderer_clip) return;
  if (_cut_clips) {
    // What was drawn under the old clip is cut to it now, and the batch goes on.
    _map_plain();
    _cut_to_clip();
    _renderer_clip = _wanted_clip;
    _clip_vertex = _batch.vertices.size();
    _clip_index = _batch.indices.size();
    return;
  }
  flush();  // what is batched was drawn under the old clip
  _renderer_clip = _wanted_clip;
  if (_renderer) SDL_RenderSetClipRect(_renderer, _renderer_clip.on ? &_renderer_clip.rect : nullptr);
}

void Canvas::_cut_to_clip() {
  if (!_cut_clips || !_renderer_clip.on || _clip_index >= _batch.indices.size()) return;
  const SDL_Rect& r = _renderer_clip.rect;
  clip_mesh(_batch, _clip_vertex, _clip_index,
            Rect2(static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(r.w), static_cast<float>(r.h)),
            _clip_scratch);
}

bool Canvas::_is_opaque(const SDL_Color* colors, int count) const {
  if (_fringe > 0.0f) return false;
  for (int i = 0; i < count; ++i)
    if (colors[i].a != 255) return false;
  return true;
}

// --- state stacks ----------------------------------------------------------------------------------

void Canvas::push_transform(const Transform2D& local) { _transforms.push_back(_transforms.back() * local); }

void Canvas::push_absolute_transform(const Transform2D& transform) { _transforms.push_back(transform); }

void Canvas::pop_transform() {
  if (_transforms.size() <= 1) {
    static LogOnce once;
    once.error("[Canvas]", "pop_transform without a matching push");
    return;
  }
  _transforms.pop_back();
}

void Canvas::push_modulate(Color c) { _modulates.push_back(_modulates.back() * c); }

void Canvas::pop_modulate() {
  if (_modulates.size() <= 1) {
    static LogOnce once;
    once.error("[Canvas]", "pop_modulate without a matching push");
    return;
  }
  _modulates.pop_back();
}

void Canvas::push_clip_rect(Rect2 local_rect) {
  const Transform2D& t = transform();
  const Vec2 corners[4] = {t.apply(local_rect.position), t.apply(local_rect.position + Vec2{local_rect.size.x, 0}),
                           t.apply(local_rect.end()), t.apply(local_rect.position + Vec2{0, local_rect.size.y})};
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  Rect2 screen{lo, hi - lo};
  if (!_clips.empty()) screen = screen.intersection(_clips.back().rect);
  _clips.push_back({screen});
  _apply_clip();
}

void Canvas::pop_clip_rect() {
  if (_clips.empty()) {
    static LogOnce once;
    once.error("[Canvas]", "pop_clip_rect without a matching push");
    return;
  }
  _clips.pop_back();
  _apply_clip();
}

// Only notes the clip: the renderer gets it when something is drawn under it (_sync_clip).
void Canvas::_apply_clip() {
  _clip_empty = false;
  _wanted_clip = PixelClip{};
  if (_clips.empty()) return;
  const Rect2& r = _clips.back().rect;
  // Far-off edges (a clip open on three sides) are held to what an int takes.
  static constexpr float LIMIT = 1.0e8f;
  const auto down = [](float v) { return static_cast<int>(std::floor(std::clamp(v, -LIMIT, LIMIT))); };
  const auto up = [](float v) { return static_cast<int>(std::ceil(std::clamp(v, -LIMIT, LIMIT))); };
  const int x0 = down(r.position.x), y0 = down(r.position.y);
  const int x1 = up(r.end().x), y1 = up(r.end().y);
  _clip_empty = x1 <= x0 || y1 <= y0;
  _wanted_clip.on = true;
  _wanted_clip.rect = SDL_Rect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Canvas::push_blend(BlendMode mode) { _blends.push_back(mode); }

void Canvas::pop_blend() {
  if (_blends.size() <= 1) {
    static LogOnce once;
    once.error("[Canvas]", "pop_blend without a matching push");
    return;
  }
  _blends.pop_back();
}

// --- helpers ---------------------------------------------------------------------------------------

const Vec2* Canvas::_to_screen(const Vec2* points, int count) {
  _screen.resize(static_cast<std::size_t>(count));
  const Transform2D& t = transform();
  if (t.is_translation_only()) {
    for (int i = 0; i < count; ++i) _screen[static_cast<std::size_t>(i)] = points[i] + t.origin;
  } else {
    for (int i = 0; i < count; ++i) _screen[static_cast<std::size_t>(i)] = t.apply(points[i]);
  }
  return _screen.data();
}

Vec2 Canvas::snap_to_pixel(Vec2 local) const {
  const Transform2D& t = transform();
  if (!t.is_translation_only()) return local;
  const Vec2 s = local + t.origin;
  return Vec2{std::round(s.x), std::round(s.y)} - t.origin;
}

int Canvas::_circle_segments(float radius) const {
  const Vec2 s = transform().get_scale();
  const float screen_radius = radius * std::max(s.x, s.y);
  // Whole-pixel radii up to 64 come from a table: most circles are small and drawn every frame.
  static const auto table = [] {
    std::array<std::uint16_t, 65> t{};
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = static_cast<std::uint16_t>(segments_for_radius(static_cast<float>(i)));
    return t;
  }();
  const float up = std::ceil(screen_radius);
  return up < static_cast<float>(table.size()) ? table[static_cast<std::size_t>(up)] : segments_for_radius(screen_radius);
}

void Canvas::_quarter_points(Vec2 center, float radius, int quarter, int segments) {
  // Quarter q of a circle of 4 * segments corners: corners q * segments ... (q + 1) * segments.
  const int n = 4 * segments;
  if (n > Tessellator::MAX_TABLE_SEGMENTS) {
    constexpr float Q = TAU / 4.0f;
    _arc_points(center, radius, Q * static_cast<float>(quarter), Q * static_cast<float>(quarter + 1), segments);
    return;
  }
  const Vec2* u = _tess.unit_circle(n);
  for (int i = quarter * segments, end = i + segments; i <= end; ++i) _local.push_back(center + u[i % n] * radius);
}

void Canvas::_arc_points(Vec2 center, float radius, float start, float end, int segments) {
  // Steps by rotating one unit vector: one sin/cos pair per arc instead of one per point.
  const float step = (end - start) / static_cast<float>(segments);
  const float cs = std::cos(step), sn = std::sin(step);
  Vec2 u{std::cos(start), std::sin(start)};
  for (int i = 0; i <= segments; ++i) {
    _local.push_back(center + u * radius);
    u = Vec2{u.x * cs - u.y * sn, u.x * sn + u.y * cs};
  }
}

void Canvas::_rounded_rect_points(Rect2 rect, float radius) {
  _local.clear();
  const float r = std::min(radius, std::min(rect.size.x, rect.size.y) * 0.5f);
  const Vec2 p = rect.position, e = rect.end();
  if (r < 0.5f) {
    _local.insert(_local.end(), {p, Vec2{e.x, p.y}, e, Vec2{p.x, e.y}});
    return;
  }
  const int seg = std::max(2, (_circle_segments(r) + 2) / 4);
  _quarter_points({p.x + r, p.y + r}, r, 2, seg);
  _quarter_points({e.x - r, p.y + r}, r, 3, seg);
  _quarter_points({e.x - r, e.y - r}, r, 0, seg);
  _quarter_points({p.x + r, e.y - r}, r, 1, seg);
}

// --- shapes ----------------------------------------------------------------------------------------

void Canvas::draw_circle(Vec2 center, float radius, Color color) {
  if (radius <= 0.0f || _clipped_out()) return;
  const int n = _circle_segments(radius);
  const SDL_Color tint = _tint(color);
  _use_untextured(_is_opaque(&tint, 1));
  const Transform2D& t = transform();
  // Moved, turned or evenly scaled, a circle stays a circle: build it in screen space.
  const float sx = t.x.length_squared(), sy = t.y.length_squared();
  if (t.is_translation_only() || (std::fabs(t.x.dot(t.y)) <= 1e-6f * sx && std::fabs(sx - sy) <= 1e-6f * sx && sx > 0.0f)) {
    _tess.fill_circle(_batch, t.apply(center), radius * std::sqrt(sx), n, tint, _fringe);
    return;
  }
  _local.clear();
  const Vec2* u = _tess.unit_circle(n);  // n is never above the table's limit
  for (int i = 0; i < n; ++i) _local.push_back(center + u[i] * radius);
  _tess.fill_convex(_batch, _to_screen(_local.data(), n), n, tint, _fringe);
}

void Canvas::draw_circle_lines(Vec2 center, float radius, Color color, float width) {
  if (radius <= 0.0f || _clipped_out()) return;
  const int n = _circle_segments(radius);
  _local.clear();
  _arc_points(center, radius, 0.0f, TAU, n);
  _local.pop_back();
  const SDL_Color tint = _tint(color);
  _use_untextured(_is_opaque(&tint, 1));
  _tess.stroke(_batch, _to_screen(_local.data(), n), n, PolylineMode::CLOSED, width, tint, _fringe);
}

void Canvas::draw_arc(Vec2 center, float radius, float start_angle, float end_angle, Color color, float width) {
  if (radius <= 0.0f || _clipped_out()) return;
  const float sweep = std::fabs(end_angle - start_angle);
  const int n = std::max(2, static_cast<int>(std::ceil(_circle_segments(radius) * std::min(sweep, TAU) / TAU)));
  _local.clear();
  _arc_points(center, radius, start_angle, end_angle, n);
  const int count = static_cast<int>(_local.size());
  const SDL_Color tint = _tint(color);
  _use_untextured(_is_opaque(&tint, 1));
  _tess.stroke(_batch, _to_screen(_local.data(), count), count, PolylineMode::OPEN, width, tint, _fringe);
}

void Canvas::draw_circle_sector(Vec2 center, float radius, float start_angle, float end_angle, Color color) {
  if (radius <= 0.0f || _clipped_out()) return;
  const float sweep = std::min(std::fabs(end_angle - start_angle), TAU);
  if (sweep >= TAU - 1e-4f) return draw_circle(center, radius, color);
  const int n = std::max(2, static_cast<int>(std::ceil(_circle_segments(radius) * sweep / TAU)));
  _local.clear();
  _local.push_back(center);
  _arc_points(center, radius, start_angle, end_angle, n);
  const int count = static_cast<int>(_local.size());
  const SDL_Color tint = _tint(color);
  _use_untextured(_is_opaque(&tint, 1));
  const Vec2* pts = _to_screen(_local.data(), count);
  if (sweep <= TAU / 2.0f)
    _tess.fill_convex(_batch, pts, count, tint, _fringe);
  else
    _tess.fill_concave(_batch, pts, count, tint, _fringe);
}

void Canvas::draw_line(Vec2 from, Vec2 to, Color color, float width) {
  const Vec2 pts[2] = {from, to};
  draw_polyline(pts, color, width, PolylineMode::OPEN);
}

void Canvas::draw_polyline(std::span<const Vec2> points, Color color, float width, PolylineMode mode) {
  if (points.size() < 2 || _clipped_out()) return;
  int count = static_cast<int>(points.size());
  if (mode == PolylineMode::OPEN && count > 3 && (points.front() - points.back()).length_squared() < 1e-8f) {
    mode = PolylineMode::CLOSED;
    --count;
  }
  // Strokes are widened in screen space: scale the width by the transform's mean scale.
  const Vec2 s = transform().get_scale();
  const float screen_width = width * (s.x + s.y) * 0.5f;
  const SDL_Color tint = _tint(color);
  _use_untextured(_is_opaque(&tint, 1));
  _tess.stroke(_batch, _to_screen(points.data(), count), count, mode, screen_width, tint, _fringe);
}

void Canvas::draw_tapered_line(std::span<const Vec2> points, std::span<const float> widths,
                               std::span<const Color> colors) {
  const std::size_t n = std::min({points.size(), widths.size(), colors.size()});
  if (n < 2 || _clipped_out()) return;
  const Vec2 s = transform().get_scale();
  const float scale = (s.x + s.y) * 0.5f;
  _widths.resize(n);
  _colors.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    _widths[i] = widths[i] * scale;
    _colors[i] = _tint(colors[i]);
  }
  _use_untextured(false);
  const int count = static_cast<int>(n);
  _tess.stroke_tapered(_batch, _to_screen(points.data(), count), _widths.data(), _colors.data(), count, _fringe);
}

void Canvas::draw_polygon(std::span<const Vec2> points, Color color) {
  if (points.size() < 3 || _clipped_out()) return;
  const int n = static_cast<int>(points.size());
  const SDL_Color tint = _tint(color);
  _use_untextured(_is_opaque(&tint, 1));
  const Vec2* pts = _to_screen(points.data(), n);
  if (Tessellator::is_convex(points.data(), n))
    _tess.fill_convex(_batch, pts, n, tint, _fringe);
  else
    _tess.fill_concave(_batch, pts, n, tint, _fringe);
}

void Canvas::draw_polygon(std::span<const Vec2> points, std::span<const Color> colors) {
  if (points.size() < 3 || _clipped_out()) return;
  if (colors.size() < points.size()) {
    if (!colors.empty()) draw_polygon(points, colors.front());
    return;
  }
  const int n = static_cast<int>(points.size());
  _colors.resize(points.size());
  for (int i = 0; i < n; ++i) _colors[static_cast<std::size_t>(i)] = _tint(colors[static_cast<std::size_t>(i)]);
  _use_untextured(_is_opaque(_colors.data(), n));
  const Vec2* pts = _to_screen(points.data(), n);
  if (Tessellator::is_convex(points.data(), n))
    _tess.fill_convex(_batch, pts, _colors.data(), n, _fringe);
  else
    _tess.fill_concave(_batch, pts, _colors.data(), n, _fringe);
}

void Canvas::draw_rect(Rect2 rect, Color color) {
  if (_clipped_out()) return;
  const Vec2 p = rect.position, e = rect.end();
  const SDL_Color tint = _tint(color);
  _use_untextured(_is_opaque(&tint, 1));
  if (_blends.back() == BlendMode::ADD) {
    // SDL's software renderer turns two triangles that make up a one-coloured rectangle into a
    // rectangle fill, and that fill mixes where it should add. An outline that starts in the middle
    // of the top edge gives a fan of three triangles, which it draws as they are.
    const Vec2 pts[5] = {{(p.x + e.x) * 0.5f, p.y}, {e.x, p.y}, e, {p.x, e.y}, p};
    _tess.fill_convex(_batch, _to_screen(pts, 5), 5, tint, _fringe);
    return;
  }
  const Vec2 pts[4] = {p, {e.x, p.y}, e, {p.x, e.y}};
  _tess.fill_convex(_batch, _to_screen(pts, 4), 4, tint, _fringe);
}

void Canvas::draw_rect_lines(Rect2 rect, Color color, float width) {
  // Centred on the inset edge so the outline stays inside the rect.
  const Rect2 r = rect.grown(-width * 0.5f);
  const Vec2 p = r.position, e = r.end();
  const Vec2 pts[4] = {p, {e.x, p.y}, e, {p.x, e.y}};
  draw_polyline(pts, color, width, PolylineMode::CLOSED);
}

void Canvas::draw_rounded_rect(Rect2 rect, float radius, Color color) {
  if (_clipped_out() || rect.size.x <= 0.0f || rect.size.y <= 0.0f) return;
  _rounded_rect_points(rect, radius);
  const int n = static_cast<int>(_local.size());
  const SDL_Color tint = _tint(color);
  _use_untextured(_is_opaque(&tint, 1));
  _tess.fill_convex(_batch, _to_screen(_local.data(), n), n, tint, _fringe);
}

void Canvas::draw_rounded_rect_lines(Rect2 rect, float radius, Color color, float width) {
  if (_clipped_out() || rect.size.x <= 0.0f || rect.size.y <= 0.0f) return;
  _rounded_rect_points(rect.grown(-width * 0.5f), std::max(0.0f, radius - width * 0.5f));
  const int n = static_cast<int>(_local.size());
  const Vec2 s = transform().get_scale();
  const SDL_Color tint = _tint(color);
  _use_untextured(_is_opaque(&tint, 1));
  _tess.stroke(_batch, _to_screen(_local.data(), n), n, PolylineMode::CLOSED, width * (s.x + s.y) * 0.5f, tint,
               _fringe);
}

void Canvas::draw_style_box(Rect2 rect, const StyleBox& style) {
  if (_clipped_out()) return;
  if (style.shadow_size > 0.0f && style.shadow_color.a > 0.0f) {
    // A soft shadow is one rounded rect whose alpha fringe is as wide as the shadow.
    const float half = style.shadow_size * 0.5f;
    Rect2 shadow = rect.grown(half);
    shadow.position += style.shadow_offset;
    _rounded_rect_points(shadow, style.corner_radius + half);
    const int n = static_cast<int>(_local.size());
    _use_untextured(false);
    _tess.fill_convex(_batch, _to_screen(_local.data(), n), n, _tint(style.shadow_color), style.shadow_size);
  }
  const float bw = std::max(0.0f, style.border_width);
  if (style.bg_color.a > 0.0f) {
    draw_rounded_rect(rect.grown(-bw * 0.5f), std::max(0.0f, style.corner_radius - bw * 0.5f), style.bg_color);
  }
  if (bw > 0.0f && style.border_color.a > 0.0f)
    draw_rounded_rect_lines(rect, style.corner_radius, style.border_color, bw);
}

// --- images ----------------------------------------------------------------------------------------

void Canvas::draw_texture_quad(SDL_Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], Color color,
                               bool premultiplied) {
  if (!texture || _clipped_out()) return;
  Color c = color * _modulates.back();
  if (premultiplied) c = Color{c.r * c.a, c.g * c.a, c.b * c.a, c.a};
  _use_texture(texture);
  Tessellator::textured_quad(_batch, _to_screen(corners, 4), uvs, c.to_sdl());
}

void Canvas::draw_texture(const Texture& texture, Rect2 dest, Color modulate) {
  draw_texture_region(texture, dest, Rect2{{0, 0}, texture.size()}, modulate);
}

void Canvas::draw_texture_region(const Texture& texture, Rect2 dest, Rect2 source, Color modulate) {
  if (!texture || texture.width() <= 0 || texture.height() <= 0) return;
  const Vec2 p = dest.position, e = dest.end();
  const Vec2 corners[4] = {p, {e.x, p.y}, e, {p.x, e.y}};
  const float iw = 1.0f / static_cast<float>(texture.width()), ih = 1.0f / static_cast<float>(texture.height());
  const Vec2 u0{source.position.x * iw, source.position.y * ih}, u1{source.end().x * iw, source.end().y * ih};
  const Vec2 uvs[4] = {u0, {u1.x, u0.y}, u1, {u0.x, u1.y}};
  draw_texture_quad(texture.get(), corners, uvs, modulate, texture.is_premultiplied());
}

void Canvas::draw_cached(std::string_view key, Vec2 size, const std::function<void(Canvas&)>& paint, Rect2 dest,
                         Color modulate) {
  if (_clipped_out() || size.x <= 0.0f || size.y <= 0.0f) return;
  std::optional<CachedArt> art = _cache ? _cache->find(key) : std::nullopt;
  if (!art && _cache && _renderer) {
    flush();  // the painting switches the render target: what is batched belongs to the old one
    art = _cache->paint(_renderer, key, size, paint, _fonts);
  }
  if (art) {
    // The painted area is size rounded up: take only the part that size covers.
    draw_texture_region(*art->texture, dest, Rect2{art->region.position, size}, modulate);
    return;
  }
  push_transform(Transform2D{{dest.size.x / size.x, 0}, {0, dest.size.y / size.y}, dest.position});
  push_modulate(modulate);
  paint(*this);
  pop_modulate();
  pop_transform();
}

// --- text ------------------------------------------------------------------------------------------

void Canvas::draw_text(std::string_view text, Vec2 top_left, const TextStyle& style) {
  if (!_fonts) {
    static LogOnce once;
    once.error("[Canvas]", "draw_text without fonts: call set_fonts first");
    return;
  }
  if (_clipped_out()) return;
  _fonts->draw_text(*this, text, top_left, style);
}

void Canvas::draw_text_box(std::string_view text, Rect2 box, const TextStyle& style, HAlign align, VAlign valign,
                           TextWrap wrap) {
  if (!_fonts) {
    static LogOnce once;
    once.error("[Canvas]", "draw_text_box without fonts: call set_fonts first");
    return;
  }
  if (_clipped_out()) return;
  _fonts->draw_text_box(*this, text, box, style, align, valign, wrap);
}

}  // namespace eng
