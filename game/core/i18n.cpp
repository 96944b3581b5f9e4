// Text lookup: the game's Russian and English string tables, answered in the player's language.
#include "game/core/i18n.h"

#include "data/string_table_source.h"

#include <utility>

namespace vx {

I18n::I18n(SettingsAccess& settings) : I18n(settings, string_table_source()) {}

I18n::I18n(SettingsAccess& settings, std::string_view table_source) : _settings(&settings) {
  StringTables tables = parse_string_tables(table_source);
  _ru = std::move(tables.ru);
  _en = std::move(tables.en);
}

std::string I18n::current_lang() const {
  const nlohmann::json settings = _settings->read_settings();
  if (!settings.is_object()) return std::string(DEFAULT_LANG);
  const auto it = settings.find("language");
  if (it == settings.end() || !it->is_string()) return std::string(DEFAULT_LANG);
  return it->get_ref<const std::string&>();
}

const StringTable& I18n::_table_for(std::string_view lang) const { return lang == "en" ? _en : _ru; }

bool I18n::has_key(std::string_view key) const {
  return _table_for(current_lang()).contains(key) || _ru.contains(key);
}

std::string I18n::t(std::string_view key) const {
  if (const auto text = _table_for(current_lang()).find(key)) return std::string(*text);
  if (const auto text = _ru.find(key)) return std::string(*text);
  return std::string(key);
}

void I18n::set_language(std::string_view code) {
  if (code != "ru" && code != "en") return;
  nlohmann::json settings = _settings->read_settings();
  // A settings record that is not an object counts as missing; the other fields of a real one stay.
  if (!settings.is_object()) settings = nlohmann::json::object();
  settings["language"] = std::string(code);
  _settings->store_settings(std::move(settings));
}

}  // namespace vx
