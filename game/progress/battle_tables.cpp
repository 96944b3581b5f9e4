// The arena and league tables.
#include "game/progress/battle_tables.h"

#include <nlohmann/json.hpp>

namespace vx {

// Every arena shows the same picture; the tint tells them apart.
const std::array<ArenaRow, 5> BattleTables::ARENAS = {{
    {"crystal_valley", "arena_crystal_valley", 0, 0, ARENA_BACKGROUND, {0.75, 0.88, 1.0}, {0.35, 0.78, 1.0}},
    {"fire_lands", "arena_fire_lands", 100, 1, ARENA_BACKGROUND, {1.0, 0.68, 0.52}, {1.0, 0.45, 0.18}},
    {"frozen_kingdom", "arena_frozen_kingdom", 250, 2, ARENA_BACKGROUND, {0.68, 0.86, 1.0}, {0.45, 0.85, 1.0}},
    {"shadow_forest", "arena_shadow_forest", 500, 3, ARENA_BACKGROUND, {0.65, 0.55, 0.92}, {0.7, 0.45, 1.0}},
    {"dragon_mountain", "arena_dragon_mountain", 900, 4, ARENA_BACKGROUND, {1.0, 0.55, 0.55}, {1.0, 0.32, 0.32}},
}};

// The rows must stay in ascending order of minimum: league_for keeps the last row reached and
// next_league_for stops at the first one above.
const std::array<LeagueRow, 4> BattleTables::LEAGUES = {{
    {"bronze", "league_bronze", "🥉", 0, {0.8, 0.52, 0.28}, 120, 5, "common"},
    {"silver", "league_silver", "🥈", 250, {0.76, 0.84, 0.92}, 220, 10, "rare"},
    {"gold", "league_gold", "🥇", 600, {1.0, 0.8, 0.24}, 340, 18, "epic"},
    {"legend", "league_legend", "👑", 1000, {0.85, 0.45, 1.0}, 500, 30, "legendary"},
}};

// The index is always within the table, so an unknown id answers the first arena.
const ArenaRow& BattleTables::get_arena(std::string_view id) { return ARENAS[static_cast<std::size_t>(arena_index(id))]; }

int BattleTables::arena_index(std::string_view id) {
  for (std::size_t i = 0; i < ARENAS.size(); ++i)
    if (ARENAS[i].id == id) return static_cast<int>(i);
  // This is also the index of "crystal_valley", so the result alone does not tell an unknown id
  // from that one.
  return 0;
}

const LeagueRow& BattleTables::league_for(std::int64_t trophies) {
  // Starting at the first row gives even a negative count a league. The minimum is inclusive: 599
  // is silver, 600 is gold.
  const LeagueRow* found = &LEAGUES.front();
  for (const LeagueRow& row : LEAGUES)
    if (row.min_trophies <= trophies) found = &row;
  return *found;
}

const LeagueRow* BattleTables::next_league_for(std::int64_t trophies) {
  // The comparison is strict, so 600 trophies answer legend, not gold; from 1000 on nothing is
  // above and the result is null.
  for (const LeagueRow& row : LEAGUES)
    if (row.min_trophies > trophies) return &row;
  return nullptr;
}

nlohmann::json BattleResult::to_json() const {
  nlohmann::json out = {{"mode", mode},   {"won", won},         {"stars", stars},
                        {"gold", gold},   {"gems", gems},       {"xp", xp},
                        {"trophies", trophies}, {"chest", chest}, {"unlocked_hero", unlocked_hero}};
  // Outside its mode a key is absent rather than zero, so a reader must test for it; an
  // unrecognized mode gets just the shared keys.
  if (mode == "campaign") out["stage"] = stage;
  if (mode == "tournament") {
    out["tournament_round"] = tournament_round;
    out["tournament_next_round"] = tournament_next_round;
    out["tournament_champion"] = tournament_champion;
    out["next_hp_pct"] = next_hp_pct;
  }
  return out;
}

}  // namespace vx
