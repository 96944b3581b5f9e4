// Parsing of the game program's command line.
#include "engine/backend/headless/run_options.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace eng {
namespace {

std::optional<double> parse_seconds(const std::string& s) {
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  if (errno != 0 || end == s.c_str() || *end != '\0' || !std::isfinite(v) || v < 0.0) return std::nullopt;
  return v;
}

std::vector<std::string> split_commas(const std::string& s) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : s) {
    if (c == ',') {
      if (!cur.empty()) out.push_back(cur);
      cur.clear();
    } else if (c != ' ') {
      cur.push_back(c);
    }
  }
  if (!cur.empty()) out.push_back(cur);
  return out;
}

}  // namespace

RunOptionsResult parse_run_options(const std::vector<std::string>& args) {
  RunOptionsResult r;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&]() -> const std::string* {
      if (i + 1 >= args.size()) {
        r.error = a + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--help" || a == "-h") {
      r.options.show_help = true;
    } else if (a == "--headless") {
      r.options.headless = true;
    } else if (a == "--data-dir") {
      const auto* v = value();
      if (!v) return r;
      r.options.data_dir = *v;
    } else if (a == "--features") {
      const auto* v = value();
      if (!v) return r;
      r.options.features = split_commas(*v);
    } else if (a == "--run-for") {
      const auto* v = value();
      if (!v) return r;
      const auto s = parse_seconds(*v);
      if (!s) {
        r.error = "--run-for takes a number of seconds";
        return r;
      }
      r.options.run_for = *s;
    } else if (a == "--screenshot") {
      const auto* v = value();
      if (!v) return r;
      const auto colon = v->find(':');
      const auto s = colon == std::string::npos ? std::nullopt : parse_seconds(v->substr(0, colon));
      if (!s || colon + 1 >= v->size()) {
        r.error = "--screenshot takes SECONDS:FILE.png";
        return r;
      }
      r.options.screenshots.push_back({*s, v->substr(colon + 1)});
    } else if (a == "--script") {
      const auto* v = value();
      if (!v) return r;
      r.options.script_path = *v;
    } else {
      r.error = "unknown option '" + a + "' (try --help)";
      return r;
    }
  }
  return r;
}

const char* run_options_help() {
  return "usage: vornix [options]\n"
         "  --data-dir DIR            per-user data folder (default: VORNIX_DATA_DIR or ~/.local/share/vornix)\n"
         "  --features a,b            build feature tags replacing the compiled-in ones\n"
         "  --headless                no window; the clock steps one fixed frame at a time\n"
         "  --run-for SECONDS         quit after this much game time\n"
         "  --screenshot SECONDS:FILE write a PNG screenshot at that game time (repeatable)\n"
         "  --script FILE             play a script of inputs: wait S, tap X Y, swipe X1 Y1 X2 Y2,\n"
         "                            press NodeName, back, shot FILE.png\n";
}

}  // namespace eng
