// The pieces' vector art. Coordinates are relative to the piece's centre, x to the right, y down;
// lengths are multiples of the piece radius r, line widths are pixels. Angles grow clockwise on
// screen. Layers are painted lowest first.
//
// Sections: shared helpers, entry points, faceted gems, specials, covers, blockers.
#include "game/board/view/piece_painter.h"

#include "engine/draw/canvas.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace vx {

namespace {

using eng::Color;
using eng::Vec2;

constexpr float PI = 3.14159265358979f;
constexpr float TAU = 2.0f * PI;

constexpr Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color GREY_NONE{0.72f, 0.76f, 0.84f, 1.0f};
constexpr Color BOMB_ORANGE{1.0f, 0.58f, 0.18f, 1.0f};

// A zero vector stays zero instead of dividing by zero, so its dot product with the light is 0 and
// the shading falls in the middle.
Vec2 unit(Vec2 v) {
  const float l = v.length();
  return l > 0.0f ? v / l : Vec2{0.0f, 0.0f};
}

// The light falls from the upper left: faces turned toward the lower right are lit inside the gem.
Vec2 light_dir() { return unit({0.55f, 0.83f}); }

// The span only points at the caller's array, which must stay alive until the draw call has taken
// it.
std::span<const Vec2> span_of(const Vec2* p, int n) { return {p, static_cast<std::size_t>(n)}; }

void draw_closed(eng::Canvas& c, const Vec2* p, int n, Color color, float width) {
  c.draw_polyline(span_of(p, n), color, width, eng::PolylineMode::CLOSED);
}

void draw_square(eng::Canvas& c, float left, float top, float w, float h, Color color) {
  c.draw_rect({left, top, w, h}, color);
}

// The wide, faint disc goes first and the smaller, darker one on top of it, which gives the shadow
// a soft edge. Rockets ask for the faint one alone.
void drop_shadows(eng::Canvas& c, float r, bool with_core) {
  c.draw_circle({0.0f, 0.16f * r}, 0.95f * r, {0, 0, 0, 0.25f});
  if (with_core) c.draw_circle({0.0f, 0.1f * r}, 0.88f * r, {0, 0, 0, 0.4f});
}

}  // namespace

// --- shared helpers -----------------------------------------------------------------------------

Color PiecePainter::base_color(int gem) {
  // Checked before the colour lookup, so a value that names no gem gets a neutral grey and
  // color_for is only asked about gems.
  if (!PieceTypes::is_gem(gem)) return GREY_NONE;
  const RgbColor c = PieceTypes::color_for(gem);
  return {c.r, c.g, c.b, 1.0f};
}

// Swings between 0.4 and 1.0. The gem's value shifts the phase by 1.1 rad, so neighbouring gems of
// different kinds do not sparkle in step.
float PiecePainter::twinkle(float idle_t, int gem) {
  return 0.7f + 0.3f * std::sin(2.2f * idle_t + 1.1f * static_cast<float>(gem));
}

// The caustic needs at least three table corners from the span that paint_faceted_gem cuts out
// with the same 0.35 and 0.85, so change both places together. Six points give corners 2 to 4,
// which is enough; the sapphire's four give only 1 and 2, so it has none. The radius of 1 is
// arbitrary, as only the count matters.
bool PiecePainter::has_caustic(int gem, bool low_graphics) {
  if (low_graphics) return false;
  const int n = shape_points(gem, 1.0f).count;
  if (n < 4) return false;
  const int first = static_cast<int>(std::floor(0.35f * static_cast<float>(n)));
  const int end = static_cast<int>(std::floor(0.85f * static_cast<float>(n)));
  return end - first >= 3;
}

