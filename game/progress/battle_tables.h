// The arenas and leagues, and the records that battles, league prizes and the star chest answer.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/progress/catalog_color.h"

namespace vx {

// One arena; its index in ARENAS is the arena tier of the battles fought there.
struct ArenaRow {
  std::string_view id;
  std::string_view i18n_key;
  int trophies = 0;     // trophies needed
  int req_chapter = 0;  // completed campaign chapters needed
  std::string_view bg_path;
  CatalogColor tint;    // over the battle's background image
  CatalogColor accent;  // the arena screen's card

  bool operator==(const ArenaRow&) const = default;
};

struct LeagueRow {
  std::string_view id;
  std::string_view name_key;
  std::string_view icon;
  int min_trophies = 0;
  CatalogColor color;
  int gold = 0;  // the weekly prize
  int gems = 0;
  std::string_view chest;

  bool operator==(const LeagueRow&) const = default;
};

class BattleTables {
 public:
  static constexpr std::string_view ARENA_BACKGROUND = "assets/backgrounds/crystal_valley.jpg";
  static const std::array<ArenaRow, 5> ARENAS;
  static const std::array<LeagueRow, 4> LEAGUES;  // ascending by min_trophies

  BattleTables() = delete;

  // The row of that id; the first row when none has it.
  static const ArenaRow& get_arena(std::string_view id);
  // The index of that id in ARENAS; 0 when none has it.
  static int arena_index(std::string_view id);
  // The last league whose minimum the trophies reach (bronze at least); the first above them, or null.
  static const LeagueRow& league_for(std::int64_t trophies);
  static const LeagueRow* next_league_for(std::int64_t trophies);
};

// What a finished battle granted (already added when the record is answered).
struct BattleResult {
  std::string mode;
  bool won = false;
  int stars = 0;             // campaign: 1..3 on a win; 0 otherwise
  std::int64_t gold = 0;
  std::int64_t gems = 0;
  std::int64_t xp = 0;       // to the player and to the current hero alike
  std::int64_t trophies = 0; // the signed change asked for; the balance itself stops at 0
  std::string chest;         // chest type granted, or ""
  std::string unlocked_hero; // display name of a hero that the stage unlocked, or ""
  std::int64_t stage = 0;    // campaign only
  int tournament_round = 0;       // tournament only: 1..3
  int tournament_next_round = 0;  // tournament only: 0 when none follows
  bool tournament_champion = false;
  int next_hp_pct = 100;          // tournament only: hit points carried into the next round

  bool operator==(const BattleResult&) const = default;

  // The keys of every mode, plus "stage" in the campaign and the four tournament keys in a tournament.
  nlohmann::json to_json() const;
};

struct LeaguePrize {
  LeagueRow league;
  int gold = 0;
  int gems = 0;
  std::string chest;

  bool operator==(const LeaguePrize&) const = default;
};

struct StarChestProgress {
  std::int64_t current = 0;
  std::int64_t needed = 0;
  bool ready = false;

  bool operator==(const StarChestProgress&) const = default;
};

struct StarChestPrize {
  int gold = 0;
  int gems = 0;
  std::string chest;

  bool operator==(const StarChestPrize&) const = default;
};

}  // namespace vx
