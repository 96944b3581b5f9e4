// Everything the player can own besides heroes: hero skins, emotes, avatars and board effects.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/progress/catalog_color.h"

namespace vx {

enum class CosmeticKind { SKIN, EMOTE, AVATAR, EFFECT };

struct CosmeticRow {
  CosmeticKind kind = CosmeticKind::SKIN;
  std::string_view id;         // unique across the four lists
  std::string_view name_key;   // equals the id
  CatalogColor color;          // the card and badge colour
  std::string_view currency;   // "free", "gold" or "gems"; a free row is owned by every player
  int price = 0;               // 0 when free
  std::string_view hero_id;    // skins: the hero the skin dresses
  std::string_view icon;       // emotes, avatars and effects
  std::string_view bubble_key; // emotes: the speech bubble's and the card label's text key

  bool operator==(const CosmeticRow&) const = default;

  bool is_free() const { return currency == "free"; }

  // "id", "name_key", "color", "currency", "price", plus "hero_id" for a skin, "icon" and "bubble_key"
  // for an emote, "icon" for an avatar or an effect.
  nlohmann::json to_json() const;
};

class CosmeticsCatalog {
 public:
  static const std::array<CosmeticRow, 8> SKINS;
  static const std::array<CosmeticRow, 6> EMOTES;
  static const std::array<CosmeticRow, 6> AVATARS;
  static const std::array<CosmeticRow, 4> EFFECTS;  // board effects

  CosmeticsCatalog() = delete;

  // The skin with that id; empty when none has it.
  static std::optional<CosmeticRow> get_skin(std::string_view id);
  // The emote with that id; the first emote ("emote_gg") when none has it.
  static const CosmeticRow& get_emote(std::string_view id);
  // The avatar with that id; the first avatar ("avatar_flame") when none has it.
  static const CosmeticRow& get_avatar(std::string_view id);
  // The row with that id from skins, emotes, avatars and effects, searched in that order; empty when none.
  static std::optional<CosmeticRow> find_any(std::string_view id);
};

}  // namespace vx