// Every outline runs clockwise on screen. paint_faceted_gem relies on that to find the inward side
// of an edge, so a new shape listed the other way round would have its light and dark facets
// swapped.
PiecePainter::Outline PiecePainter::shape_points(int gem, float r) {
  Outline o;
  // Appends without a bounds check. The longest outline here has fourteen points, and
  // paint_faceted_gem's work arrays are sized by MAX_OUTLINE_POINTS, so a longer shape needs that
  // constant to cover it.
  auto put = [&o](Vec2 p) { o.points[static_cast<std::size_t>(o.count++)] = p; };
  switch (gem) {
    case static_cast<int>(Gem::RUBY):
      for (int i = 0; i < 6; ++i) {
        // The 30° turn puts corners straight up and straight down, with upright sides left and
        // right.
        const float a = TAU * static_cast<float>(i) / 6.0f + PI / 6.0f;
        put(Vec2{std::cos(a), std::sin(a)} * (0.96f * r));
      }
      break;
    case static_cast<int>(Gem::SAPPHIRE):
      put({0.0f, -1.02f * r});
      put({0.88f * r, 0.0f});
      put({0.0f, 1.02f * r});
      put({-0.88f * r, 0.0f});
      break;
    case static_cast<int>(Gem::EMERALD):
      for (int i = 0; i < 8; ++i) {
        // Half a step of turn, 22.5°, gives flat edges at the top, bottom and sides; the factor
        // 0.93 on x makes the octagon slightly narrower than it is tall.
        const float a = TAU * static_cast<float>(i) / 8.0f + PI / 8.0f;
        put({0.93f * 0.95f * r * std::cos(a), 0.95f * r * std::sin(a)});
      }
      break;
    case static_cast<int>(Gem::GOLD):
      for (int i = 0; i < 10; ++i) {
        const float a = TAU * static_cast<float>(i) / 10.0f - PI / 2.0f;
        // Starting at the top, even points lie on the outer radius and odd ones on the inner,
        // which makes a five-pointed star. Its outline is concave, so the fill must cope with
        // that.
        const float radius = (i % 2 == 0 ? 0.98f : 0.58f) * r;
        put(Vec2{std::cos(a), std::sin(a)} * radius);
      }
      break;
    case static_cast<int>(Gem::AMETHYST):
      put({0.0f, -0.98f * r});
      put({0.22f * r, -0.72f * r});
      put({0.94f * r, 0.68f * r});
      put({0.76f * r, 0.86f * r});
      put({-0.76f * r, 0.86f * r});
      put({-0.94f * r, 0.68f * r});
      put({-0.22f * r, -0.72f * r});
      break;
    default:  // topaz, and any value that names no gem
      for (int i = 0; i < 14; ++i) {
        const float a = TAU * static_cast<float>(i) / 14.0f;
        put(Vec2{std::cos(a), std::sin(a)} * (0.92f * r));
      }
      break;
  }
  return o;
}

// --- entry points -------------------------------------------------------------------------------

void PiecePainter::paint(eng::Canvas& canvas, const PieceLook& look, float cell_size) {
  const float r = RADIUS_OF_CELL * cell_size;
  // A crate, stone or treasure replaces the whole picture: the gem, special and glow in the look
  // are ignored. Ice and slime are not listed because they cover a piece that stays visible, and
  // so must be painted after its body.
  if (look.obstacle == Obstacle::CRATE || look.obstacle == Obstacle::STONE || look.obstacle == Obstacle::TREASURE) {
    paint_blocker(canvas, look, r);
    return;
  }
  paint_glow(canvas, look, r);
  paint_body(canvas, look, r);
  paint_overlay(canvas, look, r);
}

void PiecePainter::paint_glow(eng::Canvas& c, const PieceLook& look, float r) {
  // Returning before the blend mode is pushed keeps push and pop paired; any later exit from this
  // function would have to pop first.
  if (look.glow <= 0.0f) return;
  const float pulse = 1.0f + 0.08f * std::sin(3.0f * look.idle_t);
  constexpr float GLOW_REACH_PX = 9.0f;
  // The glow is light on the tile: added to it, it brightens the tile in the gem's colour, where
  // mixed in it would only dull the dark blue toward brown or olive.
  c.push_blend(eng::BlendMode::ADD);
  // At full glow and r = 30 the disc's radius is 39 px, swinging by 8% either way with the pulse.
  // The reach beyond the piece is in pixels, so it does not grow with the cell.
  c.draw_circle({0, 0}, (r + GLOW_REACH_PX * look.glow) * pulse, base_color(look.gem).with_alpha(0.3f * look.glow));
  c.draw_circle_lines({0, 0}, 1.12f * r, {1.0f, 0.95f, 0.65f, 0.9f * look.glow}, 3.0f);
  c.pop_blend();
}

void PiecePainter::paint_body(eng::Canvas& c, const PieceLook& look, float r) {
  // There is no default case, so a new Special value paints no body until it is given a case here.
  switch (look.special) {
    case Special::RAINBOW: paint_rainbow(c, look, r); break;
    case Special::LIGHTNING: paint_lightning(c, look, r); break;
    case Special::BOMB: paint_bomb(c, look, r); break;
    case Special::ROCKET_H: paint_rocket(c, look, r, false); break;
    case Special::ROCKET_V: paint_rocket(c, look, r, true); break;
    case Special::NONE: paint_faceted_gem(c, look, r); break;
  }
}

