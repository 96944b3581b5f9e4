// Parsing battle_sim's options.
#include "tools/battle_sim/sim_options.h"

#include "game/progress/hero_database.h"

#include <cerrno>
#include <cstdlib>

namespace vx::sim {

// Turns battle_sim's arguments into a SimOptions or the first reason to refuse them. parse_options
// walks the list once: a flag sets its bool, while an option with a value takes the next argument
// and checks it, mostly through a small parser that answers nothing for bad text. Rules that tie
// two options together wait until after the loop, so they hold whatever the order of the
// arguments. The help is plain text: its ranges and defaults repeat those of parse_options and
// SimOptions and must be changed along with them.
const char* const HELP_TEXT = R"(usage: battle_sim [options]

Plays seeded battles on the instant clock with the computer player on both sides: the foe is the
battle's own computer player, the player's side a second one, which fires its hero's ability as soon
as the energy is full and, when it sees no candidate (a lone rocket or bomb is the board's only move),
swaps the first pair the board would take. Time passes for the battle (fever) only in 2 s of frames
before each of the player side's turns, the same on both clocks. Prints one summary, and with --trace
one line per game.

  --mode arena|tournament   the battle mode (default arena)
  --round N                 tournament round 1..3 (default 1); it sets the foe, its skill and the tier
  --player-ai SKILL         skill of the player's side: easy, normal or hard (default hard)
  --foe-ai SKILL            skill of the foe, the arena's difficulty (default normal)
  --tier N                  arena tier 0..4 (default 0)
  --streak N                arena win streak, which raises a hard foe's level (default 0)
  --hero ID                 the player's hero (default ray)
  --hero-level N            its level 1..10 (default 1)
  --foe-hero ID             the foe's hero (default: the battle's random pick)
  --foe-level N             the foe's level 1..100 in place of the mode's (arena: its hit points and
                            damage factor follow the level; tournament: the level alone)
  --equal                   equal strength: the foe is the player's hero at the player's level with the
                            same hit points, both damage factors 1, no passives, no difficulty factor on
                            the foe's ultimate, tier 0
  --swap-sides              odd-numbered games exchange the two skills' sides; the summary then counts
                            wins of the --player-ai skill on whichever side it played
  --seed N                  the first game's seed, an exact integer of up to 64 bits (default 1); game i
                            plays seed + i
  --games N                 number of games, 1..1000000 (default 100)
  --clock instant|manual    the instant clock, or the manual clock advanced frame by frame (default
                            instant); the same seed gives the same games on both
  --trace                   one line per game: index, seed, winner, turns and trace hash
  --help                    this text

Summary lines (key: values):
  games: N
  unfinished: N                        only when some battle had not ended after 2000 moves
  first_skill_wins: RATE [LOW, HIGH]   share of games won by the --player-ai skill, 95 % interval
  player_side_wins: RATE [LOW, HIGH]   share of games won by the player's side
  mean_turns: X                        moves of both sides per game
  mean_ultimates: PLAYER FOE           abilities of the player's side and ultimates of the foe per game
  mean_fever: X                        fever activations per game
  trace_hash: H                        the hash of all games' trace hashes, in order
Trace lines:
  game I seed S winner player|foe|none turns T hash H

Exit status: 0 after the summary; 2 for an unknown option or a bad value.
)";

