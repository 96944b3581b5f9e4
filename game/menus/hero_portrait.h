// HeroPortrait: the hero as the menus show it (the menu's pedestal, the guide's card). Until the
// battle's hero figure can stand here, a plain figure of our own in the hero's colour: a cloaked body,
// a head and a sword, that bobs softly, hops for the alternate idle pose and bows for the ready pose.
// make_hero_portrait is the one place that chooses which figure the menus get.
#pragma once

#include "engine/draw/color.h"
#include "engine/ui/control.h"

#include <memory>
#include <string>

namespace vx {

class HeroPortrait : public eng::Control {
public:
  explicit HeroPortrait(std::string name = "HeroPortrait") : eng::Control(std::move(name)) {}

  // The figure in the hero's colour, standing at its position (its feet at the origin).
  virtual void setup(eng::Color color, bool as_enemy, std::string hero_id) = 0;
  virtual void play_idle_alt() = 0;
  virtual void play_ready() = 0;
  // How many times the alternate idle pose was played (for the menu's hero tap).
  [[nodiscard]] virtual int idle_alt_count() const = 0;
};

std::unique_ptr<HeroPortrait> make_hero_portrait();

}  // namespace vx