void PiecePainter::paint_overlay(eng::Canvas& c, const PieceLook& look, float r) {
  if (look.obstacle == Obstacle::ICE) paint_ice_overlay(c, r);
  if (look.obstacle == Obstacle::SLIME) paint_slime_overlay(c, look, r);
}

// Called with any other obstacle this paints nothing; paint has already chosen the three it
// handles.
void PiecePainter::paint_blocker(eng::Canvas& c, const PieceLook& look, float r) {
  if (look.obstacle == Obstacle::CRATE) paint_crate(c, r);
  if (look.obstacle == Obstacle::STONE) paint_stone(c, look.obstacle_hp, r);
  if (look.obstacle == Obstacle::TREASURE) paint_treasure(c, look, r);
}

// --- faceted gems -------------------------------------------------------------------------------

void PiecePainter::paint_faceted_gem(eng::Canvas& c, const PieceLook& look, float r) {
  const Outline outline = shape_points(look.gem, r);
  const int n = outline.count;
  if (n < 3) return;
  const Vec2* p = outline.points.data();
  const Color base = base_color(look.gem);
  const Vec2 d = light_dir();
  // The table is the outline shrunk to 54% and moved by this offset. Since t[i] belongs to p[i],
  // the same index joins a table corner to its outline corner in all the loops below.
  const Vec2 o{-0.04f * r, -0.05f * r};  // the table sits a little up and left
  std::array<Vec2, MAX_OUTLINE_POINTS> t{};
  std::array<Vec2, MAX_OUTLINE_POINTS> tmp{};
  std::array<Color, MAX_OUTLINE_POINTS> colors{};
  for (int i = 0; i < n; ++i) t[static_cast<std::size_t>(i)] = p[i] * 0.54f + o;

  // Two shadows, the larger and fainter one first. Both use tmp, which is free again once each
  // polygon is drawn and is later reused for the caustic.
  for (int i = 0; i < n; ++i) tmp[static_cast<std::size_t>(i)] = p[i] * 1.06f + Vec2{0.0f, 0.16f * r};
  c.draw_polygon(span_of(tmp.data(), n), Color{0, 0, 0, 0.22f});
  for (int i = 0; i < n; ++i) tmp[static_cast<std::size_t>(i)] = p[i] * 0.98f + Vec2{0.0f, 0.09f * r};
  c.draw_polygon(span_of(tmp.data(), n), Color{0, 0, 0, 0.4f});

  for (int i = 0; i < n; ++i) {
    // The dot product runs from -1 to 1 and is mapped to 0 to 1: a corner pointing along the light
    // direction gets the lightened colour, the opposite corner the darkened one, and the fill
    // blends between them.
    const float k = std::clamp((unit(p[i]).dot(d) + 1.0f) / 2.0f, 0.0f, 1.0f);
    colors[static_cast<std::size_t>(i)] = Color::mix(base.darkened(0.4f), base.lightened(0.38f), k);
  }
  c.draw_polygon(span_of(p, n), std::span<const Color>(colors.data(), static_cast<std::size_t>(n)));

  // Low graphics skips the facets, ridges, caustic and star. The shaded body, table, outlines and
  // round highlights remain, so the gem keeps its shape and colour.
  if (!look.low_graphics) {
    for (int i = 0; i < n; ++i) {
      const int j = (i + 1) % n;
      const Vec2 e = p[j] - p[i];
      // Turning a clockwise edge this way gives its inward normal. On the sapphire the upper left
      // edge scores about 0.96 and its facet is lightened by 0.49; the lower right edge scores
      // about -0.96 and is darkened by 0.42. This runs against the body's shading, which is
      // lightest at the lower right.
      const float s = unit({-e.y, e.x}).dot(d);
      Color facet = base.lightened(0.05f).with_alpha(0.75f);
      if (s > 0.15f) facet = base.lightened(0.18f + 0.32f * s).with_alpha(0.88f);
      // s is negative here, so subtracting adds to the darkening: s = -0.5 gives 0.29. Facets
      // between -0.15 and 0.15 keep the nearly plain colour set above.
      if (s < -0.15f) facet = base.darkened(0.15f - 0.28f * s).with_alpha(0.85f);
      // Out along the edge and back along the table: swapping the last two corners would make the
      // quad cross itself.
      const Vec2 quad[4] = {p[i], p[j], t[static_cast<std::size_t>(j)], t[static_cast<std::size_t>(i)]};
      c.draw_polygon(quad, facet);
      const float q = unit(p[i]).dot(d);
      const Color ridge = q > 0.0f ? WHITE.with_alpha(0.35f + 0.3f * q) : Color{0, 0, 0, 0.32f};
      c.draw_line(p[i], t[static_cast<std::size_t>(i)], ridge, 1.5f);
    }
  }

  for (int i = 0; i < n; ++i) {
    // The offset is taken off first so that directions are measured from the table's own centre;
    // otherwise the shading would lean toward the upper left.
    const float k = std::clamp((unit(t[static_cast<std::size_t>(i)] - o).dot(d) + 1.0f) / 2.0f, 0.0f, 1.0f);
    colors[static_cast<std::size_t>(i)] = Color::mix(base.darkened(0.15f), base.lightened(0.55f), k);
  }
  c.draw_polygon(span_of(t.data(), n), std::span<const Color>(colors.data(), static_cast<std::size_t>(n)));

  if (has_caustic(look.gem, look.low_graphics)) {
    const int first = static_cast<int>(std::floor(0.35f * static_cast<float>(n)));
    const int end = static_cast<int>(std::floor(0.85f * static_cast<float>(n)));
    int m = 0;
    for (int k = first; k < end; ++k) tmp[static_cast<std::size_t>(m++)] = t[static_cast<std::size_t>(k)];
    // The last corner lies just below and right of the table's centre and closes the run of table
    // corners into a patch. For a ruby that is corners 2, 3 and 4 plus this point.
    tmp[static_cast<std::size_t>(m++)] = o + Vec2{0.1f * r, 0.14f * r};
    c.draw_polygon(span_of(tmp.data(), m), base.with_alpha(0.35f).lightened(0.35f));
  }

  // Outlines come after all the fills, which would otherwise cover their inner halves.
  draw_closed(c, p, n, {0.04f, 0.03f, 0.08f, 0.88f}, 2.2f);
  draw_closed(c, t.data(), n, {1, 1, 1, 0.28f}, 1.2f);

  const Vec2 h{-0.24f * r, -0.3f * r};
  c.draw_circle(h, 0.18f * r, {1, 1, 1, 0.78f});
  c.draw_circle(h + Vec2{-0.03f * r, -0.03f * r}, 0.09f * r, {1, 1, 1, 0.98f});
  c.draw_circle({-0.1f * r, -0.5f * r}, 0.07f * r, {1, 1, 1, 0.6f});

  if (!look.low_graphics) {
    // A negative twinkle in the look means "work it out from the idle time". Zero is a real value:
    // it shrinks the star's arms to nothing and makes them transparent.
    const float w = look.twinkle >= 0.0f ? look.twinkle : twinkle(look.idle_t, look.gem);
    const float reach = 0.24f * r * w;
    const Color star = WHITE.with_alpha(0.85f * w);
    c.draw_line(h - Vec2{reach, 0.0f}, h + Vec2{reach, 0.0f}, star, 1.8f);
    c.draw_line(h - Vec2{0.0f, reach}, h + Vec2{0.0f, reach}, star, 1.8f);
    c.draw_circle(h, 0.04f * r, WHITE);
  }
}

