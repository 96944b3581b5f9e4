// FloatingText: the number or label that pops up over a hero figure and rises away: damage
// ("-%d", sized and coloured by the amount, with a "CRITICAL!" line when critical), heals and
// absorbed shield points (a label shown as given). The battle places the node, calls one of the two
// operations and forgets it; the node runs its own tweens and frees itself at their end.
#pragma once

#include "engine/draw/canvas_item.h"
#include "engine/draw/color.h"
#include "engine/text/text_style.h"

#include <string>
#include <string_view>

namespace vx {

class FloatingText final : public eng::Node2D {
public:
  static constexpr eng::Vec2 BOX{160.0f, 40.0f};
  static constexpr eng::Vec2 CRITICAL_BOX{160.0f, 30.0f};
  static constexpr float CRITICAL_ABOVE = 52.0f;
  static constexpr float CRITICAL_FONT = 22.0f;
  static constexpr eng::Color CRITICAL_GOLD{1.0f, 0.85f, 0.2f, 1.0f};
  static constexpr eng::Color CRITICAL_RED{1.0f, 0.2f, 0.25f, 1.0f};
  static constexpr float OUTLINE = 6.0f;
  static constexpr eng::Color OUTLINE_COLOR{0.0f, 0.0f, 0.0f, 0.8f};
  static constexpr float LABEL_FONT = 48.0f;

  // Damage: grows in 0.18 s while rising 60 in 0.7 s, waits 0.35 s, fades in 0.3 s: gone at 1.35 s.
  static constexpr double DAMAGE_GROW = 0.18, DAMAGE_RISE = 0.7, DAMAGE_HOLD = 0.35, DAMAGE_FADE = 0.3;
  static constexpr float DAMAGE_RISE_BY = 60.0f;
  // Label: pops to 1.25 in 0.18 s, settles in 0.12 s while rising 80 over 0.8 s, waits 0.45 s,
  // fades in 0.35 s: gone at 1.78 s.
  static constexpr double LABEL_POP = 0.18, LABEL_SETTLE = 0.12, LABEL_RISE = 0.8, LABEL_HOLD = 0.45,
                          LABEL_FADE = 0.35;
  static constexpr float LABEL_RISE_BY = 80.0f;
  static constexpr float LABEL_POP_SCALE = 1.25f;

  // `critical_text` is the critical line in the player's language.
  explicit FloatingText(std::string critical_text = "CRITICAL!");

  // Font size and colour of a damage number.
  static eng::TextStyle damage_style(int amount, bool critical);

  enum class Damage { NORMAL, CRITICAL };
  void show_damage(int amount, Damage look = Damage::NORMAL);
  void show_label(std::string_view text, eng::Color color = eng::Color::WHITE);

  const std::string& text() const { return _text; }
  const eng::TextStyle& style() const { return _style; }
  bool is_critical() const { return _critical; }

protected:
  void draw(eng::Canvas& canvas) override;

private:
  void _fade_and_free(eng::Tween& tween, double hold, double fade);

  std::string _critical_text;
  std::string _text;
  eng::TextStyle _style;
  bool _critical = false;
};

}  // namespace vx
