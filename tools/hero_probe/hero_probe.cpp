// Prints every hero record at level 1 and at the top level, one JSON object a line, with the grown hit
// points and damage figure of that level.
#include <cstdio>
#include <optional>

#include <nlohmann/json.hpp>

#include "game/progress/hero_database.h"
#include "tools/probe_support/probe_text.h"
#include "tools/probe_support/tool_args.h"

int main(int argc, char** argv) {
  constexpr const char* USAGE = "usage: hero_probe [--lang ru|en]\n";
  if (const auto stop = vx::tool::answer_help_and_unknown(argc, argv, "hero_probe", USAGE, {"--lang="}, {"--lang"}))
    return *stop;
  const std::optional<vx::probe::ProbeArgs> args = vx::probe::parse_probe_args(argc, argv);
  if (!args || !args->positional.empty()) {
    std::fputs(USAGE, stderr);
    return 2;
  }
  const vx::probe::ProbeText text(args->lang);
  for (const vx::HeroData& hero : vx::HeroDatabase::all(text.lookup())) {
    for (const int level : {vx::HeroData::MIN_LEVEL, vx::HeroData::MAX_LEVEL}) {
      nlohmann::json line = hero.to_json();
      line["level"] = level;
      line["effective_max_hp"] = hero.effective_max_hp(level);
      line["effective_base_damage"] = hero.effective_base_damage(level);
      vx::probe::print_json_line(line);
    }
  }
  return 0;
}