// --- specials -----------------------------------------------------------------------------------

void PiecePainter::paint_bomb(eng::Canvas& c, const PieceLook& look, float r) {
  drop_shadows(c, r, true);
  // For the bomb, spin is only a phase: it drives the halo here and the spark below, while the
  // ball itself never turns.
  const float pulse = 1.0f + 0.06f * std::sin(3.0f * look.spin);
  c.draw_circle({0, 0}, 1.02f * r * pulse, BOMB_ORANGE.with_alpha(0.32f));
  c.draw_circle({0, 0}, 0.88f * r, {0.1f, 0.08f, 0.14f});
  c.draw_circle({0, 0}, 0.84f * r, {0.18f, 0.15f, 0.24f});
  c.draw_circle({-0.1f * r, -0.12f * r}, 0.62f * r, {0.28f, 0.24f, 0.38f});
  c.draw_circle({-0.2f * r, -0.22f * r}, 0.4f * r, {0.42f, 0.36f, 0.54f});
  c.draw_circle({-0.28f * r, -0.3f * r}, 0.18f * r, {1, 1, 1, 0.75f});
  c.draw_line({0.32f * r, -0.5f * r}, {0.6f * r, -0.84f * r}, {0.85f, 0.68f, 0.38f}, 3.5f);
  const Vec2 spark{0.62f * r, -0.86f * r};
  // The spark's radius swings between 0.14 r and 0.26 r, twice as fast as the halo.
  const float k = r * (0.2f + 0.06f * std::sin(6.0f * look.spin));
  c.draw_circle(spark, 1.4f * k, {1.0f, 0.45f, 0.1f, 0.55f});
  c.draw_circle(spark, k, {1.0f, 0.88f, 0.25f, 0.95f});
  c.draw_circle(spark, 0.5f * k, WHITE);
  c.draw_circle_lines({0, 0}, 0.88f * r, BOMB_ORANGE.lightened(0.4f), 2.8f);
  // With y pointing down, negative angles are the upper half: this highlight runs from -135° at
  // the upper left over the top to -27° at the right.
  c.draw_arc({0, 0}, 0.88f * r, -0.75f * PI, -0.15f * PI, {1, 1, 1, 0.75f}, 3.2f);
}

