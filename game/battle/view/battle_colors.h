// The battle's colours (doubles, as its rules compute them) as drawing colours.
#pragma once

#include "engine/draw/color.h"
#include "game/battle/battle_view_hooks.h"

namespace vx {

constexpr eng::Color to_color(BattleColor c) {
  return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), static_cast<float>(c.a)};
}

}  // namespace vx
