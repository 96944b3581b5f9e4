// Shared by the catalogue probes: the game's own string tables in the language named on the command line.
#pragma once

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/core/i18n.h"
#include "game/core/settings_access.h"
#include "game/progress/text_lookup.h"

namespace vx::probe {

// A settings record that lives only in memory: the probes never touch a save.
class MemorySettings final : public SettingsAccess {
 public:
  explicit MemorySettings(const std::string& lang) : _settings({{"language", lang}}) {}

  nlohmann::json read_settings() const override { return _settings; }
  void store_settings(nlohmann::json settings) override { _settings = std::move(settings); }

 private:
  nlohmann::json _settings;
};

// The text service the catalogues see. Not copyable: the lookup refers to the service, the service to
// the settings.
class ProbeText {
 public:
  explicit ProbeText(const std::string& lang) : _settings(lang), _i18n(_settings), _lookup(_i18n) {}
  ProbeText(const ProbeText&) = delete;
  ProbeText& operator=(const ProbeText&) = delete;

  const TextLookup* lookup() const { return &_lookup; }

 private:
  MemorySettings _settings;
  I18n _i18n;
  TextLookupOf<I18n> _lookup;
};

// The command line split into "--lang ru|en" (Russian when absent) and the other arguments, in order.
struct ProbeArgs {
  std::string lang = "ru";
  std::vector<std::string> positional;
};

// Empty when the language option is malformed or names a language the game has no table for.
inline std::optional<ProbeArgs> parse_probe_args(int argc, char** argv) {
  ProbeArgs args;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--lang") {
      if (i + 1 >= argc) return std::nullopt;
      args.lang = argv[++i];
    } else if (arg.rfind("--lang=", 0) == 0) {
      args.lang = arg.substr(std::strlen("--lang="));
    } else {
      args.positional.push_back(arg);
    }
  }
  if (args.lang != "ru" && args.lang != "en") return std::nullopt;
  return args;
}

// One JSON object on one line. Texts that are not valid UTF-8 are replaced rather than stopping the dump.
inline void print_json_line(const nlohmann::json& value) {
  const std::string line = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  std::printf("%s\n", line.c_str());
}

}  // namespace vx::probe
