// The command-line manners every tool keeps: --help (or -h) prints the usage on standard output and
// exits 0; an option the tool does not know prints one line on standard error and exits 2; in either
// case before anything is written. Negative numbers ("-5") are arguments, not options.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <optional>
#include <string_view>

namespace vx::tool {

inline bool is_option(std::string_view arg) {
  return arg.size() >= 2 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9') && arg[1] != '.';
}

// The exit code when the tool must stop here (0 after the usage, 2 after an unknown option), nothing
// when it may go on. `known` lists the tool's options; one ending in '=' also takes "--name=value".
// An option that takes a value must name it in `with_value`, so that the value is not read as an option.
inline std::optional<int> answer_help_and_unknown(int argc, char** argv, const char* name, const char* usage,
                                                  std::initializer_list<std::string_view> known,
                                                  std::initializer_list<std::string_view> with_value = {}) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(usage, stdout);
      return 0;
    }
  }
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (!is_option(arg)) continue;
    bool found = false;
    for (const std::string_view k : known)
      found = found || arg == k || (k.back() == '=' && arg.substr(0, k.size()) == k);
    for (const std::string_view k : with_value)
      if (arg == k) {
        found = true;
        ++i;
      }
    if (!found) {
      std::fprintf(stderr, "%s: unknown option '%s' (see --help)\n", name, argv[i]);
      return 2;
    }
  }
  return std::nullopt;
}

}  // namespace vx::tool
