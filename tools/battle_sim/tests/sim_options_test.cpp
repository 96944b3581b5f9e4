// battle_sim's options: what a command line sets, and every refusal with its reason.
#include "tools/battle_sim/sim_options.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vx::sim {
namespace {

// Checks parse_options from outside: one long command line that sets nearly everything, a few
// short ones, and a table of refusals. This wrapper lets the tests pass a braced list of literals,
// whose string_views stay valid because literals outlive the call. The refusals compare the whole
// message, so rewording one in the parser means changing it here too.
std::variant<SimOptions, OptionError> parse(std::vector<std::string_view> args) { return parse_options(args); }

TEST(SimOptions, a_full_command_line) {
  const auto r = parse({"--mode", "tournament", "--round", "3", "--player-ai", "easy", "--foe-ai", "hard", "--streak",
                        "7", "--hero", "samurai", "--hero-level", "10", "--foe-hero", "luna", "--foe-level", "12",
                        "--swap-sides", "--seed", "-1", "--games", "2000", "--clock", "manual", "--trace"});
  // The message after << is evaluated only when the check fails; on a success,
  // std::get<OptionError> would throw.
  ASSERT_TRUE(std::holds_alternative<SimOptions>(r)) << std::get<OptionError>(r).message;
  const SimOptions& o = std::get<SimOptions>(r);
  EXPECT_EQ(o.mode, SimMode::TOURNAMENT);
  EXPECT_EQ(o.round, 3);
  EXPECT_EQ(o.player_ai, Difficulty::EASY);
  EXPECT_EQ(o.foe_ai, Difficulty::HARD);
  EXPECT_EQ(o.streak, 7);
  EXPECT_EQ(o.hero, "samurai");
  EXPECT_EQ(o.hero_level, 10);
  // Comparing an optional with a plain value also fails when it is empty, so these two lines prove
  // that the option was stored at all.
  EXPECT_EQ(o.foe_hero, "luna");
  EXPECT_EQ(o.foe_level, 12);
  EXPECT_TRUE(o.swap_sides);
  EXPECT_EQ(o.seed, 0xffffffffffffffffULL) << "negative seeds in two's complement";
  EXPECT_EQ(o.games, 2000);
  EXPECT_EQ(o.clock, SimClock::MANUAL);
  EXPECT_TRUE(o.trace);
  EXPECT_FALSE(o.equal);

  const auto defaults = parse({});
  ASSERT_TRUE(std::holds_alternative<SimOptions>(defaults));
  EXPECT_EQ(std::get<SimOptions>(defaults).games, 100);
  EXPECT_TRUE(std::get<SimOptions>(parse({"--help"})).help);
  // 18446744073709551615 is 2^64 - 1, the largest seed; one more is refused in the table below.
  // std::get throws if the line was refused, which fails the test as well.
  EXPECT_TRUE(std::get<SimOptions>(parse({"--equal", "--seed", "18446744073709551615"})).equal);
}

TEST(SimOptions, refusals_say_what_was_wrong) {
  struct Case {
    const char* name;
    std::vector<std::string_view> args;
    std::string message;
  };
  // Some rows mark an edge: 5 and 101 lie one past their ranges, and --equal comes last in one row
  // to show that the order does not matter. In that row volt must be a known hero, or the refusal
  // would be about --foe-hero instead. The last row gives tier 0, equal to the default, and is
  // refused for being given at all.
  const Case cases[] = {
      {"unknown_option", {"--fast"}, "unknown option --fast"},
      {"a_bare_word", {"arena"}, "unknown option arena"},
      {"missing_value", {"--games"}, "--games needs a value"},
      {"unknown_mode", {"--mode", "campaign"}, "bad value for --mode: campaign"},
      {"unknown_skill", {"--foe-ai", "expert"}, "bad value for --foe-ai: expert"},
      {"unknown_hero", {"--hero", "zed"}, "bad value for --hero: zed"},
      {"tier_out_of_range", {"--tier", "5"}, "bad value for --tier: 5"},
      {"no_games", {"--games", "0"}, "bad value for --games: 0"},
      {"fractional_level", {"--hero-level", "2.5"}, "bad value for --hero-level: 2.5"},
      {"fractional_seed", {"--seed", "1.5"}, "bad value for --seed: 1.5"},
      {"seed_too_large", {"--seed", "18446744073709551616"}, "bad value for --seed: 18446744073709551616"},
      {"unknown_clock", {"--clock", "engine"}, "bad value for --clock: engine"},
      {"equal_with_a_tier", {"--equal", "--tier", "2"},
       "--equal plays the player's hero and level at tier 0: leave out --tier, --foe-hero and --foe-level"},
      {"equal_with_a_foe_hero", {"--foe-hero", "volt", "--equal"},
       "--equal plays the player's hero and level at tier 0: leave out --tier, --foe-hero and --foe-level"},
      {"equal_with_a_foe_level", {"--equal", "--foe-level", "3"},
       "--equal plays the player's hero and level at tier 0: leave out --tier, --foe-hero and --foe-level"},
      {"foe_level_out_of_range", {"--foe-level", "101"}, "bad value for --foe-level: 101"},
      {"tournament_with_a_tier", {"--mode", "tournament", "--tier", "0"},
       "a tournament round sets its own tier: leave out --tier"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = parse(c.args);
    // ASSERT leaves the whole test at the first row that parses, so the rows after it are not run;
    // a wrong message below only records a failure and goes on.
    ASSERT_TRUE(std::holds_alternative<OptionError>(r));
    EXPECT_EQ(std::get<OptionError>(r).message, c.message);
  }
}

}  // namespace
}  // namespace vx::sim
