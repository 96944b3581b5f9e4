// Text lookup: language read from the settings record on every call, Russian fallback, key fallback.
#include "game/core/i18n.h"

#include "engine/io/file_util.h"
#include "engine/io/json.h"
#include "engine/sys/memory_secret_store.h"
#include "game/core/save_manager.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx {
namespace {

// Stands in for the save: hands out copies of its settings record and counts the writes.
class FakeSettings : public SettingsAccess {
 public:
  // Without an argument the record is null, which is how the tests express a save that has no
  // settings yet.
  explicit FakeSettings(nlohmann::json settings = nullptr) : record(std::move(settings)) {}

  nlohmann::json read_settings() const override { return record; }
  void store_settings(nlohmann::json settings) override {
    record = std::move(settings);
    ++writes;
  }

  // Public so that a test can change the record behind the back of I18n. Such a change is not
  // counted as a write.
  nlohmann::json record;
  int writes = 0;
};

// A small table: "ru_only" has no English text, "both" has two.
constexpr std::string_view SMALL_TABLE =
    "# key\tru\ten\n"
    "both\tОБА\tBOTH\n"
    "ru_only\tТОЛЬКО РУССКИЙ\t\n"
    "two_lines\tстрока\\nвторая\tline\\nsecond\n";

// Lookup goes from the current language to Russian and then to the key itself. An empty cell
// counts as no text, which is why "ru_only" gives Russian to an English player. Because the key is
// the last resort, a text that is not a key, such as a server message, passes through unchanged.
TEST(I18n, looks_up_in_the_current_language_with_russian_then_the_key_as_fallback) {
  struct Case {
    const char* name;
    nlohmann::json settings;
    std::string_view key;
    std::string_view expected;
  };
  // The table writes a line break as a backslash and an n, and the "two_lines" row expects a real
  // line break back. Rows with a missing, wrongly typed or unknown language all end in the Russian
  // table.
  const std::vector<Case> cases = {
      {"russian by default", nullptr, "both", "ОБА"},
      {"english", {{"language", "en"}}, "both", "BOTH"},
      {"english lacks the key", {{"language", "en"}}, "ru_only", "ТОЛЬКО РУССКИЙ"},
      {"no table holds it, russian", {{"language", "ru"}}, "nowhere", "nowhere"},
      {"no table holds it, english", {{"language", "en"}}, "nowhere", "nowhere"},
      {"a server error string comes back unchanged", {{"language", "en"}}, "Room 42 is full (100%)", "Room 42 is full (100%)"},
      {"unknown language uses russian", {{"language", "de"}}, "both", "ОБА"},
      {"language is not a text", {{"language", 5}}, "both", "ОБА"},
      {"settings not an object", "en", "both", "ОБА"},
      {"language missing among other fields", {{"music", true}}, "both", "ОБА"},
      {"line breaks are real", {{"language", "en"}}, "two_lines", "line\nsecond"},
      {"empty key", {{"language", "en"}}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeSettings settings(c.settings);
    // I18n keeps working from this settings object after construction, so the object has to
    // outlive it.
    const I18n i18n(settings, SMALL_TABLE);
    EXPECT_EQ(i18n.t(c.key), c.expected);
  }
}

// The stored text is returned even when no table exists for it: "uk" stays "uk", although lookups
// would then use Russian. Only a missing or non-text value turns into "ru".
TEST(I18n, current_lang_returns_the_stored_value_unchanged) {
  struct Case {
    const char* name;
    nlohmann::json settings;
    std::string_view expected;
  };
  const std::vector<Case> cases = {
      {"no settings record", nullptr, "ru"},
      {"settings record is a list", nlohmann::json::array({"en"}), "ru"},
      {"no language field", nlohmann::json::object(), "ru"},
      {"english", {{"language", "en"}}, "en"},
      {"a language without a table", {{"language", "uk"}}, "uk"},
      {"null language", {{"language", nullptr}}, "ru"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeSettings settings(c.settings);
    const I18n i18n(settings, SMALL_TABLE);
    EXPECT_EQ(i18n.current_lang(), c.expected);
  }
}

// The answer matches what a lookup can find, so a key with only Russian text counts as present for
// an English player. With the unknown language "xx" only the Russian table is left to search.
TEST(I18n, has_key_consults_the_current_table_and_russian) {
  FakeSettings settings(nlohmann::json{{"language", "en"}});
  const I18n i18n(settings, SMALL_TABLE);
  EXPECT_TRUE(i18n.has_key("both"));
  EXPECT_TRUE(i18n.has_key("ru_only"));
  EXPECT_FALSE(i18n.has_key("nowhere"));
  settings.record["language"] = "xx";
  EXPECT_TRUE(i18n.has_key("ru_only"));
  EXPECT_FALSE(i18n.has_key("nowhere"));
}

// Nothing about the language may be cached in I18n. The record can be replaced as a whole by other
// code, and the next lookup has to follow it without being told.
TEST(I18n, reads_the_language_again_on_every_lookup) {
  FakeSettings settings(nlohmann::json{{"language", "ru"}});
  const I18n i18n(settings, SMALL_TABLE);
  EXPECT_EQ(i18n.t("both"), "ОБА");
  settings.record["language"] = "en";  // a cloud load or a reset replaced the record
  EXPECT_EQ(i18n.t("both"), "BOTH");
  EXPECT_EQ(i18n.current_lang(), "en");
}

// Codes must match exactly: capitals, a region suffix or a trailing space are enough for a
// refusal. A refused code must not cause a write either, since a store may turn each write into a
// file write.
TEST(I18n, set_language_refuses_every_code_but_ru_and_en) {
  const char* refused[] = {"", "de", "EN", "Ru", "en-US", "be", "kk", "ru ", "english"};
  for (const char* code : refused) {
    SCOPED_TRACE(code);
    const nlohmann::json before = {{"language", "ru"}, {"music", false}};
    FakeSettings settings(before);
    I18n i18n(settings, SMALL_TABLE);
    i18n.set_language(code);
    EXPECT_EQ(settings.writes, 0);
    EXPECT_EQ(settings.record, before);
  }
}

// The language lives in the same record as the other settings and is stored by writing back the
// whole record. Storing only the new field would lose music, sound and the rest.
TEST(I18n, set_language_writes_once_and_keeps_the_other_settings) {
  const nlohmann::json before = {
      {"language", "ru"}, {"music", false}, {"sound", true}, {"vibration", false}, {"graphics", "low"}};
  FakeSettings settings(before);
  I18n i18n(settings, SMALL_TABLE);
  i18n.set_language("en");
  EXPECT_EQ(settings.writes, 1);
  nlohmann::json expected = before;
  expected["language"] = "en";
  EXPECT_EQ(settings.record, expected);
  EXPECT_EQ(i18n.t("both"), "BOTH");

  i18n.set_language("ru");
  EXPECT_EQ(settings.writes, 2);
  EXPECT_EQ(settings.record["language"], "ru");
}

// A null, text, number or list has no fields to keep, so it is replaced by a record that holds the
// language alone.
TEST(I18n, set_language_starts_a_fresh_record_when_the_stored_one_is_not_an_object) {
  const nlohmann::json broken[] = {nullptr, "en", 3, nlohmann::json::array({1, 2})};
  for (const nlohmann::json& record : broken) {
    SCOPED_TRACE(record.dump());
    FakeSettings settings(record);
    I18n i18n(settings, SMALL_TABLE);
    i18n.set_language("en");
    EXPECT_EQ(settings.writes, 1);
    EXPECT_EQ(settings.record, nlohmann::json({{"language", "en"}}));
  }
}

TEST(I18n, compiled_tables_answer_in_both_languages) {
  // The null record selects Russian, and with no table passed I18n uses the compiled ones.
  FakeSettings settings;
  const I18n i18n(settings);
  EXPECT_EQ(i18n.t("insufficient_gold"), "НЕ ХВАТАЕТ ЗОЛОТА");
  EXPECT_TRUE(i18n.has_key("friends_invalid_code"));
  // The reason code has no text of its own: the shop shows free_cooldown_toast instead.
  EXPECT_FALSE(i18n.has_key("free_cooldown"));
  EXPECT_EQ(i18n.t("free_cooldown"), "free_cooldown");
  settings.record = {{"language", "en"}};
  EXPECT_EQ(i18n.t("insufficient_gold"), "NOT ENOUGH GOLD");
  for (const auto& entry : i18n.russian().entries()) {
    SCOPED_TRACE(entry.key);
    EXPECT_TRUE(i18n.has_key(entry.key));
    // The English table is asked directly because has_key also accepts a key found only in
    // Russian. Without this line a forgotten translation would go unnoticed and show Russian text
    // to English players.
    EXPECT_TRUE(i18n.english().contains(entry.key));
  }
}

// Runs the same rules through the real save instead of the fake, from set_language down to the
// bytes on disk.
TEST(I18n, set_language_through_the_save_store_writes_the_file_once_and_keeps_the_other_settings) {
  vxtest::TempFolder folder;
  eng::MemorySecretStore secrets;
  SaveManager save(folder.path(), secrets);
  save.load_game();
  int writes = 0;
  // Connected after loading, so the write that a first start makes is not counted.
  save.saved.connect([&] { ++writes; });
  nlohmann::json settings = save.get_value("settings");
  settings["music"] = false;
  settings["graphics"] = "low";
  ASSERT_TRUE(save.set_value("settings", settings));
  // Storing the prepared settings counted as a write. From here on only writes caused by
  // set_language are counted.
  writes = 0;
  I18n i18n(save);

  i18n.set_language("de");
  EXPECT_EQ(writes, 0);
  EXPECT_EQ(i18n.current_lang(), "ru");

  i18n.set_language("en");
  EXPECT_EQ(writes, 1);
  EXPECT_EQ(i18n.t("victory"), "VICTORY!");
  // A file that cannot be read becomes an empty text, which fails to parse and stops the test at
  // the next line instead of giving a misleading comparison.
  const auto file = eng::parse_json(eng::read_file(save.save_path()).value_or(""));
  ASSERT_TRUE(file.has_value());
  nlohmann::json expected = settings;
  expected["language"] = "en";
  EXPECT_EQ(eng::json_object(*file, "settings"), expected);
}

}  // namespace
}  // namespace vx
