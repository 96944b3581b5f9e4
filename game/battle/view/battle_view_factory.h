// HeroViewFactory: the figures and effects the battle is given when it is shown on screen: drawn
// hero figures, waves, damage numbers and labels, each added as a child of the battle node, which
// owns them; the effects free themselves.
#pragma once

#include "engine/core/random.h"
#include "game/battle/battle_view_hooks.h"

#include <functional>
#include <string>
#include <string_view>

namespace vx {

class HeroViewFactory final : public BattleViewFactory {
public:
  struct Settings {
    // The critical line of damage numbers, in the player's language.
    std::string critical_text = "CRITICAL!";
    // Read whenever a figure is made: low graphics cut the figures' spark bursts.
    std::function<bool()> low_graphics;
  };

  // `looks` must outlive the factory and everything it makes.
  HeroViewFactory(eng::Pcg32& looks, Settings settings);

  HeroFigure* add_figure(eng::Node& parent) override;
  void spawn_fire_wave(eng::Node& parent, eng::Vec2 center, float width, float height, double duration,
                       std::string_view style, BattleColor tint, BattleColor modulate) override;
  void show_damage(eng::Node& parent, eng::Vec2 at, int amount, DamageLook look) override;
  void show_label(eng::Node& parent, eng::Vec2 at, std::string_view text, BattleColor color) override;

private:
  eng::Pcg32& _looks;
  Settings _settings;
};

}  // namespace vx
