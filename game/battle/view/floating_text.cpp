// Damage numbers and labels: their looks and their rise, pop and fade.
#include "game/battle/view/floating_text.h"

#include "engine/core/tween.h"
#include "engine/draw/canvas.h"

#include <cstdio>
#include <utility>

namespace vx {

namespace {

using eng::Color;
using eng::Vec2;

constexpr float DEGREE = 3.14159265358979f / 180.0f;

struct Step {
  int below;  // amounts below this take the row
  float size;
  Color color;
};
// The first row whose limit exceeds the amount wins, so limits must ascend. An amount of 20 is not
// below 20 and takes the 34-point row.
constexpr Step DAMAGE_STEPS[] = {
    {20, 28.0f, {1.0f, 1.0f, 1.0f, 1.0f}},
    {40, 34.0f, {1.0f, 0.85f, 0.3f, 1.0f}},
    {70, 42.0f, {1.0f, 0.6f, 0.2f, 1.0f}},
};
// Used when no row matches, from 70 up; its `below` is not read.
constexpr Step BIGGEST{0, 52.0f, {1.0f, 0.35f, 0.2f, 1.0f}};
constexpr float CRITICAL_GROWTH = 10.0f;

eng::TextStyle outlined(float size, Color color) {
  eng::TextStyle s;
  s.size = size;
  s.weight = eng::FontWeight::BOLD;
  s.color = color;
  s.outline = FloatingText::OUTLINE;
  s.outline_color = FloatingText::OUTLINE_COLOR;
  return s;
}

}  // namespace

FloatingText::FloatingText(std::string critical_text)
    : eng::Node2D("FloatingText"), _critical_text(std::move(critical_text)) {
  // Zero scale hides the node until one of the show operations starts its tween.
  set_scale({0.0f, 0.0f});
}

// A critical hit keeps its row's size plus 10 but swaps the row's colour for red: 45 gives 42 + 10
// = 52.
eng::TextStyle FloatingText::damage_style(int amount, bool critical) {
  Step step = BIGGEST;
  for (const Step& s : DAMAGE_STEPS) {
    if (amount < s.below) {
      step = s;
      break;
    }
  }
  if (critical) return outlined(step.size + CRITICAL_GROWTH, CRITICAL_RED);
  return outlined(step.size, step.color);
}

// Call this last: the wait begins when the steps already in the tween have ended, and the node is
// freed after the fade.
void FloatingText::_fade_and_free(eng::Tween& tween, double hold, double fade) {
  tween.interval(hold);
  tween.tween_method([this](float a) { set_opacity(a); }, 1.0f, 0.0f, fade);
  tween.callback([this] {
    if (is_inside_tree()) queue_free();
  });
}

void FloatingText::show_damage(int amount, Damage look) {
  _critical = look == Damage::CRITICAL;
  // Room for the longest result: the minus sign, eleven characters of the lowest 32-bit int and
  // the terminator make 13.
  char buf[16];
  std::snprintf(buf, sizeof buf, "-%d", amount);
  _text = buf;
  _style = damage_style(amount, _critical);
  set_scale({0.0f, 0.0f});
  set_opacity(1.0f);
  // The rise starts from the position held now and rewrites both coordinates, so the node must be
  // placed before this call.
  const float y0 = get_position().y;
  const float x0 = get_position().x;
  eng::Tween& tween = create_tween();
  // BACK with OUT runs slightly past its target and returns, which gives the number its pop.
  tween.set_trans(eng::Trans::BACK).set_ease(eng::Ease::OUT);
  tween.tween_vec2([this](Vec2 s) { set_scale(s); }, Vec2{0.0f, 0.0f}, Vec2{1.0f, 1.0f}, DAMAGE_GROW);
  tween.parallel().tween_method([this, x0](float y) { set_position({x0, y}); }, y0, y0 - DAMAGE_RISE_BY, DAMAGE_RISE);
  _fade_and_free(tween, DAMAGE_HOLD, DAMAGE_FADE);
}

void FloatingText::show_label(std::string_view text, Color color) {
  _critical = false;
  _text = std::string(text);
  _style = outlined(LABEL_FONT, color);
  set_scale({0.0f, 0.0f});
  set_rotation(-12.0f * DEGREE);
  set_opacity(1.0f);
  const float y0 = get_position().y;
  const float x0 = get_position().x;
  eng::Tween& tween = create_tween();
  tween.set_trans(eng::Trans::BACK).set_ease(eng::Ease::OUT);
  auto scale = [this](Vec2 s) { set_scale(s); };
  auto turn = [this](float a) { set_rotation(a); };
  tween.tween_vec2(scale, Vec2{0.0f, 0.0f}, Vec2{LABEL_POP_SCALE, LABEL_POP_SCALE}, LABEL_POP);
  tween.parallel().tween_method(turn, -12.0f * DEGREE, 6.0f * DEGREE, LABEL_POP);
  // Starts at the scale where the pop ended, so there is no jump. The rise belongs to this second
  // group, which therefore ends at 0.18 + 0.8 = 0.98 s, before the hold.
  tween.tween_vec2(scale, Vec2{LABEL_POP_SCALE, LABEL_POP_SCALE}, Vec2{1.0f, 1.0f}, LABEL_SETTLE);
  tween.parallel().tween_method(turn, 6.0f * DEGREE, 0.0f, LABEL_SETTLE);
  tween.parallel().tween_method([this, x0](float y) { set_position({x0, y}); }, y0, y0 - LABEL_RISE_BY, LABEL_RISE);
  _fade_and_free(tween, LABEL_HOLD, LABEL_FADE);
}

void FloatingText::draw(eng::Canvas& canvas) {
  if (_text.empty() || !canvas.fonts()) return;
  // The box is centred on the node's origin, so scaling and turning work about the middle of the
  // text.
  canvas.draw_text_box(_text, {BOX * -0.5f, BOX}, _style, eng::HAlign::CENTER, eng::VAlign::CENTER, eng::TextWrap::NONE);
  // This box is centred 52 above the origin and spans -67 to -37, clear of the number's box, which
  // starts at -20.
  if (_critical)
    canvas.draw_text_box(_critical_text, {Vec2{-CRITICAL_BOX.x / 2.0f, -CRITICAL_ABOVE - CRITICAL_BOX.y / 2.0f}, CRITICAL_BOX},
                         outlined(CRITICAL_FONT, CRITICAL_GOLD), eng::HAlign::CENTER, eng::VAlign::CENTER,
                         eng::TextWrap::NONE);
}

}  // namespace vx
