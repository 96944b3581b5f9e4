// The colour of a catalogue record as the screens paint it.
#pragma once

#include "engine/draw/color.h"
#include "game/progress/catalog_color.h"

namespace vx {

[[nodiscard]] inline eng::Color paint_color(const CatalogColor& c, float alpha = 1.0f) {
  return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), alpha};
}

}  // namespace vx
