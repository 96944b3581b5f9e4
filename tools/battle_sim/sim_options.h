// battle_sim's command line: what to play, how often and what to print. Parsing never exits: it
// answers the options or the reason they were refused, and the program exits 2 on a refusal.
#pragma once

#include "game/core/balance.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vx::sim {

enum class SimMode : std::uint8_t { ARENA, TOURNAMENT };
enum class SimClock : std::uint8_t { INSTANT, MANUAL };

struct SimOptions {
  SimMode mode = SimMode::ARENA;
  int round = 1;                               // tournament round 1..3
  Difficulty player_ai = Difficulty::HARD;     // the computer on the player's side
  Difficulty foe_ai = Difficulty::NORMAL;      // the foe (the arena's difficulty)
  int tier = 0;                                // arena tier 0..4
  std::int64_t streak = 0;                     // arena win streak
  std::string hero = "ray";
  int hero_level = 1;
  std::optional<std::string> foe_hero;         // nothing: the battle's own pick
  std::optional<int> foe_level;                // nothing: the mode's own level
  bool equal = false;                          // equal strength: see the help
  bool swap_sides = false;                     // odd games exchange the two skills' sides
  std::uint64_t seed = 1;
  int games = 100;
  SimClock clock = SimClock::INSTANT;
  bool trace = false;                          // one line per game
  bool help = false;
};

struct OptionError {
  std::string message;
};

// The options of argv[1..]; --help alone is enough to answer with help set.
[[nodiscard]] std::variant<SimOptions, OptionError> parse_options(const std::vector<std::string_view>& args);

[[nodiscard]] std::string_view difficulty_name(Difficulty d);

extern const char* const HELP_TEXT;

}  // namespace vx::sim
