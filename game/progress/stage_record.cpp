// The record of one campaign stage: its JSON form.
#include "game/progress/stage_record.h"

#include <nlohmann/json.hpp>

namespace vx {

// Writes stage and chapter records as JSON. A stage turns its kind into a text through
// stage_kind_name, its gem goals and portal pairs into two-item lists, and nests the chapter's own
// object under "chapter".
std::string_view stage_kind_name(StageKind kind) {
  switch (kind) {
    case StageKind::BOSS: return "boss";
    case StageKind::TIMED: return "timed";
    // Leaves the switch for the shared return, so a value outside the three kinds also reads
    // "puzzle". With no default case, compilers can warn when a new kind is not handled.
    case StageKind::PUZZLE: break;
  }
  return "puzzle";
}

nlohmann::json ChapterRow::to_json() const {
  return nlohmann::json{
      {"index", index},
      {"start", start},
      {"end", end},
      {"arena_id", arena_id},
      {"name_key", name_key},
      {"road_col", road_col.to_json()},
      {"bg_col", bg_col.to_json()},
  };
}

nlohmann::json StageRecord::to_json() const {
  // Starts as an empty list, so a stage without goals writes [] and not null.
  nlohmann::json goals = nlohmann::json::array();
  // Position carries the meaning: colour first, then count, so colour 2 with count 15 becomes [2,
  // 15].
  for (const GemGoal& goal : gem_goals) goals.push_back(nlohmann::json::array({goal.color, goal.count}));
  nlohmann::json portals = nlohmann::json::array();
  for (const PortalPair& pair : portal_pairs) portals.push_back(nlohmann::json::array({pair.a, pair.b}));
  return nlohmann::json{
      {"stage", stage},
      {"kind", stage_kind_name(kind)},
      {"is_boss", is_boss()},
      {"is_timed", is_timed()},
      {"moves_limit", moves_limit},
      {"time_limit", time_limit},
      {"gem_goals", goals},
      {"clear_obstacles", clear_obstacles},
      {"ice_count", ice_count},
      {"crate_count", crate_count},
      {"stone_count", stone_count},
      {"slime_count", slime_count},
      {"treasure_count", treasure_count},
      {"portal_pairs", portals},
      {"boss_hp", boss_hp},
      {"boss_tier", boss_tier},
      {"boss_power", boss_power},
      {"enemy_name", enemy_name},
      {"enemy_color", enemy_color.to_json()},
      {"star_scores", star_scores},
      {"gold", gold},
      {"gems", gems},
      {"xp", xp},
      {"chest", chest},
      {"unlock_hero", unlock_hero},
      {"arena_id", arena_id},
      {"chapter", chapter.to_json()},
  };
}

}  // namespace vx
