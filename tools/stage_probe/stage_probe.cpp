// Prints the campaign stage records from FIRST to LAST, one JSON object a line, for checking the
// campaign's tuning by eye or with a script.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "game/progress/campaign_catalog.h"
#include "tools/probe_support/probe_text.h"
#include "tools/probe_support/tool_args.h"

namespace {

// A whole 64-bit number and nothing else; empty for anything that is not, or does not fit.
std::optional<std::int64_t> _parse_stage(const std::string& text) {
  if (text.empty()) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  const long long value = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || end == nullptr || *end != '\0') return std::nullopt;
  return static_cast<std::int64_t>(value);
}

constexpr const char* USAGE = "usage: stage_probe FIRST LAST [--lang ru|en]\n";

int _usage() {
  std::fputs(USAGE, stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (const auto stop = vx::tool::answer_help_and_unknown(argc, argv, "stage_probe", USAGE, {"--lang="}, {"--lang"}))
    return *stop;
  const std::optional<vx::probe::ProbeArgs> args = vx::probe::parse_probe_args(argc, argv);
  if (!args || args->positional.size() != 2) return _usage();
  const std::optional<std::int64_t> first = _parse_stage(args->positional[0]);
  const std::optional<std::int64_t> last = _parse_stage(args->positional[1]);
  if (!first || !last) return _usage();

  const vx::probe::ProbeText text(args->lang);
  // Counted so that a LAST at the very top of the 64-bit range still ends the loop.
  for (std::int64_t n = *first; n <= *last; ++n) {
    vx::probe::print_json_line(vx::CampaignCatalog::get_stage(n, text.lookup()).to_json());
    if (n == *last) break;
  }
  return 0;
}