void PiecePainter::paint_lightning(eng::Canvas& c, const PieceLook& look, float r) {
  drop_shadows(c, r, true);
  const float pulse = 1.0f + 0.08f * std::sin(5.0f * look.spin);
  c.draw_circle({0, 0}, 1.08f * r * pulse, {0.3f, 0.86f, 1.0f, 0.36f});
  c.draw_circle({0, 0}, 0.88f * r, base_color(look.gem).darkened(0.3f));
  // Covers all but the outer band of the disc before it, so the gem's colour shows only as a ring
  // between 0.76 r and 0.88 r, partly under the pale rim line.
  c.draw_circle({0, 0}, 0.76f * r, {0.08f, 0.16f, 0.36f});
  c.draw_circle({-0.1f * r, -0.12f * r}, 0.5f * r, {0.18f, 0.34f, 0.62f});
  c.draw_circle_lines({0, 0}, 0.88f * r, {0.55f, 0.94f, 1.0f}, 3.0f);
  c.draw_arc({0, 0}, 0.88f * r, -0.8f * PI, -0.2f * PI, WHITE, 3.2f);

  const Color bolt_glow{1.0f, 0.9f, 0.3f, 0.5f};
  c.draw_line({0.16f * r, -0.72f * r}, {-0.04f * r, 0.0f}, bolt_glow, 8.0f);
  c.draw_line({-0.04f * r, 0.0f}, {-0.2f * r, 0.72f * r}, bolt_glow, 8.0f);
  const Color bolt{1.0f, 0.96f, 0.4f};
  // The zigzag is filled as two triangles. They overlap between -0.06 r and 0.04 r in height, so
  // no gap opens at the waist, and the white outline then hides the joint.
  const Vec2 upper[3] = {{0.16f * r, -0.72f * r}, {0.08f * r, 0.04f * r}, {-0.36f * r, 0.04f * r}};
  const Vec2 lower[3] = {{-0.04f * r, -0.06f * r}, {0.4f * r, -0.06f * r}, {-0.2f * r, 0.72f * r}};
  c.draw_polygon(upper, bolt);
  c.draw_polygon(lower, bolt);
  const Vec2 outline[6] = {{0.16f * r, -0.72f * r}, {-0.36f * r, 0.04f * r}, {-0.02f * r, 0.04f * r},
                           {-0.2f * r, 0.72f * r},  {0.4f * r, -0.06f * r},  {0.06f * r, -0.06f * r}};
  draw_closed(c, outline, 6, WHITE, 2.0f);

  for (int i = 0; i < 3; ++i) {
    // Three sparks stay 120° apart and circle clockwise as spin grows.
    const float a = 2.2f * look.spin + TAU * static_cast<float>(i) / 3.0f;
    const Vec2 at = Vec2{std::cos(a), std::sin(a)} * (0.74f * r);
    c.draw_circle(at, 0.14f * r, {0.65f, 0.98f, 1.0f, 0.95f});
    c.draw_circle(at, 0.07f * r, WHITE);
  }
}

