// The cosmetics lists and their lookups.
#include "game/progress/cosmetics_catalog.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace vx {

namespace {

// Builds the four cosmetics lists from small row makers and looks rows up by id. The makers fill
// the fields by position and pass the id twice, as id and as name key, so reordering the fields of
// CosmeticRow means changing them too. The lookups share one linear search that gives null on a
// miss; each public getter then answers with an empty result or with the first row of its list.
// Currency and price are only data here: nothing in this code charges the player.
constexpr CosmeticRow _skin(std::string_view id, std::string_view hero_id, CatalogColor color,
                            std::string_view currency, int price) {
  return {CosmeticKind::SKIN, id, id, color, currency, price, hero_id, {}, {}};
}

// The empty braces after the price stand for hero_id, which only skins fill; without them the icon
// would land in that field.
constexpr CosmeticRow _emote(std::string_view id, std::string_view icon, std::string_view bubble_key,
                             CatalogColor color, std::string_view currency, int price) {
  return {CosmeticKind::EMOTE, id, id, color, currency, price, {}, icon, bubble_key};
}

// Avatars and board effects have the same shape.
constexpr CosmeticRow _iconic(CosmeticKind kind, std::string_view id, std::string_view icon, CatalogColor color,
                              std::string_view currency, int price) {
  return {kind, id, id, color, currency, price, {}, icon, {}};
}

// Ids are compared exactly, case included, and the first match wins. The pointer leads into a
// static array, so callers may hand out references to the row.
template <std::size_t N>
const CosmeticRow* _find(const std::array<CosmeticRow, N>& rows, std::string_view id) {
  const auto it = std::find_if(rows.begin(), rows.end(), [&](const CosmeticRow& row) { return row.id == id; });
  return it == rows.end() ? nullptr : &*it;
}

constexpr CosmeticKind AVATAR = CosmeticKind::AVATAR;
constexpr CosmeticKind EFFECT = CosmeticKind::EFFECT;

}  // namespace

constinit const std::array<CosmeticRow, 8> CosmeticsCatalog::SKINS = {
    _skin("skin_ray_default", "ray", {1.0, 0.5, 0.16}, "free", 0),
    _skin("skin_ray_blue", "ray", {0.2, 0.72, 1.0}, "gold", 450),
    _skin("skin_ray_shadow", "ray", {0.62, 0.3, 0.95}, "gems", 40),
    _skin("skin_ray_gold", "ray", {1.0, 0.84, 0.18}, "gems", 65),
    _skin("skin_luna_crimson", "luna", {0.95, 0.25, 0.45}, "gold", 500),
    _skin("skin_mira_rose", "mira", {1.0, 0.48, 0.68}, "gold", 450),
    _skin("skin_freya_valkyrie", "freya", {0.95, 0.8, 0.25}, "gems", 55),
    _skin("skin_volt_cyber", "volt", {0.16, 0.95, 0.78}, "gems", 50),
};

// The first row doubles as the answer of get_emote for an unknown id, so new emotes go after it.
constinit const std::array<CosmeticRow, 6> CosmeticsCatalog::EMOTES = {
    _emote("emote_gg", "\U0001F44D", "emote_txt_gg", {0.32, 0.82, 0.48}, "free", 0),
    _emote("emote_fire", "\U0001F525", "emote_txt_fire", {1.0, 0.5, 0.18}, "free", 0),
    _emote("emote_laugh", "\U0001F604", "emote_txt_laugh", {1.0, 0.82, 0.24}, "gold", 250),
    _emote("emote_wow", "\U0001F929", "emote_txt_wow", {0.42, 0.78, 1.0}, "gold", 300),
    _emote("emote_angry", "\U0001F620", "emote_txt_angry", {0.95, 0.3, 0.34}, "gems", 25),
    _emote("emote_crown", "\U0001F451", "emote_txt_crown", {0.85, 0.52, 1.0}, "gems", 40),
};

constinit const std::array<CosmeticRow, 6> CosmeticsCatalog::AVATARS = {
    _iconic(AVATAR, "avatar_flame", "\U0001F525", {1.0, 0.46, 0.16}, "free", 0),
    _iconic(AVATAR, "avatar_crystal", "\U0001F48E", {0.28, 0.72, 1.0}, "gold", 200),
    _iconic(AVATAR, "avatar_crown", "\U0001F451", {1.0, 0.8, 0.22}, "gold", 350),
    _iconic(AVATAR, "avatar_lightning", "\u26A1", {0.95, 0.85, 0.2}, "gems", 25),
    _iconic(AVATAR, "avatar_dragon", "\U0001F409", {0.95, 0.28, 0.32}, "gems", 45),
    _iconic(AVATAR, "avatar_shadow", "\U0001F480", {0.62, 0.36, 0.92}, "gems", 45),
};

// No getter falls back to the first row of this list: find_any is its one lookup here, and an
// unknown effect id comes back empty.
constinit const std::array<CosmeticRow, 4> CosmeticsCatalog::EFFECTS = {
    _iconic(EFFECT, "fx_classic", "\u2728", {0.95, 0.95, 1.0}, "free", 0),
    _iconic(EFFECT, "fx_fire", "\U0001F525", {1.0, 0.48, 0.14}, "gold", 350),
    _iconic(EFFECT, "fx_frost", "\u2744", {0.35, 0.86, 1.0}, "gems", 30),
    _iconic(EFFECT, "fx_void", "\U0001F30C", {0.75, 0.38, 1.0}, "gems", 50),
};

nlohmann::json CosmeticRow::to_json() const {
  nlohmann::json row{
      {"id", id}, {"name_key", name_key}, {"color", color.to_json()}, {"currency", currency}, {"price", price},
  };
  // The kind itself is not written. An emote shows by its bubble_key and a skin by its hero_id,
  // but an avatar and an effect have the same keys, so a reader must know which list the row came
  // from.
  switch (kind) {
    case CosmeticKind::SKIN: row["hero_id"] = hero_id; break;
    case CosmeticKind::EMOTE:
      row["icon"] = icon;
      row["bubble_key"] = bubble_key;
      break;
    case CosmeticKind::AVATAR:
    case CosmeticKind::EFFECT: row["icon"] = icon; break;
  }
  return row;
}

std::optional<CosmeticRow> CosmeticsCatalog::get_skin(std::string_view id) {
  const CosmeticRow* row = _find(SKINS, id);
  if (row == nullptr) return std::nullopt;
  // This copies the row, but its string views still point at the table's literals, so the copy may
  // be kept for any length of time.
  return *row;
}

const CosmeticRow& CosmeticsCatalog::get_emote(std::string_view id) {
  const CosmeticRow* row = _find(EMOTES, id);
  return row != nullptr ? *row : EMOTES.front();
}

const CosmeticRow& CosmeticsCatalog::get_avatar(std::string_view id) {
  const CosmeticRow* row = _find(AVATARS, id);
  return row != nullptr ? *row : AVATARS.front();
}

std::optional<CosmeticRow> CosmeticsCatalog::find_any(std::string_view id) {
  // All four searches run before the loop looks at the first result. For "fx_frost" the first
  // three are null and the effect row is returned; if two lists shared an id, the earlier list
  // would win.
  for (const CosmeticRow* row : {_find(SKINS, id), _find(EMOTES, id), _find(AVATARS, id), _find(EFFECTS, id)}) {
    if (row != nullptr) return *row;
  }
  return std::nullopt;
}

}  // namespace vx
