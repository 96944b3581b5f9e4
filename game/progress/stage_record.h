// The record of one campaign stage and the chapter row it belongs to.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/core/portal_pair.h"
#include "game/progress/catalog_color.h"

namespace vx {

enum class StageKind { PUZZLE, TIMED, BOSS };

// "puzzle", "timed" or "boss".
std::string_view stage_kind_name(StageKind kind);

// One of the five chapters of twenty stages; the last one also holds every stage past 100.
struct ChapterRow {
  int index = 0;  // 0..4
  int start = 1;  // first stage
  int end = 20;   // last stage
  std::string_view arena_id;
  std::string_view name_key;  // "chap_1" .. "chap_5"
  CatalogColor road_col;      // the map's road
  CatalogColor bg_col;        // the chapter's band on the map

  bool operator==(const ChapterRow&) const = default;

  // Exactly "index", "start", "end", "arena_id", "name_key", "road_col", "bg_col".
  nlohmann::json to_json() const;
};

// Gems of one colour to collect. Colours are the gem order (0 RUBY .. 5 TOPAZ).
struct GemGoal {
  int color = 0;
  std::int64_t count = 0;

  bool operator==(const GemGoal&) const = default;
};

// A new value for every call; the caller may change its copy freely. Counts that grow with the stage
// number are 64-bit and saturate instead of wrapping for absurd stage numbers.
struct StageRecord {
  std::int64_t stage = 1;
  StageKind kind = StageKind::PUZZLE;
  std::int64_t moves_limit = 22;  // a timed stage carries 22 too; time alone ends it
  double time_limit = 0.0;        // seconds; 0 for puzzle and boss stages
  std::vector<GemGoal> gem_goals;  // in the order the screens list them; empty on boss stages
  bool clear_obstacles = false;
  std::int64_t ice_count = 0;
  std::int64_t crate_count = 0;
  std::int64_t stone_count = 0;
  std::int64_t slime_count = 0;
  std::int64_t treasure_count = 0;  // a stage with treasures is won only once all are collected
  std::vector<PortalPair> portal_pairs;
  std::int64_t boss_hp = 0;
  std::int64_t boss_tier = 1;   // chapter index + 1
  std::int64_t boss_power = 0;  // stage / 5
  std::string enemy_name;       // the boss title in the language of the call; "" for other kinds
  CatalogColor enemy_color{0.85, 0.35, 0.4};
  std::array<std::int64_t, 3> star_scores{};  // one, two and three stars
  std::int64_t gold = 0;
  std::int64_t gems = 0;
  std::int64_t xp = 0;
  std::string chest;        // chest type id of a boss stage; "" otherwise
  std::string unlock_hero;  // hero id that the first clear unlocks; "" for none
  std::string arena_id;
  ChapterRow chapter;

  bool operator==(const StageRecord&) const = default;

  bool is_boss() const { return kind == StageKind::BOSS; }
  bool is_timed() const { return kind == StageKind::TIMED; }

  // The record's keys: "stage", "kind" (its text), "is_boss", "is_timed", "moves_limit", "time_limit",
  // "gem_goals" (a list of [colour, count] pairs, which keeps their order), "clear_obstacles", the five
  // counts, "portal_pairs" (a list of [x, y]), "boss_hp", "boss_tier", "boss_power", "enemy_name",
  // "enemy_color", "star_scores", "gold", "gems", "xp", "chest", "unlock_hero", "arena_id" and
  // "chapter" (the chapter row).
  nlohmann::json to_json() const;
};

}  // namespace vx
