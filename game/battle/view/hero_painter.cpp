// The hero figure's vector art. Coordinates are the figure's units (see the header's sketch);
// angles are radians growing clockwise on screen.
//
// Sections: helpers, ground and glow layers, back layers, body (legs and trunk, head and face,
// hair and headgear), weapons.
#include "game/battle/view/hero_painter.h"

#include "engine/draw/canvas.h"

#include <array>
#include <cmath>
#include <span>

namespace vx {

namespace {

using eng::Color;
using eng::Rect2;
using eng::Vec2;

// Draws a hero figure as flat vector shapes, one HeroLayer per call, with no state kept between
// calls. HeroPainter::paint picks the helpers for the layer, and they draw back to front, so a
// later shape covers an earlier one and the order of calls is part of the picture.
// HeroPainter::bounds gives the box for the same layer and has_layer tells whether a look uses it;
// paint consults neither, so a shape that grows must be checked against its box by hand.
constexpr float PI = 3.14159265358979f;
constexpr float TAU = 2.0f * PI;
// Head shapes are written as offsets from this centre, so they follow if HEAD moves; the trunk and
// the long hair use body coordinates and do not.
constexpr Vec2 H = HeroPainter::HEAD;
constexpr int ELLIPSE_POINTS = 20;

constexpr Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color WING_RED{0.65f, 0.14f, 0.18f};
// The alpha of 0.8 lets some of the red wing beneath show through.
constexpr Color WING_ORANGE{0.95f, 0.42f, 0.2f, 0.8f};
constexpr Color HEALER_CROSS{0.95f, 0.25f, 0.36f};
constexpr Color CAP_CROSS{0.95f, 0.22f, 0.32f};
constexpr Color CAP_TEAL{0.2f, 0.85f, 0.8f};
constexpr Color MASK{0.14f, 0.1f, 0.22f};
constexpr Color LASH{0.15f, 0.1f, 0.15f};
constexpr Color BLUSH{1.0f, 0.55f, 0.65f, 0.35f};
constexpr Color CRESCENT_GOLD{1.0f, 0.88f, 0.3f};
constexpr Color FLOWER_PINK{1.0f, 0.55f, 0.82f};
constexpr Color FLOWER_YELLOW{1.0f, 0.9f, 0.35f};
constexpr Color ICE_HORN{0.92f, 0.96f, 1.0f};
constexpr Color CROWN_GOLD{1.0f, 0.86f, 0.32f};
constexpr Color CROWN_GEM{0.98f, 0.45f, 0.95f};
constexpr Color HELMET_CREST{1.0f, 0.84f, 0.24f};
constexpr Color DRAGON_HORN{1.0f, 0.82f, 0.25f};
constexpr Color HOOD{0.22f, 0.1f, 0.36f};
constexpr Color HEALER_SHAFT{0.85f, 0.9f, 0.98f};
constexpr Color HEALER_ORB{0.2f, 0.9f, 0.82f};
constexpr Color ICE_SPIKE{0.65f, 0.94f, 1.0f};
constexpr Color SCYTHE{0.85f, 0.42f, 1.0f};

// Shifts a copy of the points, so shapes written around the head centre can be placed by passing
// H. The size is known at compile time and the copy lives on the stack.
template <std::size_t N>
void fill(eng::Canvas& c, const std::array<Vec2, N>& points, Color color, Vec2 offset = {0.0f, 0.0f}) {
  std::array<Vec2, N> p{};
  for (std::size_t i = 0; i < N; ++i) p[i] = points[i] + offset;
  c.draw_polygon(std::span<const Vec2>(p.data(), N), color);
}

void ellipse(eng::Canvas& c, Vec2 center, Vec2 half_axes, Color color) {
  std::array<Vec2, ELLIPSE_POINTS> p{};
  for (int i = 0; i < ELLIPSE_POINTS; ++i) {
    // Steps of 18 degrees. The last index is 19, so the first point is not repeated; at i = 5 the
    // angle is a quarter turn, which is the lowest point because y grows downward.
    const float a = TAU * static_cast<float>(i) / ELLIPSE_POINTS;
    p[static_cast<std::size_t>(i)] = center + Vec2{half_axes.x * std::cos(a), half_axes.y * std::sin(a)};
  }
  c.draw_polygon(p, color);
}

// A rectangle w x h whose left edge is at `left` and whose middle line is at `mid_y`.
void bar(eng::Canvas& c, float left, float mid_y, float w, float h, Color color) {
  c.draw_rect({left, mid_y - h / 2.0f, w, h}, color);
}

// The two bars overlap in the middle square, so a translucent colour would come out denser there.
// With sides 18 and 6, each arm reaches 6 units beyond that square.
void cross(eng::Canvas& c, Vec2 center, float long_side, float short_side, Color color) {
  c.draw_rect({center.x - long_side / 2.0f, center.y - short_side / 2.0f, long_side, short_side}, color);
  c.draw_rect({center.x - short_side / 2.0f, center.y - long_side / 2.0f, short_side, long_side}, color);
}

// --- ground and glow layers ----------------------------------------------------------------------

void paint_ring(eng::Canvas& c) {
  c.draw_circle_lines(HeroPainter::RING_CENTER, HeroPainter::RING_RADIUS, WHITE, HeroPainter::RING_WIDTH);
}

void paint_halo(eng::Canvas& c) {
  // A lens around the blade, widest (32) near the guard and 24 toward the point.
  const std::array<Vec2, 8> lens = {Vec2{10, 0}, {18, -16}, {50, -14}, {76, -12}, {84, 0}, {76, 12}, {50, 14}, {18, 16}};
  c.draw_polygon(lens, WHITE);
}

// --- back layers ---------------------------------------------------------------------------------

void paint_wings(eng::Canvas& c) {
  // There is a wing on the negative x side only, which is the figure's back, since x grows toward
  // the opponent.
  const std::array<Vec2, 4> wing = {Vec2{-8, -14}, {-24, -42}, {-56, -40}, {-32, 4}};
  const std::array<Vec2, 3> inner = {Vec2{-14, -16}, {-27, -36}, {-48, -35}};
  c.draw_polygon(wing, WING_RED);
  c.draw_polygon(inner, WING_ORANGE);
}

void paint_long_hair(eng::Canvas& c, const HeroPalette& p) {
  // The upper edge at -60 equals HAIR_TOP, from which the shear is measured, so the two have to
  // move together. The middle of the hem stops at 16, above the side tips at HAIR_END, which
  // leaves a notch.
  const std::array<Vec2, 7> hair = {Vec2{-20, -60}, {20, -60}, {26, -34}, {20, HeroPainter::HAIR_END},
                                    {0, 16},        {-25, HeroPainter::HAIR_END}, {-28, -30}};
  c.draw_polygon(hair, p.hair.darkened(0.15f));
}

void paint_cape_outer(eng::Canvas& c, const HeroPalette& p) {
  const std::array<Vec2, 5> cape = {Vec2{20, HeroPainter::CAPE_TOP}, {25, 36}, {0, 40}, {-36, 46}, {-22, HeroPainter::CAPE_TOP}};
  // Darker than the inner cape and reaching past it, so it reads as a border once the inner cape
  // is drawn on top.
  c.draw_polygon(cape, p.cape.darkened(0.22f));
}

void paint_cape_inner(eng::Canvas& c, const HeroPalette& p) {
  const std::array<Vec2, 4> cape = {Vec2{16, -12}, {20, 32}, {-28, 35}, {-18, -12}};
  c.draw_polygon(cape, p.cape);
}

// --- body: legs and trunk ------------------------------------------------------------------------

void paint_legs(eng::Canvas& c, const HeroPalette& p) {
  constexpr float LEG_W = 12.0f, GAP = 8.0f, TOP = 24.0f, BOTTOM = 48.0f;
  // The left edges come to -16 and 4, so the legs span -16..-4 and 4..16 with the 8 unit gap
  // centred on x 0.
  for (const float left : {-GAP / 2.0f - LEG_W, GAP / 2.0f}) {
    c.draw_rect({left, TOP, LEG_W, BOTTOM - TOP}, p.armor_dark);
    // Each boot starts 1 unit behind its leg and ends 2 units ahead of it, pointing the toes at
    // the opponent, and ends at y 49, one unit below the leg.
    c.draw_rounded_rect({left - 1.0f, BOTTOM - 8.0f, 15.0f, 9.0f}, 3.0f, p.trim.darkened(0.2f));
  }
}

void paint_trunk_male(eng::Canvas& c, const HeroPalette& p) {
  // The lower edge at 26 overlaps the leg tops at 24, so no gap opens at the hips.
  const std::array<Vec2, 4> trunk = {Vec2{-24, -20}, {24, -20}, {19, 26}, {-19, 26}};
  c.draw_polygon(trunk, p.armor);
  c.draw_polyline(trunk, p.trim, 2.4f, eng::PolylineMode::CLOSED);
  // At y 14 the trunk is about 20.3 units wide on each side of the centre, so a belt of 20 just
  // stays inside the slanted edges.
  bar(c, -20.0f, 14.0f, 40.0f, 7.0f, p.trim);
  c.draw_circle({0, -3}, 8.0f, p.trim);
  c.draw_circle({0, -3}, 5.0f, p.glow.lightened(0.28f));
}

void paint_trunk_female(eng::Canvas& c, const HeroLook& look, const HeroPalette& p) {
  const std::array<Vec2, 4> dress = {Vec2{-18, -20}, {18, -20}, {25, 32}, {-25, 32}};
  c.draw_polygon(dress, p.armor);
  c.draw_polyline(dress, p.trim, 2.4f, eng::PolylineMode::CLOSED);
  bar(c, -18.0f, 4.0f, 36.0f, 6.0f, p.trim);
  // The healer's cross takes the place of the chest gem, so the two never share the spot.
  if (look.healer) {
    cross(c, {0, -8}, 18.0f, 6.0f, HEALER_CROSS);
  } else {
    c.draw_circle({0, -6}, 7.5f, p.trim);
    c.draw_circle({0, -6}, 4.5f, p.glow.lightened(0.3f));
  }
}

void paint_pads(eng::Canvas& c, const HeroLook& look, const HeroPalette& p) {
  const float r = look.body == HeroBody::MALE ? 11.5f : 9.0f;
  for (const float x : {-22.0f, 22.0f}) {
    // Drawn after the trunk, the pads hide its upper corners. The outer edge reaches x 33.5 on a
    // male body, inside the 36 that the BODY box allows.
    c.draw_circle({x, -14}, r, p.armor_dark);
    c.draw_circle({x, -14}, r - 2.5f, p.armor);
  }
}

// --- body: head and face -------------------------------------------------------------------------

void paint_eyes(eng::Canvas& c, const HeroLook& look, const HeroPalette& p, bool blinking) {
  const bool female = look.body == HeroBody::FEMALE;
  // The eyes sit at -6 and 8, centred one unit ahead of the head, and the pupils move one more, so
  // the face looks toward the opponent.
  for (const Vec2 e : {H + Vec2{-6, -1}, H + Vec2{8, -1}}) {
    if (blinking) {
      c.draw_line(e - Vec2{3.5f, 0}, e + Vec2{3.5f, 0}, p.eyes, 2.5f);
      continue;
    }
    c.draw_circle(e, 4.0f, WHITE);
    c.draw_circle(e + Vec2{1, 0}, 2.6f, p.eyes);
    c.draw_circle(e + Vec2{0, -1.1f}, 1.0f, WHITE);
  }
  // Lashes and blush go with open eyes, so a female face loses its blush too for the length of a
  // blink.
  if (blinking || !female) return;
  c.draw_line(H + Vec2{-10, -3}, H + Vec2{-7, -5}, LASH, 2.0f);
  c.draw_line(H + Vec2{11, -3}, H + Vec2{14, -5}, LASH, 2.0f);
  c.draw_circle(H + Vec2{-10, 5}, 3.4f, BLUSH);
  c.draw_circle(H + Vec2{11, 5}, 3.4f, BLUSH);
}

void paint_head(eng::Canvas& c, const HeroLook& look, const HeroPalette& p, bool blinking) {
  // Must come before the face, which would otherwise be covered; the hood's front rim is added
  // later by paint_male_piece.
  if (look.head == HeadPiece::HOOD) {
    // The hood hangs behind the head and frames the face.
    const std::array<Vec2, 3> hood = {H + Vec2{-24, 2}, H + Vec2{0, -38}, H + Vec2{24, 2}};
    c.draw_polygon(hood, HOOD);
  }
  // Larger by 1 and lowered by 2, this disc shows as a shaded rim of 3 units under the chin, while
  // its top stays hidden behind the face.
  c.draw_circle(H + Vec2{0, 2}, 21.5f, p.skin.darkened(0.12f));
  c.draw_circle(H, 20.5f, p.skin);
  // The mask starts 1 unit below the head centre and the eyes reach 3 below it, so the eyes have
  // to be drawn after the mask to stay whole.
  if (look.mask) c.draw_rounded_rect({H.x - 19.0f, H.y + 1.0f, 38.0f, 17.0f}, 6.0f, MASK);
  paint_eyes(c, look, p, blinking);
  // With y downward, angles from 0 to PI run through the lower half of the circle, which makes the
  // arc a smile.
  if (!look.mask) c.draw_arc(H + Vec2{1, 6}, 5.0f, 0.15f, PI - 0.15f, p.eyes, 2.0f);
}

// --- body: hair and headgear ---------------------------------------------------------------------

void paint_fringe(eng::Canvas& c, const HeroPalette& p) {
  const std::array<Vec2, 7> fringe = {Vec2{-21, -8}, {-12, -23}, {12, -23}, {21, -8}, {10, -12}, {0, -16}, {-10, -12}};
  fill(c, fringe, p.hair, H);
}

void paint_spiky_hair(eng::Canvas& c, const HeroPalette& p) {
  // The highest spike is at -42 - 41 = -83, close to the BODY box's top at -86, so taller hair
  // needs a taller box.
  const std::array<Vec2, 9> crest = {Vec2{-21, -13}, {-25, -29}, {-13, -30}, {-7, -41}, {1, -31},
                                     {12, -39},      {14, -28},  {25, -23},  {21, -13}};
  const std::array<Vec2, 5> inner = {Vec2{-14, -18}, {-8, -33}, {0, -26}, {9, -33}, {13, -18}};
  fill(c, crest, p.hair, H);
  fill(c, inner, p.hair_highlight, H);
}

void paint_female_piece(eng::Canvas& c, const HeroLook& look, const HeroPalette& p) {
  switch (look.head) {
    // The arc runs clockwise from just below the right side through the bottom and left, leaving
    // the opening at the upper right.
    case HeadPiece::CRESCENT: c.draw_arc(H + Vec2{0, -25}, 9.0f, 0.2f, 1.4f * PI, CRESCENT_GOLD, 4.0f); break;
    case HeadPiece::NURSE_CAP: {
      const Rect2 cap{H.x - 14.0f, H.y - 31.0f, 28.0f, 13.0f};
      c.draw_rect(cap, WHITE);
      c.draw_rect_lines(cap, CAP_TEAL, 2.0f);
      // Centred from the cap's own rectangle, so the cross follows when the cap is moved or
      // resized.
      cross(c, cap.center(), 10.0f, 4.0f, CAP_CROSS);
      break;
    }
    case HeadPiece::FLOWERS:
      for (int i = 0; i < 4; ++i) {
        // The middle two flowers sit 2 units higher, bending the row over the head: x is -12, -4,
        // 4, 12 and y is -18, -20, -20, -18.
        const float lift = i == 1 || i == 2 ? 2.0f : 0.0f;
        const Vec2 at = H + Vec2{-12.0f + 8.0f * static_cast<float>(i), -18.0f - lift};
        c.draw_circle(at, 4.5f, i % 2 == 0 ? FLOWER_PINK : FLOWER_YELLOW);
        c.draw_circle(at, 1.6f, WHITE);
      }
      break;
    case HeadPiece::ICE_HORNS:
      // The sign mirrors one horn to the other side. The tips reach x 32 either way, which the
      // BODY box has to contain.
      for (const float s : {-1.0f, 1.0f}) {
        const std::array<Vec2, 3> horn = {H + Vec2{s * 10.0f, -17.0f}, H + Vec2{s * 32.0f, -32.0f},
                                          H + Vec2{s * 19.0f, -12.0f}};
        c.draw_polygon(horn, ICE_HORN);
      }
      c.draw_rect({H.x - 18.0f, H.y - 17.0f, 36.0f, 5.0f}, p.trim);
      break;
    case HeadPiece::CROWN: {
      const std::array<Vec2, 3> crown = {H + Vec2{-12, -17}, H + Vec2{0, -34}, H + Vec2{12, -17}};
      c.draw_polygon(crown, CROWN_GOLD);
      c.draw_circle(H + Vec2{0, -23}, 4.5f, CROWN_GEM);
      break;
    }
    // FRINGE_ONLY ends here, as does a headpiece handled just for male bodies: the fringe is
    // already painted and nothing is added.
    default: break;
  }
}

void paint_male_piece(eng::Canvas& c, const HeroLook& look, const HeroPalette& p) {
  switch (look.head) {
    case HeadPiece::HELMET: {
      // PI to TAU is the upper half of the circle, so the thick stroke forms a dome above the
      // face.
      c.draw_arc(H + Vec2{0, -8}, 22.0f, PI, TAU, p.armor_dark, 10.0f);
      const std::array<Vec2, 3> crest = {H + Vec2{-9, -28}, H + Vec2{0, -37}, H + Vec2{9, -28}};
      c.draw_polygon(crest, HELMET_CREST);
      break;
    }
    case HeadPiece::DRAGON_HORNS:
      for (const float s : {-1.0f, 1.0f}) {
        const std::array<Vec2, 3> horn = {H + Vec2{s * 7.0f, -18.0f}, H + Vec2{s * 24.0f, -40.0f},
                                          H + Vec2{s * 15.0f, -14.0f}};
        c.draw_polygon(horn, DRAGON_HORN);
      }
      break;
    case HeadPiece::HOOD: c.draw_arc(H, 21.0f, PI, TAU, HOOD, 7.0f); break;
    // Besides SPIKY_HAIR, a headpiece with no case above also gets spiky hair, so a male head is
    // not left bald.
    default: paint_spiky_hair(c, p); break;
  }
}

void paint_headgear(eng::Canvas& c, const HeroLook& look, const HeroPalette& p) {
  if (look.body == HeroBody::FEMALE) {
    paint_fringe(c, p);
    paint_female_piece(c, look, p);
    return;
  }
  // The headband goes first so that the hair or headgear can overlap it; the spiky hair starts
  // right at its upper edge.
  c.draw_rect({H.x - 20.0f, H.y - 13.0f, 40.0f, 5.5f}, p.trim);
  paint_male_piece(c, look, p);
}

// --- weapons -------------------------------------------------------------------------------------

void paint_sword(eng::Canvas& c, const HeroPalette& p) {
  // Weapons lie along positive x with the grip around the origin, so turning the picture about the
  // origin swings it from the hand.
  const std::array<Vec2, 5> blade = {Vec2{12, -7}, {66, -9}, {78, 0}, {66, 9}, {12, 7}};
  c.draw_polygon(blade, p.blade);
  c.draw_line({14, 0}, {70, 0}, p.glow.lightened(0.3f), 3.0f);
  bar(c, -4.0f, 0.0f, 12.0f, 8.0f, p.armor_dark);
  c.draw_rect({6.0f - 3.5f, -13.0f, 7.0f, 26.0f}, p.trim);
  c.draw_circle({-6, 0}, 4.8f, p.trim);
  // The guard ends at x 9.5 and the blade starts at 12; this gem covers 6.2 to 13.8 on the middle
  // line and bridges the gap.
  c.draw_circle({10, 0}, 3.8f, p.glow);
}

void paint_staff(eng::Canvas& c, const HeroLook& look, const HeroPalette& p) {
  // The shaft ends at x 62, inside the healer orb, which begins at 66 - 12 = 54, and 2 units into
  // the ice spike, so those heads join it without a seam.
  bar(c, -6.0f, 0.0f, 68.0f, 6.0f, look.healer ? HEALER_SHAFT : p.armor_dark);
  switch (look.staff_head) {
    case StaffHead::HEALER_ORB:
      c.draw_circle(HeroPainter::ORB_CENTER, HeroPainter::ORB_RADIUS, HEALER_ORB);
      cross(c, HeroPainter::ORB_CENTER, 12.0f, 4.0f, WHITE);
      break;
    case StaffHead::ICE_SPIKE: {
      const std::array<Vec2, 3> spike = {Vec2{60, -9}, {88, 0}, {60, 9}};
      c.draw_polygon(spike, ICE_SPIKE);
      break;
    }
    case StaffHead::SCYTHE: c.draw_arc({62, 12}, 18.0f, -0.75f * PI, 0.25f, SCYTHE, 6.0f); break;
    case StaffHead::ORB: break;  // the glowing orb is drawn apart: its size follows the glow
  }
}

}  // namespace

// A shape outside its box would be cut off or misplaced in the layer's picture, so the boxes keep
// some margin. The shadow spans x -44..44 and y 41..63, and its box adds 2 units on each side.
Rect2 HeroPainter::bounds(HeroLayer layer) {
  switch (layer) {
    case HeroLayer::SHADOW: return {-46.0f, 39.0f, 92.0f, 26.0f};
    case HeroLayer::AURA: return {-42.0f, 41.0f, 84.0f, 22.0f};
    case HeroLayer::WINGS: return {-60.0f, -46.0f, 56.0f, 54.0f};
    case HeroLayer::LONG_HAIR: return {-30.0f, -62.0f, 58.0f, 86.0f};
    case HeroLayer::CAPE_OUTER: return {-38.0f, -18.0f, 65.0f, 66.0f};
    case HeroLayer::CAPE_INNER: return {-30.0f, -14.0f, 52.0f, 51.0f};
    case HeroLayer::BODY: return {-36.0f, -86.0f, 72.0f, 138.0f};
    case HeroLayer::HALO: return {8.0f, -18.0f, 78.0f, 36.0f};
    // One box serves both weapons: the ice spike's tip at x 88 sets the right side, and the scythe
    // needs room below the shaft.
    case HeroLayer::WEAPON: return {-12.0f, -16.0f, 102.0f, 46.0f};
    // The glow disc is centred on the origin and not on ORB_CENTER, so it can be scaled about its
    // own middle; whoever draws it must move it to the orb.
    case HeroLayer::ORB_GLOW: return {-14.0f, -14.0f, 28.0f, 28.0f};
    case HeroLayer::ORB_CORE: return {ORB_CENTER.x - 10.0f, -10.0f, 20.0f, 20.0f};
    case HeroLayer::RING: return {-56.0f, -48.0f, 112.0f, 108.0f};
  }
  return {};
}

bool HeroPainter::has_layer(const HeroLook& look, HeroLayer layer) {
  // Both tests are needed, because sword looks carry StaffHead::ORB as well and would otherwise
  // get an orb.
  const bool orb = look.weapon == Weapon::STAFF && look.staff_head == StaffHead::ORB;
  switch (layer) {
    case HeroLayer::WINGS: return look.wings;
    case HeroLayer::LONG_HAIR: return look.body == HeroBody::FEMALE;
    case HeroLayer::HALO: return look.weapon == Weapon::SWORD;
    case HeroLayer::ORB_GLOW:
    case HeroLayer::ORB_CORE: return orb;
    default: return true;
  }
}

void HeroPainter::paint(eng::Canvas& c, const HeroLook& look, const HeroPalette& p, HeroLayer layer, bool blinking) {
  switch (layer) {
    // White like the aura, so the shadow's colour has to come from the tint given when the picture
    // is drawn.
    case HeroLayer::SHADOW: ellipse(c, SHADOW_CENTER, {44.0f, 11.0f}, WHITE); break;
    case HeroLayer::AURA: ellipse(c, SHADOW_CENTER, AURA_HALF_AXES, WHITE); break;
    case HeroLayer::WINGS: paint_wings(c); break;
    case HeroLayer::LONG_HAIR: paint_long_hair(c, p); break;
    case HeroLayer::CAPE_OUTER: paint_cape_outer(c, p); break;
    case HeroLayer::CAPE_INNER: paint_cape_inner(c, p); break;
    // Legs go first so the trunk or dress covers their tops, and headgear last so it lies over the
    // head.
    case HeroLayer::BODY:
      paint_legs(c, p);
      if (look.body == HeroBody::MALE) {
        paint_trunk_male(c, p);
      } else {
        paint_trunk_female(c, look, p);
      }
      paint_pads(c, look, p);
      paint_head(c, look, p, blinking);
      paint_headgear(c, look, p);
      break;
    case HeroLayer::HALO: paint_halo(c); break;
    case HeroLayer::WEAPON:
      if (look.weapon == Weapon::SWORD) {
        paint_sword(c, p);
      } else {
        paint_staff(c, look, p);
      }
      break;
    case HeroLayer::ORB_GLOW: c.draw_circle({0, 0}, ORB_RADIUS, WHITE); break;
    case HeroLayer::ORB_CORE:
      // This disc takes the palette's glow colour, so the picture depends on the theme, unlike the
      // white ORB_GLOW.
      c.draw_circle(ORB_CENTER, 8.0f, p.glow.lightened(0.35f));
      c.draw_circle(ORB_CENTER, 4.0f, WHITE);
      break;
    case HeroLayer::RING: paint_ring(c); break;
  }
}

}  // namespace vx
