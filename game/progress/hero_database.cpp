// The catalogue of the eleven playable heroes: the roster table and the record builder.
#include "game/progress/hero_database.h"

#include <algorithm>
#include <array>


namespace vx {

namespace {

// One roster line. Energy, the ability colour and the text keys follow from it (see _build).
struct HeroRow {
  // A view into a string literal, so the id that hero_unlocked_by_stage hands out stays valid for
  // the whole run.
  std::string_view id;
  // Shown when there is no text service or it lacks the hero's key.
  std::string_view fallback_name;
  std::string_view rarity;
  int max_hp;
  int base_damage;
  std::string_view ability_id;
  std::string_view ability_icon;
  std::string_view fx_style;
  std::string_view pvp_passive_id;
  std::string_view unlock_currency;
  int unlock_price;
  // The non-zero stages differ from row to row; the stage lookup returns a single hero, so a
  // second one on the same stage would never be found.
  int unlock_hint_stage;
  CatalogColor theme_color;
};

// The icons of freya, shadow and samurai carry the emoji presentation selector after the base character.
constexpr std::array<HeroRow, HeroDatabase::HERO_COUNT> ROSTER = {{
    {"ray", "Ray", "Epic", 1000, 20, "fire_strike", "\U0001F525", "fire", "crit_20", "free", 0, 0,
     {1.0, 0.5, 0.16}},
    {"luna", "Luna", "Rare", 980, 19, "moon_beam", "\U0001F319", "stars", "start_energy", "gold", 1500, 10,
     {0.48, 0.74, 1.0}},
    {"mira", "Dr. Mira", "Rare", 1060, 18, "med_pulse", "\U0001F489", "heal", "regen_turn", "gold", 2000, 20,
     {0.2, 0.86, 0.78}},
    {"flora", "Flora", "Rare", 1080, 18, "bloom_burst", "\U0001F338", "heal", "lifesteal_18", "gold", 2600, 40,
     {0.34, 0.86, 0.48}},
    {"freya", "Freya", "Epic", 1040, 22, "frost_nova", "\u2744\uFE0F", "frost", "shield_220", "gold", 3400, 60,
     {0.45, 0.85, 1.0}},
    {"volt", "Volt", "Epic", 950, 22, "chain_lightning", "\u26A1", "lightning", "energy_boost", "gold", 4200, 0,
     {1.0, 0.84, 0.18}},
    {"aurora", "Aurora", "Legendary", 1100, 23, "starfall", "\U0001F31F", "stars", "combo_amp", "gems", 320, 0,
     {0.95, 0.5, 0.92}},
    {"shadow", "Shadow", "Epic", 970, 22, "nightfall", "\U0001F5E1\uFE0F", "slash", "dodge_18", "gems", 180, 80,
     {0.62, 0.36, 0.9}},
    {"samurai", "Samurai", "Epic", 1020, 23, "blade_dance", "\u2694\uFE0F", "slash", "thorns_20", "gems", 220, 0,
     {0.82, 0.86, 0.96}},
    {"dragon", "Dragon", "Legendary", 1200, 25, "inferno_breath", "\U0001F409", "fire", "shield_260", "gems", 380,
     0, {0.96, 0.3, 0.32}},
    {"necromancer", "Necromancer", "Legendary", 1120, 21, "soul_harvest", "\U0001F480", "void", "lifesteal_22",
     "gems", 450, 100, {0.55, 0.28, 0.78}},
}};

constexpr std::string_view UNLOCKED_HEROES_KEY = "unlocked_heroes";

// The name in the language current right now; the record keeps it when the language changes later.
std::string _loc_name(const HeroRow& row, const TextLookup* text) {
  // For ray the key is "hero_name_ray". has_key is asked first so that a missing text falls back
  // to the built-in name.
  const std::string key = "hero_name_" + std::string(row.id);
  if (text != nullptr && text->has_key(key)) return text->t(key);
  return std::string(row.fallback_name);
}

// Copies the row's views into strings the record owns, so a caller can change its record without
// touching the roster.
HeroData _build(const HeroRow& row, const TextLookup* text) {
  HeroData hero;
  hero.id = std::string(row.id);
  hero.display_name = _loc_name(row, text);
  hero.rarity = std::string(row.rarity);
  hero.max_hp = row.max_hp;
  hero.base_damage = row.base_damage;
  // The same for every hero, which is why the row has no column for it.
  hero.energy_required = 100;
  hero.ability_id = std::string(row.ability_id);
  hero.ability_i18n_key = "ab_" + hero.ability_id;
  hero.ability_color = row.theme_color;
  hero.ability_icon = std::string(row.ability_icon);
  hero.fx_style = std::string(row.fx_style);
  hero.pvp_passive_id = std::string(row.pvp_passive_id);
  // Built from the hero id, not from the passive id: ray gives "pvp_ray", although the passive is
  // "crit_20".
  hero.pvp_passive_key = "pvp_" + hero.id;
  hero.unlock_currency = std::string(row.unlock_currency);
  hero.unlock_price = row.unlock_price;
  hero.unlock_hint_stage = row.unlock_hint_stage;
  hero.theme_color = row.theme_color;
  return hero;
}

// An exact, case-sensitive scan. The pointer leads into the constant table, so it never dangles;
// null means no such hero.
const HeroRow* _find(std::string_view hero_id) {
  const auto it =
      std::find_if(ROSTER.begin(), ROSTER.end(), [&](const HeroRow& row) { return row.id == hero_id; });
  return it == ROSTER.end() ? nullptr : &*it;
}

}  // namespace

std::vector<HeroData> HeroDatabase::all(const TextLookup* text) {
  std::vector<HeroData> heroes;
  heroes.reserve(ROSTER.size());
  for (const HeroRow& row : ROSTER) heroes.push_back(_build(row, text));
  return heroes;
}

HeroData HeroDatabase::get_by_id(std::string_view hero_id, const TextLookup* text) {
  const HeroRow* row = _find(hero_id);
  // The fallback lookup is dereferenced without a check, so the roster must keep a row whose id is
  // DEFAULT_HERO_ID. A caller that has to tell an unknown id from ray asks has_hero first.
  return _build(row != nullptr ? *row : *_find(DEFAULT_HERO_ID), text);
}

bool HeroDatabase::has_hero(std::string_view hero_id) { return _find(hero_id) != nullptr; }

std::string_view HeroDatabase::hero_unlocked_by_stage(std::int64_t stage) {
  // Zero marks a hero that no stage unlocks. Without this guard, stage 0 would match the first
  // such row and answer "ray".
  if (stage < 1) return {};
  const auto it = std::find_if(ROSTER.begin(), ROSTER.end(),
                               [&](const HeroRow& row) { return row.unlock_hint_stage == stage; });
  return it == ROSTER.end() ? std::string_view{} : it->id;
}

bool HeroDatabase::is_unlocked(std::string_view hero_id, const nlohmann::json& unlocked_heroes) {
  // Only a value that is no list falls back to the default hero. An empty list is taken at its
  // word: nobody is unlocked, not even ray.
  if (!unlocked_heroes.is_array()) return hero_id == DEFAULT_HERO_ID;
  return std::any_of(unlocked_heroes.begin(), unlocked_heroes.end(), [&](const nlohmann::json& entry) {
    // get_ptr answers null for an entry that is not a text, where get would throw, so one damaged
    // entry does not spoil the rest of the list.
    const std::string* id = entry.get_ptr<const std::string*>();
    return id != nullptr && *id == hero_id;
  });
}

bool HeroDatabase::is_unlocked(std::string_view hero_id, const SaveManager& save) {
  return is_unlocked(hero_id, save.get_value(UNLOCKED_HEROES_KEY));
}

std::vector<HeroData> HeroDatabase::locked_heroes(const SaveManager& save, const std::vector<std::string>& rarities,
                                                  const TextLookup* text) {
  // The list is read from the save once here and then serves every row of the roster.
  return locked_heroes(save.get_value(UNLOCKED_HEROES_KEY), rarities, text);
}

std::vector<HeroData> HeroDatabase::locked_heroes(const nlohmann::json& unlocked_heroes,
                                                  const std::vector<std::string>& rarities,
                                                  const TextLookup* text) {
  std::vector<HeroData> locked;
  // Walking the roster rather than the saved list gives roster order and ignores saved ids that no
  // hero has.
  for (const HeroRow& row : ROSTER) {
    if (is_unlocked(row.id, unlocked_heroes)) continue;
    // An empty filter lets every rarity through. With {"Legendary"} and no saved list, the result
    // is aurora, dragon and necromancer.
    if (!rarities.empty() && std::find(rarities.begin(), rarities.end(), row.rarity) == rarities.end()) continue;
    locked.push_back(_build(row, text));
  }
  return locked;
}

}  // namespace vx