void PiecePainter::paint_rainbow(eng::Canvas& c, const PieceLook& look, float r) {
  drop_shadows(c, r, true);
  static constexpr std::uint32_t WEDGES[6] = {0xff4d5e, 0xff9a3c, 0xffce3a, 0x36d17a, 0x3aa0ff, 0xb06bff};
  constexpr int ARC_POINTS = 7;
  for (int i = 0; i < 6; ++i) {
    Vec2 wedge[ARC_POINTS + 1];
    wedge[0] = {0, 0};
    const float start = TAU * static_cast<float>(i) / 6.0f + look.spin;
    for (int k = 0; k < ARC_POINTS; ++k) {
      // Seven points make six steps of 10°, so each wedge ends on the angle where the next begins
      // and the disc has no gaps. Dividing by ARC_POINTS instead would leave a slit after every
      // wedge.
      const float a = start + (TAU / 6.0f) * static_cast<float>(k) / static_cast<float>(ARC_POINTS - 1);
      wedge[k + 1] = Vec2{std::cos(a), std::sin(a)} * (0.92f * r);
    }
    c.draw_polygon(wedge, Color::from_rgb24(WEDGES[i]));
  }
  c.draw_circle({0, 0}, 0.42f * r, {1, 1, 1, 0.95f});
  c.draw_circle({-0.08f * r, -0.1f * r}, 0.28f * r, {1.0f, 0.98f, 0.85f});
  c.draw_circle({-0.14f * r, -0.16f * r}, 0.12f * r, WHITE);
  c.draw_circle_lines({0, 0}, 0.92f * r, {1, 1, 1, 0.92f}, 2.8f);
  // This arc and the white centre do not use spin, so the light stays at the top while the colours
  // turn beneath it.
  c.draw_arc({0, 0}, 0.92f * r, -0.75f * PI, -0.25f * PI, WHITE, 3.8f);
}

void PiecePainter::paint_rocket(eng::Canvas& c, const PieceLook& look, float r, bool vertical) {
  drop_shadows(c, r, false);
  const float pulse = 1.0f + 0.07f * std::sin(4.0f * look.spin);
  c.draw_circle({0, 0}, 1.04f * r * pulse, {1.0f, 0.84f, 0.25f, 0.3f});
  c.draw_circle({0, 0}, 0.88f * r, {0.08f, 0.1f, 0.2f});
  c.draw_circle({0, 0}, 0.8f * r, {0.15f, 0.21f, 0.4f});
  c.draw_circle({-0.18f * r, -0.22f * r}, 0.34f * r, {0.3f, 0.42f, 0.7f, 0.85f});

  const Vec2 a = vertical ? Vec2{0, 1} : Vec2{1, 0};
  // Swapping the components gives a perpendicular only because a lies along an axis; a slanted
  // direction would also need a sign change.
  const Vec2 q{a.y, a.x};
  // The tips move with the pulse, up to about 0.9 r. The dark pass adds 0.1 r, which still keeps
  // the arrow just inside r.
  const float tip = 0.84f * r * pulse;
  const float head = 0.38f * r;
  const float half = 0.32f * r;
  struct Pass {
    Color color;
    float grow;
  };
  // A dark pass a little larger first, so the gold arrow reads on any background.
  const Pass passes[2] = {{{0.05f, 0.04f, 0.08f}, 0.1f * r}, {{1.0f, 0.86f, 0.22f}, 0.0f}};
  for (const Pass& pass : passes) {
    const float g = pass.grow;
    // The shaft ends inside each head, 0.4 of a head length past its base, so the two join without
    // a seam. It is 0.36 r wide in the dark pass and 0.2 r in the gold one, leaving a dark edge of
    // 0.08 r on either side.
    c.draw_line(-a * (tip - 0.6f * head), a * (tip - 0.6f * head), pass.color, 0.2f * r + 1.6f * g);
    // The sign mirrors the same triangle to the other end, giving a double-headed arrow.
    for (float sigma : {-1.0f, 1.0f}) {
      const Vec2 tri[3] = {a * (tip + g) * sigma, a * (tip - head) * sigma + q * (half + g),
                           a * (tip - head) * sigma - q * (half + g)};
      c.draw_polygon(tri, pass.color);
    }
  }
  c.draw_circle({0, 0}, 0.13f * r, {1, 1, 1, 0.95f});
  c.draw_circle_lines({0, 0}, 0.88f * r, {1.0f, 0.86f, 0.3f, 0.95f}, 3.0f);
}

// --- covers -------------------------------------------------------------------------------------

