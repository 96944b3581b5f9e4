// Drawn figures and effects for the battle.
#include "game/battle/view/battle_view_factory.h"

#include "game/battle/view/battle_colors.h"
#include "game/battle/view/fire_wave.h"
#include "game/battle/view/floating_text.h"
#include "game/battle/view/hero_display.h"

#include <memory>
#include <utility>

namespace vx {

// Creates the battle's figures and effects as children of a node the caller names, passing on the
// shared generator and the settings. Each effect is created, given its place or tint, and only
// then started.
HeroViewFactory::HeroViewFactory(eng::Pcg32& looks, Settings settings) : _looks(looks), _settings(std::move(settings)) {}

HeroFigure* HeroViewFactory::add_figure(eng::Node& parent) {
  auto figure = std::make_unique<HeroDisplay>(_looks);
  // The setting is a callable that may be empty, so it is tested before the call; an empty one
  // means full graphics. It is asked again for each new figure.
  figure->set_low_graphics(_settings.low_graphics && _settings.low_graphics());
  // The parent takes ownership, and the caller gets a plain pointer it must not delete.
  return parent.add_child(std::move(figure));
}

void HeroViewFactory::spawn_fire_wave(eng::Node& parent, eng::Vec2 center, float width, float height, double duration,
                                      std::string_view style, BattleColor tint, BattleColor modulate) {
  FireWave* wave = parent.create_child<FireWave>(_looks);
  if (!wave) return;
  // Two colours with separate routes: modulate is set on the node, while tint goes into play.
  wave->set_modulate(to_color(modulate));
  wave->play(center, width, height, duration, style, to_color(tint));
}

void HeroViewFactory::show_damage(eng::Node& parent, eng::Vec2 at, int amount, DamageLook look) {
  FloatingText* text = parent.create_child<FloatingText>(_settings.critical_text);
  if (!text) return;
  text->set_position(at);
  // Every look other than CRITICAL is shown as normal damage.
  text->show_damage(amount, look == DamageLook::CRITICAL ? FloatingText::Damage::CRITICAL : FloatingText::Damage::NORMAL);
}

void HeroViewFactory::show_label(eng::Node& parent, eng::Vec2 at, std::string_view text, BattleColor color) {
  FloatingText* label = parent.create_child<FloatingText>(_settings.critical_text);
  if (!label) return;
  label->set_position(at);
  label->show_label(text, to_color(color));
}

}  // namespace vx
