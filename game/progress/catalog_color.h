// Colours of the catalogue tables (heroes, chapters, chests, cosmetics, products): opaque red, green, blue.
#pragma once

#include <nlohmann/json_fwd.hpp>

namespace vx {

// Components run from 0 to 1. The catalogues hold no alpha: every catalogue colour is fully opaque,
// and the screens turn it into a drawing colour themselves (rules code knows nothing of drawing).
struct CatalogColor {
  double r = 0.0;
  double g = 0.0;
  double b = 0.0;

  constexpr bool operator==(const CatalogColor&) const = default;

  // The list [r, g, b].
  nlohmann::json to_json() const;
};

}  // namespace vx
