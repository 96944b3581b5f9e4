// HeroPortrait: the hero as the menus show him (the menu's pedestal, the guide's card): the battle's
// animated hero figure held in a control, so that a screen places and scales it like its other parts.
#pragma once

#include "engine/core/random.h"
#include "engine/draw/color.h"
#include "engine/ui/control.h"

#include <string>
#include <string_view>

namespace vx {

class HeroDisplay;

class HeroPortrait final : public eng::Control {
public:
  // `looks` (the figure's own random looks) must outlive the portrait.
  explicit HeroPortrait(eng::Pcg32& looks, std::string name = "HeroPortrait");

  // The figure in the hero's colour; its head stands 42 units above the portrait's position and its
  // feet 52 below, times the portrait's scale.
  void setup(eng::Color color, bool as_enemy, std::string_view hero_id);
  void play_idle_alt();
  void play_ready();
  // How many times the alternate idle pose was asked for (the menu's hero tap).
  [[nodiscard]] int idle_alt_count() const { return _idle_alts; }
  [[nodiscard]] HeroDisplay* figure() const { return _figure; }

private:
  eng::Pcg32& _looks;
  HeroDisplay* _figure = nullptr;
  int _idle_alts = 0;
};

}  // namespace vx
