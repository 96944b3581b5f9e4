// Colours of the catalogue tables: their JSON form.
#include "game/progress/catalog_color.h"

#include <nlohmann/json.hpp>

namespace vx {

nlohmann::json CatalogColor::to_json() const { return nlohmann::json::array({r, g, b}); }

}  // namespace vx
