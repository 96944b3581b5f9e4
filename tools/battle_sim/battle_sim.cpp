// battle_sim: seeded battles of the computer player against itself, and their figures. See HELP_TEXT
// (battle_sim --help) for the options and the output.
#include "tools/battle_sim/battle_trace.h"
#include "tools/battle_sim/sim_game.h"
#include "tools/battle_sim/sim_options.h"
#include "tools/battle_sim/sim_stats.h"

#include <cinttypes>
#include <cstdio>
#include <string_view>
#include <variant>
#include <vector>

namespace {

// Prints the rate followed by the low and high bounds of its interval, as shares of one rather
// than percentages.
void print_share(const char* name, const vx::sim::Share& s) {
  std::printf("%s: %.4f [%.4f, %.4f]\n", name, s.rate, s.low, s.high);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace vx::sim;
  std::vector<std::string_view> args(argv + 1, argv + argc);
  const auto parsed = parse_options(args);
  if (const auto* error = std::get_if<OptionError>(&parsed)) {
    std::fprintf(stderr, "battle_sim: %s (battle_sim --help for the options)\n", error->message.c_str());
    return 2;
  }
  const SimOptions& o = std::get<SimOptions>(parsed);
  if (o.help) {
    std::fputs(HELP_TEXT, stdout);
    return 0;
  }
  // One world serves the whole run; play_game writes the save's fields anew before each battle.
  SimWorld world;

  std::int64_t first_skill_wins = 0;
  std::int64_t player_side_wins = 0;
  std::int64_t unfinished = 0;
  RunningMean turns, abilities, ultimates, fevers;
  TraceHash all;
  for (int i = 0; i < o.games; ++i) {
    // With swap_sides, odd games trade the two skills: game 0 seats player_ai on the player's
    // side, game 1 seats foe_ai there.
    const bool swapped = o.swap_sides && i % 2 == 1;
    GameSpec spec;
    // Each game has its own seed, so with seed 100 game 3 plays on 103.
    spec.seed = o.seed + static_cast<std::uint64_t>(i);
    spec.player_ai = swapped ? o.foe_ai : o.player_ai;
    spec.foe_ai = swapped ? o.player_ai : o.foe_ai;
    const GameOutcome g = play_game(world, o, spec);
    if (!g.finished) ++unfinished;
    if (g.player_won) ++player_side_wins;
    // In a swapped game the first skill sits on the foe's side and wins when player_won is false.
    // An unfinished game also has player_won false, so without the finished test it would count as
    // a win there.
    if (g.finished && g.player_won != swapped) ++first_skill_wins;
    turns.add(g.turns);
    abilities.add(g.player_abilities);
    ultimates.add(g.foe_ultimates);
    fevers.add(g.fevers);
    // The order of the games matters to this hash, as each one's hash is folded into the running
    // value.
    all.mix(g.hash);
    if (o.trace)
      std::printf("game %d seed %" PRIu64 " winner %s turns %d hash %016" PRIx64 "\n", i, spec.seed,
                  !g.finished ? "none" : g.player_won ? "player" : "foe", g.turns, g.hash);
  }
  std::printf("games: %d\n", o.games);
  if (unfinished > 0) std::printf("unfinished: %" PRId64 "\n", unfinished);
  // Unfinished games stay in the divisor: 6 wins in 10 games with 2 unfinished give 0.6, not 0.75.
  print_share("first_skill_wins", wilson_share(first_skill_wins, o.games));
  print_share("player_side_wins", wilson_share(player_side_wins, o.games));
  std::printf("mean_turns: %.2f\n", turns.mean());
  std::printf("mean_ultimates: %.3f %.3f\n", abilities.mean(), ultimates.mean());
  std::printf("mean_fever: %.3f\n", fevers.mean());
  std::printf("trace_hash: %016" PRIx64 "\n", all.value());
  return 0;
}