void PiecePainter::paint_ice_overlay(eng::Canvas& c, float r) {
  const float hs = 0.98f * r;
  const eng::Rect2 square{-hs, -hs, 2.0f * hs, 2.0f * hs};
  // Less than half opaque, so the piece underneath can still be recognised.
  c.draw_rect(square, {0.62f, 0.92f, 1.0f, 0.46f});
  c.draw_rect_lines(square, {0.88f, 0.98f, 1.0f, 0.92f}, 3.0f);
  c.draw_line({-0.65f * hs, -0.72f * hs}, {0.15f * hs, -0.15f * hs}, {1, 1, 1, 0.8f}, 2.5f);
  c.draw_line({0.25f * hs, 0.15f * hs}, {0.68f * hs, 0.68f * hs}, {1, 1, 1, 0.65f}, 2.0f);
}

void PiecePainter::paint_slime_overlay(eng::Canvas& c, const PieceLook& look, float r) {
  const float hs = 0.98f * r;
  const float w = 0.05f * std::sin(2.4f * look.idle_t);
  // The top edge moves by w and the bottom by twice as much the same way: at w = 0.05 the slime
  // spans -0.89 hs to 1.04 hs, at w = -0.05 it spans -0.99 hs to 0.84 hs. It sags and rises
  // instead of just swelling.
  const eng::Rect2 goo{-hs, -hs * (0.94f - w), 2.0f * hs, hs * (1.88f + w)};
  c.draw_rect(goo, {0.14f, 0.86f, 0.34f, 0.56f});
  c.draw_rect_lines(goo, {0.45f, 1.0f, 0.52f, 0.92f}, 2.8f);
  c.draw_circle({-0.52f * hs, -0.48f * hs}, 0.28f * r, {0.32f, 0.96f, 0.46f, 0.52f});
  c.draw_circle({0.44f * hs, 0.46f * hs}, 0.26f * r, {0.24f, 0.92f, 0.4f, 0.52f});

  const float t = look.idle_t;
  const Vec2 b1{-0.38f * r, -0.24f * r + 0.09f * r * std::sin(2.5f * t)};
  c.draw_circle(b1, 0.2f * r, {0.55f, 1.0f, 0.58f, 0.8f});
  c.draw_circle_lines(b1, 0.2f * r, {0.85f, 1.0f, 0.85f, 0.95f}, 1.6f);
  c.draw_circle(b1 + Vec2{-0.06f * r, -0.06f * r}, 0.06f * r, WHITE);
  // The bubbles share one speed but start 2.1 rad apart, about a third of a cycle, so they never
  // bob together.
  const Vec2 b2{0.34f * r, -0.1f * r + 0.1f * r * std::sin(2.5f * t + 2.1f)};
  c.draw_circle(b2, 0.16f * r, {0.55f, 1.0f, 0.58f, 0.78f});
  c.draw_circle(b2 + Vec2{-0.05f * r, -0.05f * r}, 0.05f * r, WHITE);
  const Vec2 b3{0.0f, 0.36f * r + 0.08f * r * std::sin(2.5f * t + 4.2f)};
  c.draw_circle(b3, 0.15f * r, {0.55f, 1.0f, 0.58f, 0.78f});
  c.draw_circle(b3 + Vec2{-0.04f * r, -0.04f * r}, 0.045f * r, WHITE);
}

// --- blockers -----------------------------------------------------------------------------------

void PiecePainter::paint_crate(eng::Canvas& c, float r) {
  const float hs = 0.94f * r;
  constexpr float SHADOW_DROP_PX = 4.0f;
  constexpr float INSET_PX = 5.0f;
  draw_square(c, -hs, -hs + SHADOW_DROP_PX, 2.0f * hs, 2.0f * hs, {0, 0, 0, 0.35f});
  draw_square(c, -hs, -hs, 2.0f * hs, 2.0f * hs, {0.58f, 0.36f, 0.18f});
  // The frame's width is fixed in pixels, so on larger cells the inner panel takes up a greater
  // share of the crate.
  const float in = hs - INSET_PX;
  draw_square(c, -in, -in, 2.0f * in, 2.0f * in, {0.74f, 0.48f, 0.24f});
  const Color plank{0.48f, 0.28f, 0.12f};
  c.draw_line({-in, -in}, {in, in}, plank, 5.0f);
  c.draw_line({in, -in}, {-in, in}, plank, 5.0f);
  c.draw_rect_lines({-hs, -hs, 2.0f * hs, 2.0f * hs}, {0.36f, 0.2f, 0.08f}, 3.0f);
}

