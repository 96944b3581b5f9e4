// The menus' hero portrait.
#include "game/menus/hero_portrait.h"

#include "game/battle/view/hero_display.h"

namespace vx {

HeroPortrait::HeroPortrait(eng::Pcg32& looks, std::string name) : eng::Control(std::move(name)), _looks(looks) {
  set_mouse_filter(eng::MouseFilter::IGNORE);
}

// The first call creates the figure; later calls set up the same one again.
void HeroPortrait::setup(eng::Color color, bool as_enemy, std::string_view hero_id) {
  if (!_figure) _figure = create_child<HeroDisplay>(_looks);
  _figure->setup(color, as_enemy, hero_id);
}

void HeroPortrait::play_idle_alt() {
  // Counted even before setup() has made a figure, so the count may exceed the poses played.
  ++_idle_alts;
  if (_figure) _figure->play_idle_alt();
}

void HeroPortrait::play_ready() {
  if (_figure) _figure->play_ready();
}

}  // namespace vx