namespace {

// Reads a decimal integer within lo..hi, both ends included, or answers nothing. strtoll stops at
// the first character it cannot use, so the number counts only if that is the terminator: "2.5"
// stops at the point and is refused.
std::optional<std::int64_t> parse_int(std::string_view text, std::int64_t lo, std::int64_t hi) {
  // Without this check an empty text would pass as 0, since strtoll would stop right on the
  // terminator.
  if (text.empty()) return std::nullopt;
  const std::string s(text);
  // strtoll sets errno on overflow but does not clear it on success, so an error left from earlier
  // would refuse a good number.
  errno = 0;
  char* end = nullptr;
  const long long v = std::strtoll(s.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < lo || v > hi) return std::nullopt;
  return v;
}

// Covers both the signed and the unsigned 64-bit range, which no single lo..hi of parse_int could
// hold.
std::optional<std::uint64_t> parse_seed(std::string_view text) {
  if (text.empty()) return std::nullopt;
  const std::string s(text);
  errno = 0;
  char* end = nullptr;
  // strtoull takes a minus sign too, but wraps numbers below the signed minimum instead of
  // reporting them. strtoll refuses those, and the cast then gives two's complement: -1 becomes
  // 2^64 - 1.
  if (s[0] == '-') {
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return std::nullopt;
    return static_cast<std::uint64_t>(v);
  }
  const unsigned long long v = std::strtoull(s.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return std::nullopt;
  return static_cast<std::uint64_t>(v);
}

std::optional<Difficulty> parse_skill(std::string_view text) {
  if (text == "easy") return Difficulty::EASY;
  if (text == "normal") return Difficulty::NORMAL;
  if (text == "hard") return Difficulty::HARD;
  return std::nullopt;
}

}  // namespace

std::string_view difficulty_name(Difficulty d) {
  switch (d) {
    case Difficulty::EASY:
      return "easy";
    case Difficulty::NORMAL:
      return "normal";
    case Difficulty::HARD:
      return "hard";
  }
  // Reached only by a value outside the enumerators. As the switch has no default, compilers can
  // warn when a new Difficulty lacks a case.
  return "unknown";
}

// When an option is repeated the last value wins. --help does not end the walk, so a bad argument
// after it is still refused.
std::variant<SimOptions, OptionError> parse_options(const std::vector<std::string_view>& args) {
  SimOptions o;
  // Tells an explicit --tier 0 from the default 0, which o.tier alone cannot.
  bool tier_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view name = args[i];
    if (name == "--help") {
      o.help = true;
      continue;
    }
    if (name == "--equal") {
      o.equal = true;
      continue;
    }
    if (name == "--swap-sides") {
      o.swap_sides = true;
      continue;
    }
    if (name == "--trace") {
      o.trace = true;
      continue;
    }
    // Each name listed here needs its own branch below: one without would fall into the last else
    // and be read as --hero-level.
    const bool takes_value = name == "--mode" || name == "--round" || name == "--player-ai" || name == "--foe-ai" ||
                             name == "--tier" || name == "--streak" || name == "--hero" || name == "--hero-level" ||
                             name == "--foe-hero" || name == "--foe-level" || name == "--seed" || name == "--games" ||
                             name == "--clock";
    if (!takes_value) return OptionError{"unknown option " + std::string(name)};
    if (i + 1 >= args.size()) return OptionError{std::string(name) + " needs a value"};
    // The next argument is taken whatever it looks like, so "--seed -1" works and "--mode --trace"
    // is a bad value for --mode, not a missing one.
    const std::string_view value = args[++i];
    const auto bad = [&] { return OptionError{"bad value for " + std::string(name) + ": " + std::string(value)}; };
    if (name == "--mode") {
      if (value == "arena") o.mode = SimMode::ARENA;
      else if (value == "tournament") o.mode = SimMode::TOURNAMENT;
      else return bad();
    } else if (name == "--clock") {
      if (value == "instant") o.clock = SimClock::INSTANT;
      else if (value == "manual") o.clock = SimClock::MANUAL;
      else return bad();
    } else if (name == "--player-ai" || name == "--foe-ai") {
      const auto d = parse_skill(value);
      if (!d) return bad();
      (name == "--player-ai" ? o.player_ai : o.foe_ai) = *d;
    } else if (name == "--hero" || name == "--foe-hero") {
      // Both hero ids are checked here, so an unknown one is refused before any battle starts.
      if (!HeroDatabase::has_hero(value)) return bad();
      if (name == "--hero") o.hero = std::string(value);
      else o.foe_hero = std::string(value);
    } else if (name == "--seed") {
      const auto s = parse_seed(value);
      if (!s) return bad();
      o.seed = *s;
    } else {
      struct Range {
        std::int64_t lo, hi;
      };
      // Every upper bound fits an int, which the casts below rely on; only the streak is kept in
      // 64 bits.
      const Range r = name == "--round"        ? Range{1, 3}
                      : name == "--tier"       ? Range{0, 4}
                      : name == "--streak"     ? Range{0, 1000000}
                      : name == "--games"      ? Range{1, 1000000}
                      : name == "--foe-level"  ? Range{1, 100}
                                               : Range{1, 10};  // --hero-level
      const auto v = parse_int(value, r.lo, r.hi);
      if (!v) return bad();
      if (name == "--round") o.round = static_cast<int>(*v);
      else if (name == "--tier") {
        o.tier = static_cast<int>(*v);
        tier_given = true;
      }
      else if (name == "--streak") o.streak = *v;
      else if (name == "--games") o.games = static_cast<int>(*v);
      else if (name == "--foe-level") o.foe_level = static_cast<int>(*v);
      else o.hero_level = static_cast<int>(*v);
    }
  }
  // Compares the tier's value, not whether it was given, so --equal with --tier 0 passes. This
  // check comes first, so its message wins if the tournament rule is broken too.
  if (o.equal && (o.tier != 0 || o.foe_hero || o.foe_level))
    return OptionError{"--equal plays the player's hero and level at tier 0: leave out --tier, --foe-hero and --foe-level"};
  // Here even --tier 0 is refused, because the round decides the tier.
  if (o.mode == SimMode::TOURNAMENT && tier_given) return OptionError{"a tournament round sets its own tier: leave out --tier"};
  return o;
}

}  // namespace vx::sim