void PiecePainter::paint_stone(eng::Canvas& c, int obstacle_hp, float r) {
  const float hs = 0.95f * r;
  const Vec2 s[8] = {{-0.7f * hs, -hs},        {0.75f * hs, -0.95f * hs}, {hs, -0.3f * hs},
                     {0.92f * hs, 0.75f * hs}, {0.3f * hs, hs},           {-0.75f * hs, 0.92f * hs},
                     {-hs, 0.25f * hs},        {-0.92f * hs, -0.6f * hs}};
  c.draw_polygon(s, {0.44f, 0.47f, 0.56f});
  Vec2 top[8];
  // The upper face is the same outline at 72%, moved 2 px left and 3 px up, so more of the dark
  // side shows below and to the right.
  for (int i = 0; i < 8; ++i) top[i] = s[i] * 0.72f + Vec2{-2.0f, -3.0f};
  c.draw_polygon(top, {0.58f, 0.62f, 0.72f});
  draw_closed(c, s, 8, {0.22f, 0.24f, 0.3f}, 3.0f);
  // The cracks appear once one hit point is left, and remain for zero or less; two or more look
  // alike.
  if (obstacle_hp <= 1) {
    const Vec2 meet{0.0f, 2.0f};
    const Color crack{0.15f, 0.16f, 0.2f};
    c.draw_line({-0.5f * hs, -0.4f * hs}, meet, crack, 3.2f);
    c.draw_line(meet, {0.55f * hs, 0.45f * hs}, crack, 3.0f);
    c.draw_line(meet, {-0.3f * hs, 0.55f * hs}, crack, 2.5f);
  }
}

void PiecePainter::paint_treasure(eng::Canvas& c, const PieceLook& look, float r) {
  const float hs = 0.94f * r;
  // Runs from 0.5 to 1.0 and drives both the halo and the sparkle, so they brighten together and
  // never go out.
  const float p = 0.75f + 0.25f * std::sin(3.0f * look.idle_t);
  const Color gold{1.0f, 0.82f, 0.2f};
  const Color dark_gold{0.72f, 0.5f, 0.08f};
  c.draw_circle({0, 0}, 1.04f * r, {1.0f, 0.84f, 0.2f, 0.22f * p});
  // The shadow reaches 0.04 hs plus 5 px below the chest's bottom edge; its upper part is hidden
  // behind the body and lid.
  draw_square(c, -hs, -0.56f * hs + 5.0f, 2.0f * hs, 1.44f * hs, {0, 0, 0, 0.4f});
  draw_square(c, -hs, -0.14f * hs, 2.0f * hs, 0.98f * hs, {0.48f, 0.22f, 0.1f});
  // The lid ends at -0.1 hs, slightly below the body's top at -0.14 hs, so no background shows
  // between them; the gold seam is drawn later along the body's top.
  draw_square(c, -0.96f * hs, -0.72f * hs, 1.92f * hs, 0.62f * hs, {0.66f, 0.32f, 0.14f});
  draw_square(c, -0.8f * hs, -0.64f * hs, 1.6f * hs, 0.22f * hs, {0.86f, 0.52f, 0.22f});
  // Both bands run from -0.72 hs to 0.84 hs, the full height of lid and body, and are painted
  // after them so that they cross the joint.
  draw_square(c, -0.7f * hs, -0.72f * hs, 0.24f * hs, 1.56f * hs, gold);
  draw_square(c, 0.46f * hs, -0.72f * hs, 0.24f * hs, 1.56f * hs, gold);
  c.draw_line({-hs, -0.14f * hs}, {hs, -0.14f * hs}, gold, 4.0f);
  c.draw_rect_lines({-hs, -0.72f * hs, 2.0f * hs, 1.56f * hs}, dark_gold, 3.0f);
  // Painted after the seam and frame so the lock sits on top of them.
  draw_square(c, -0.24f * r, -0.24f * r, 0.48f * r, 0.5f * r, gold);
  c.draw_circle({0.0f, 0.01f * r}, 0.15f * r, {0.95f, 0.18f, 0.28f});
  c.draw_circle({-0.04f * r, -0.03f * r}, 0.05f * r, WHITE);
  const Vec2 sparkle{-0.52f * hs, -0.48f * hs};
  const float reach = 0.22f * r * p;
  const Color shine{1.0f, 0.98f, 0.72f, p};
  c.draw_line(sparkle - Vec2{reach, 0.0f}, sparkle + Vec2{reach, 0.0f}, shine, 2.4f);
  c.draw_line(sparkle - Vec2{0.0f, reach}, sparkle + Vec2{0.0f, reach}, shine, 2.4f);
}

}  // namespace vx
