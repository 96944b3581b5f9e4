// Text lookup: the game's Russian and English string tables, answered in the player's language.
//
// The language is not kept here: it is the "language" field of the settings record and is read again on
// every lookup, so a change takes effect for every text looked up afterwards. Russian is the default and
// the fallback for a key that English lacks; a key that no table holds comes back as itself, and callers
// use that to ask whether an open-ended key (a chapter story's third slide, say) has a text.
#pragma once

#include "game/core/settings_access.h"
#include "game/core/string_table.h"

#include <string>
#include <string_view>

namespace vx {

class I18n {
 public:
  static constexpr std::string_view DEFAULT_LANG = "ru";

  // Parses the tables compiled into the program.
  explicit I18n(SettingsAccess& settings);
  // Parses the given table text instead (tests use small tables).
  I18n(SettingsAccess& settings, std::string_view table_source);

  I18n(const I18n&) = delete;
  I18n& operator=(const I18n&) = delete;

  // The stored language, even one that names no table; "ru" when the settings record is not an object
  // or its "language" is missing or not a text.
  [[nodiscard]] std::string current_lang() const;
  // True when the current language's table (Russian when that language has none) or the Russian table
  // holds the key.
  [[nodiscard]] bool has_key(std::string_view key) const;
  // The key's text in the current language, else its Russian text, else the key itself. Never fails.
  [[nodiscard]] std::string t(std::string_view key) const;
  // Stores "ru" or "en" in the settings record, keeping its other fields, and writes the save once.
  // Any other code is ignored and nothing is written.
  void set_language(std::string_view code);

  [[nodiscard]] const StringTable& russian() const { return _ru; }
  [[nodiscard]] const StringTable& english() const { return _en; }

 private:
  [[nodiscard]] const StringTable& _table_for(std::string_view lang) const;

  SettingsAccess* _settings = nullptr;
  StringTable _ru;
  StringTable _en;
};

}  // namespace vx
