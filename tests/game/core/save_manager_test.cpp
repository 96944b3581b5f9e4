/*
 * Drives the save store against a temporary folder, an in-memory secret store and fake online
 * services, comparing three things: the record in memory, the file on disk and the number of write
 * signals. Loading merges the file over the defaults, repairs the friend code and moves the
 * sign-in token out of the record. Later changes go through set_value or save_game, which write
 * the whole record. Much of the rest is about trouble: damaged or odd files, failing writes, a
 * refusing secret store and a store with no folder.
 */
#include "game/core/save_manager.h"

#include "engine/core/log.h"
#include "engine/io/file_util.h"
#include "engine/io/json.h"
#include "engine/sys/memory_secret_store.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace vx {
namespace {

using nlohmann::json;

// A friend code is "VX-" and four characters from the alphabet, seven in total. The type is tested
// first because reading a text out of another JSON type would throw.
bool is_friend_code(const json& v) {
  if (!v.is_string()) return false;
  const std::string s = v.get<std::string>();
  if (s.size() != 7 || s.substr(0, 3) != "VX-") return false;
  for (std::size_t i = 3; i < s.size(); ++i)
    if (SaveManager::FRIEND_CODE_ALPHABET.find(s[i]) == std::string_view::npos) return false;
  return true;
}

class FakeCloud final : public CloudSyncApi {
 public:
  void on_local_reset() override {
    // The hook runs during the reset call, which lets a test look at the file at exactly that
    // moment. It is optional, and calling an empty std::function would throw.
    if (on_reset) on_reset();
    ++resets;
  }
  std::function<void()> on_reset;
  int resets = 0;
};

class FakeOnline final : public OnlinePvPApi {
 public:
  bool has_blocking_update_modal() const override { return false; }
  bool has_optional_update_modal() const override { return false; }
  void dismiss_optional_update_modal() override {}
  bool has_cloud_modal() const override { return false; }
  CloudSyncApi* cloud() override { return cloud_ptr; }
  json current_match() const override { return nullptr; }
  // Not owned. Null means that there is no cloud service, and the store has to cope with that.
  CloudSyncApi* cloud_ptr = nullptr;
};

class SaveManagerTest : public ::testing::Test {
 protected:
  std::filesystem::path save_path() const { return _dir.path() / "vornix_save.json"; }
  // An ASSERT in a helper leaves only the helper, so after a failure here the calling test still
  // runs on.
  void write_save(const std::string& text) { ASSERT_TRUE(eng::write_file_atomic(save_path(), text)); }
  std::string file_text() const { return eng::read_file(save_path()).value_or("<missing>"); }
  // A missing or unparsable file gives null, so a comparison with expected values fails normally
  // instead of crashing the test.
  json file_json() const { return eng::parse_json(file_text()).value_or(json()); }
  std::vector<std::filesystem::path> aside_files() const {
    std::vector<std::filesystem::path> out;
    // Damaged files are renamed with a changing suffix, so they are found by their prefix. The
    // rfind from position 0 is a starts-with test.
    for (const auto& e : std::filesystem::directory_iterator(_dir.path()))
      if (e.path().filename().string().rfind("vornix_save.corrupt_", 0) == 0) out.push_back(e.path());
    return out;
  }
  // A store that loaded whatever the folder holds, counting its writes.
  SaveManager& start() {
    _save = std::make_unique<SaveManager>(_dir.path(), _secrets, &_online);
    // Connected before loading so that writes made by the load itself are counted.
    _save->saved.connect([this] { ++_writes; });
    _save->load_game();
    return *_save;
  }

  // The folder, the secrets and the online fake are declared before the store because it refers to
  // them. Members are destroyed in reverse order, so the store goes first.
  vxtest::TempFolder _dir;
  eng::MemorySecretStore _secrets;
  FakeOnline _online;
  std::unique_ptr<SaveManager> _save;
  int _writes = 0;
};

// With no file the load builds the defaults, adds a friend code and writes once.
TEST_F(SaveManagerTest, first_start_makes_the_46_default_keys_a_friend_code_and_one_write) {
  SaveManager& save = start();
  EXPECT_EQ(save.data.size(), 46u);
  EXPECT_EQ(_writes, 1);
  EXPECT_TRUE(is_friend_code(save.data["friend_code"]));
  json expected = SaveManager::_default_data();
  // The code is random, so it is copied into the expected record. Everything else must equal the
  // defaults.
  expected["friend_code"] = save.data["friend_code"];
  EXPECT_EQ(save.data, expected);
  EXPECT_EQ(save.data["gold"], 250);
  EXPECT_EQ(save.data["boosters"]["hammer"], 2);
  EXPECT_EQ(save.data["settings"]["graphics"], "high");
  // The file is the record, tab-indented with sorted keys.
  EXPECT_EQ(file_text(), eng::dump_json(save.data));
  EXPECT_EQ(file_text().substr(0, 4), "{\n\t\"");
}

// Empty and blank files hold nothing worth keeping and are simply replaced. Content that is
// present but not a JSON object is first saved under another name, so that a player's data can
// still be recovered from it.
TEST_F(SaveManagerTest, an_unusable_file_gives_the_defaults_and_a_damaged_one_is_kept_aside) {
  struct Case {
    const char* name;
    std::string content;
    bool kept_aside;
  };
  const Case cases[] = {
      {"empty file", "", false},
      {"blank file", " \n\t", false},
      {"a list", "[]", true},
      {"a number", "42", true},
      {"broken json", "{\"gold\": 9999", true},
      {"a text", "\"gold\"", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case must start without files set aside by the previous one, or the count below would
    // be wrong.
    for (const auto& p : aside_files()) std::filesystem::remove(p);
    write_save(c.content);
    _writes = 0;
    eng::LogCapture log;
    SaveManager& save = start();
    EXPECT_EQ(save.data.size(), 46u);
    EXPECT_EQ(save.data["gold"], 250);
    EXPECT_TRUE(is_friend_code(save.data["friend_code"]));
    EXPECT_EQ(_writes, 1);
    EXPECT_EQ(file_json(), save.data);
    const auto aside = aside_files();
    ASSERT_EQ(aside.size(), c.kept_aside ? 1u : 0u);
    if (c.kept_aside) {
      // The copy must be byte for byte what was found, not a repaired version.
      EXPECT_EQ(eng::read_file(aside[0]), c.content);
      EXPECT_TRUE(log.contains("[SaveManager] the save file is damaged"));
    }
  }
}

// Unlike a damaged text, something that could not be read is followed by no write during the load.
// The defaults stay in memory and the first change puts them on disk.
TEST_F(SaveManagerTest, an_unreadable_file_is_moved_aside_and_not_written_until_the_first_change) {
  // A folder where the file should be: it exists but cannot be read as a file (even by root).
  std::filesystem::create_directory(save_path());
  // The temporary stream closes at the end of this statement, so the content is on disk before the
  // store starts.
  std::ofstream(save_path() / "inside") << "keep";
  SaveManager& save = start();
  EXPECT_EQ(save.data.size(), 46u);
  EXPECT_EQ(_writes, 0);
  const auto aside = aside_files();
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(eng::read_file(aside[0] / "inside"), "keep");
  EXPECT_FALSE(eng::path_exists(save_path()));
  EXPECT_TRUE(save.set_value("gold", 300));
  EXPECT_EQ(file_json()["gold"], 300);
}

// Opening a named pipe for reading blocks until something opens it for writing, so the store has
// to look at what the entry is before opening it. A link must not be followed: the gold of 7
// behind it is not loaded.
TEST_F(SaveManagerTest, a_pipe_or_a_link_in_place_of_the_file_is_set_aside_without_waiting) {
  for (const bool pipe : {true, false}) {
    SCOPED_TRACE(pipe ? "a named pipe" : "a link");
    for (const auto& p : aside_files()) std::filesystem::remove(p);
    ASSERT_TRUE(eng::write_file_atomic(_dir.path() / "elsewhere.json", "{\"gold\": 7}"));
    if (pipe)
      ASSERT_EQ(::mkfifo(save_path().c_str(), 0600), 0);
    else
      std::filesystem::create_symlink(_dir.path() / "elsewhere.json", save_path());
    _writes = 0;
    SaveManager& save = start();
    EXPECT_EQ(save.data["gold"], 250);
    EXPECT_EQ(_writes, 0);
    ASSERT_EQ(aside_files().size(), 1u);
    EXPECT_FALSE(eng::path_exists(save_path()));
    // The first change creates an ordinary file at the save path. That the target of the link is
    // untouched is checked two lines further down.
    EXPECT_TRUE(save.set_value("gold", 300));
    EXPECT_EQ(file_json()["gold"], 300);
    EXPECT_EQ(eng::read_file(_dir.path() / "elsewhere.json"), "{\"gold\": 7}");
    // Clears the path for the next round, because a link cannot be created where a file already
    // exists.
    std::filesystem::remove(save_path());
  }
}

// An interrupted write can leave its temporary file behind. Only names with the save's own
// numbered ending are removed: ".tmp.123.4" goes, while ".tmp.notes" stays.
TEST_F(SaveManagerTest, leftover_temporaries_of_the_save_are_removed_at_start_and_nothing_else) {
  std::ofstream(_dir.path() / ".vornix_save.json.tmp.123.4") << "{\"gold\": 1";
  std::ofstream(_dir.path() / ".vornix_save.json.tmp.notes") << "mine";
  std::ofstream(_dir.path() / "notes.txt") << "mine";
  start();
  EXPECT_FALSE(eng::path_exists(_dir.path() / ".vornix_save.json.tmp.123.4"));
  EXPECT_EQ(eng::read_file(_dir.path() / ".vornix_save.json.tmp.notes"), "mine");
  EXPECT_EQ(eng::read_file(_dir.path() / "notes.txt"), "mine");
  // The content of the leftover, a gold of 1, is not taken over. The store starts from the
  // defaults.
  EXPECT_EQ(file_json()["gold"], 250);
}

// Nested records are merged key by key, so old saves gain fields added later and unknown fields
// survive. The cosmetics list becomes a union with the defaults in front. Where the loaded type
// does not fit, the loaded value stays as it is and the code that reads it has to cope.
TEST_F(SaveManagerTest, loading_merges_the_file_over_the_defaults) {
  struct Case {
    const char* name;
    json file;
    std::function<void(const json&)> check;
  };
  const Case cases[] = {
      {"settings with only a language",
       {{"settings", {{"language", "en"}}}},
       [](const json& d) {
         json expected = SaveManager::_default_settings();
         expected["language"] = "en";
         EXPECT_EQ(d["settings"], expected);
       }},
      {"boosters with an unknown kind",
       {{"boosters", {{"hammer", 5}, {"laser", 3}}}},
       [](const json& d) {
         EXPECT_EQ(d["boosters"], json({{"hammer", 5}, {"shuffle", 2}, {"extra", 1}, {"rocket", 1}, {"bomb", 1},
                                        {"storm", 1}, {"laser", 3}}));
       }},
      {"quest counters keep new statistics",
       {{"quests_progress", {{"gems_matched", 40}, {"online_wins", 2}}}},
       [](const json& d) {
         EXPECT_EQ(d["quests_progress"]["gems_matched"], 40);
         EXPECT_EQ(d["quests_progress"]["online_wins"], 2);
         EXPECT_EQ(d["quests_progress"]["arena_wins"], 0);
       }},
      {"cosmetics keep the defaults first and drop repeats",
       {{"unlocked_cosmetics", {"fx_fire", "emote_gg", "fx_fire"}}},
       [](const json& d) {
         EXPECT_EQ(d["unlocked_cosmetics"],
                   json({"skin_ray_default", "emote_gg", "emote_fire", "avatar_flame", "fx_classic", "fx_fire"}));
       }},
      {"settings of the wrong type stay as loaded",
       {{"settings", 7}},
       [](const json& d) { EXPECT_EQ(d["settings"], 7); }},
      {"wrong types elsewhere stay as loaded",
       {{"gold", "lots"}, {"boosters", {1, 2}}, {"unlocked_cosmetics", "all"}},
       [](const json& d) {
         EXPECT_EQ(d["gold"], "lots");
         EXPECT_EQ(d["boosters"], json({1, 2}));
         EXPECT_EQ(d["unlocked_cosmetics"], "all");
       }},
      {"extra keys are kept",
       {{"last_optional_update_prompt_ts", 1700000000.5}},
       [](const json& d) {
         EXPECT_EQ(d.size(), 47u);
         EXPECT_EQ(d["last_optional_update_prompt_ts"], 1700000000.5);
       }},
      {"loaded values replace the defaults",
       {{"gold", 1234.0}, {"version", 3}, {"unlocked_heroes", {"ray", "luna"}}},
       [](const json& d) {
         EXPECT_EQ(d["gold"], 1234.0);
         EXPECT_EQ(d["version"], 3);
         EXPECT_EQ(d["unlocked_heroes"], json({"ray", "luna"}));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    json file = c.file;
    // A usable code in the file keeps the load from generating one, which would cause a write and
    // spoil the check at the end.
    file["friend_code"] = "VX-ABCD";
    write_save(file.dump());
    _writes = 0;
    SaveManager& save = start();
    c.check(save.data);
    EXPECT_EQ(save.data["friend_code"], "VX-ABCD");
    // A loaded record with a friend code and no token is not rewritten at start.
    EXPECT_EQ(_writes, 0);
  }
}

// Blank text, null and a number are all no code. The new one is written during the load, so the
// player keeps the same code at the next start, and the other loaded values go into that write
// unchanged.
TEST_F(SaveManagerTest, a_blank_or_missing_friend_code_is_replaced_and_written_at_once) {
  for (const json& code : {json("   "), json(nullptr), json(17)}) {
    SCOPED_TRACE(code.dump());
    write_save(json({{"friend_code", code}, {"gold", 7}}).dump());
    _writes = 0;
    SaveManager& save = start();
    EXPECT_TRUE(is_friend_code(save.data["friend_code"]));
    EXPECT_EQ(_writes, 1);
    EXPECT_EQ(file_json()["friend_code"], save.data["friend_code"]);
    EXPECT_EQ(file_json()["gold"], 7);
  }
}

// A save that still holds the token in plain text is cleaned at load: the token goes to the secret
// store, the record keeps an empty text and one write removes it from the file. Callers see no
// difference, since get_value reads it from its new place.
TEST_F(SaveManagerTest, a_token_found_in_the_file_moves_into_the_secret_store) {
  write_save(json({{"friend_code", "VX-ABCD"}, {"online_auth_token", "tok-secret-1"}}).dump());
  SaveManager& save = start();
  EXPECT_EQ(_secrets.get("online_auth_token"), "tok-secret-1");
  EXPECT_EQ(save.data["online_auth_token"], "");
  EXPECT_EQ(_writes, 1);
  EXPECT_EQ(file_text().find("tok-secret-1"), std::string::npos);
  EXPECT_EQ(save.get_value("online_auth_token"), "tok-secret-1");
}

TEST_F(SaveManagerTest, the_token_lives_in_the_secret_store_and_never_in_the_file) {
  SaveManager& save = start();
  // An empty token counts as absent, so the caller's fallback is returned and not the empty text
  // held in the record.
  EXPECT_EQ(save.get_value("online_auth_token", "none"), "none");
  EXPECT_TRUE(save.set_value("online_auth_token", "tok-abc"));
  EXPECT_EQ(_secrets.get("online_auth_token"), "tok-abc");
  EXPECT_EQ(save.data["online_auth_token"], "");
  EXPECT_EQ(save.get_value("online_auth_token"), "tok-abc");
  EXPECT_EQ(file_text().find("tok-abc"), std::string::npos);

  // A writer that puts the token straight into the record still does not get it into the file.
  save.data["online_auth_token"] = "tok-direct";
  // Saving has to take the token out of the record before writing. The value is not lost, as the
  // read below still finds it.
  EXPECT_TRUE(save.save_game());
  EXPECT_EQ(file_text().find("tok-direct"), std::string::npos);
  EXPECT_EQ(save.get_value("online_auth_token"), "tok-direct");

  // Setting an empty token deletes the stored secret instead of storing an empty one.
  EXPECT_TRUE(save.set_value("online_auth_token", ""));
  EXPECT_FALSE(_secrets.get("online_auth_token").has_value());
  EXPECT_EQ(save.get_value("online_auth_token", "none"), "none");
}

// If the secret store refuses, the token is held in memory for this run and the player stays
// signed in. The call still reports success, the refusal is logged once, and neither the file nor
// the log may contain the token.
TEST_F(SaveManagerTest, a_refusing_secret_store_keeps_the_token_for_the_run_without_logging_it) {
  SaveManager& save = start();
  _secrets.refuse_writes = true;
  eng::LogCapture log;
  EXPECT_TRUE(save.set_value("online_auth_token", "tok-kept"));
  EXPECT_EQ(save.get_value("online_auth_token"), "tok-kept");
  EXPECT_EQ(file_text().find("tok-kept"), std::string::npos);
  ASSERT_EQ(log.count("[SaveManager] the secret store refused the sign-in token"), 1u);
  for (const auto& line : log.lines()) EXPECT_EQ(line.text.find("tok-kept"), std::string::npos);
}

// Each set_value writes the complete record, so two changes mean two writes and two signals. Code
// that edits data directly has to call save_game itself, as the trophies show.
TEST_F(SaveManagerTest, every_change_is_one_full_write_and_one_signal) {
  SaveManager& save = start();
  _writes = 0;
  EXPECT_TRUE(save.set_value("gold", 300));
  EXPECT_TRUE(save.set_value("gems", 30));
  EXPECT_EQ(_writes, 2);
  EXPECT_EQ(file_json()["gold"], 300);
  EXPECT_EQ(file_json()["gems"], 30);
  save.data["trophies"] = 40;
  EXPECT_TRUE(save.save_game());
  EXPECT_EQ(_writes, 3);
  EXPECT_EQ(file_json(), save.data);
}

TEST_F(SaveManagerTest, a_failed_write_keeps_the_old_file_sends_no_signal_and_logs_one_line) {
  SaveManager& save = start();
  const std::string before = file_text();
  _writes = 0;
  eng::LogCapture log;
  {
    // The limit of 16 bytes is far below the size of a save, so the write fails part way. It is
    // lifted at the end of the block.
    vxtest::FileSizeLimit limit(16);
    EXPECT_FALSE(save.set_value("gold", 999));
  }
  EXPECT_EQ(_writes, 0);
  // A failed write must leave the previous file whole, since it is the only good copy on disk.
  EXPECT_EQ(file_text(), before);
  EXPECT_EQ(log.count("[SaveManager]"), 1u);
  // The change stays in memory and reaches the file with the next write.
  EXPECT_EQ(save.data["gold"], 999);
  // Saving the gems writes the whole record, so the gold that could not be saved before goes along
  // with it.
  EXPECT_TRUE(save.set_value("gems", 1));
  EXPECT_EQ(file_json()["gold"], 999);
  EXPECT_EQ(_writes, 1);
}

// With a full disk each change would otherwise add a log line. Only the first failure in a row is
// logged, and a successful write makes the next failure count as new.
TEST_F(SaveManagerTest, writes_that_keep_failing_are_logged_once_until_one_succeeds) {
  SaveManager& save = start();
  eng::LogCapture log;
  {
    vxtest::FileSizeLimit limit(16);
    EXPECT_FALSE(save.set_value("gold", 1));
    EXPECT_FALSE(save.set_value("gold", 2));
    EXPECT_FALSE(save.save_game());
  }
  EXPECT_EQ(log.count("[SaveManager]"), 1u);
  EXPECT_TRUE(save.save_game());
  {
    vxtest::FileSizeLimit limit(16);
    EXPECT_FALSE(save.set_value("gold", 3));
  }
  EXPECT_EQ(log.count("[SaveManager]"), 2u);
}

TEST(SaveManager, without_a_data_folder_the_record_lives_in_memory_and_nothing_is_written) {
  // Run from an empty folder: a store that wrongly took the empty folder for "here" would write in it.
  vxtest::TempFolder dir;
  // The working folder belongs to the whole process, so it is remembered here and restored at the
  // end. That also has to happen before the temporary folder is removed.
  const std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  eng::MemorySecretStore secrets;
  eng::LogCapture log;
  SaveManager save(std::filesystem::path(), secrets);
  save.load_game();
  EXPECT_EQ(save.data.size(), 46u);
  EXPECT_TRUE(is_friend_code(save.data["friend_code"]));
  EXPECT_TRUE(save.set_value("gold", 900));
  EXPECT_EQ(save.get_value("gold"), 900);
  EXPECT_TRUE(save.set_value(SaveManager::TOKEN_KEY, "t-1"));
  EXPECT_EQ(save.get_value(SaveManager::TOKEN_KEY), "t-1");
  // Running without a folder is a normal mode and not a failed write, so it must not be logged as
  // one.
  EXPECT_EQ(log.count("[SaveManager]"), 0u);
  // Any entry found here is a file that the store should not have made, and each is reported by
  // its path.
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) ADD_FAILURE() << e.path();
  std::filesystem::current_path(cwd);
}

// Returned values are independent of the record. Changing the copied boosters must not change the
// store, because that would bypass both the write and the signal.
TEST_F(SaveManagerTest, get_value_hands_out_copies_and_fallbacks) {
  SaveManager& save = start();
  json boosters = save.get_value("boosters");
  boosters["hammer"] = 99;
  EXPECT_EQ(save.data["boosters"]["hammer"], 2);
  EXPECT_EQ(save.get_value("no_such_key", 5), 5);
  EXPECT_TRUE(save.get_value("no_such_key").is_null());
  // A copy taken before a reset is unaffected by it.
  save.data["gold"] = 1;
  const json gold_before = save.get_value("gold");
  save.reset_progress();
  EXPECT_EQ(gold_before, 1);
  EXPECT_EQ(save.get_value("gold"), 250);
}

// The record is public and can be overwritten with something that is not an object. Reading then
// gives fallbacks without repairing anything. The first set_value builds a new default record with
// a friend code, logs one error and then applies the change.
TEST_F(SaveManagerTest, a_record_replaced_by_a_non_record_is_repaired_before_use) {
  SaveManager& save = start();
  save.data = 5;
  EXPECT_TRUE(save.get_value("gold").is_null());
  EXPECT_FALSE(save.low_graphics());
  eng::LogCapture log;
  EXPECT_TRUE(save.set_value("gold", 1));
  EXPECT_TRUE(save.data.is_object());
  EXPECT_EQ(save.data["gold"], 1);
  EXPECT_TRUE(is_friend_code(save.data["friend_code"]));
  EXPECT_EQ(log.error_count(), 1u);
}

// Other spellings, types and missing parts mean normal graphics, so damaged settings cannot switch
// the player to the reduced look.
TEST_F(SaveManagerTest, low_graphics_needs_exactly_the_text_low) {
  struct Case {
    const char* name;
    json settings;
    bool low;
  };
  const Case cases[] = {
      {"low", {{"graphics", "low"}}, true},
      {"capitals", {{"graphics", "LOW"}}, false},
      {"high", {{"graphics", "high"}}, false},
      {"missing field", json::object(), false},
      {"wrong type", {{"graphics", 0}}, false},
      {"settings not an object", "low", false},
  };
  SaveManager& save = start();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    save.data["settings"] = c.settings;
    EXPECT_EQ(save.low_graphics(), c.low);
  }
  save.data.erase("settings");
  // The settings entry may be absent altogether, which must not throw either.
  EXPECT_FALSE(save.low_graphics());
}

TEST_F(SaveManagerTest, reset_keeps_only_the_language_and_tells_the_cloud_after_writing) {
  FakeCloud cloud;
  _online.cloud_ptr = &cloud;
  SaveManager& save = start();
  save.data["gold"] = 5000;
  save.data["settings"] = {{"language", "en"}, {"music", false}, {"graphics", "low"}};
  save.data["last_optional_update_prompt_ts"] = 1.0;
  // This writes the whole record, so the file holds the old gold and settings when the reset
  // begins.
  EXPECT_TRUE(save.set_value("online_auth_token", "tok-reset"));
  _writes = 0;
  json file_at_reset;
  // Reads the file at the moment the cloud is told. If the call came before the write, this would
  // capture the old save with its 5000 gold.
  cloud.on_reset = [&] { file_at_reset = file_json(); };

  save.reset_progress();

  json expected = SaveManager::_default_data();
  expected["settings"]["language"] = "en";
  // The friend code is generated, so it is copied from the result and its form is checked
  // separately.
  expected["friend_code"] = save.data["friend_code"];
  EXPECT_EQ(save.data, expected);
  EXPECT_TRUE(is_friend_code(save.data["friend_code"]));
  EXPECT_FALSE(_secrets.get("online_auth_token").has_value());
  EXPECT_TRUE(save.get_value("online_auth_token").is_null());
  // The new defaults, the kept language and the friend code go out in a single write, not one for
  // each step.
  EXPECT_EQ(_writes, 1);
  EXPECT_EQ(cloud.resets, 1);
  EXPECT_EQ(file_at_reset, expected);
}

// A language that is not a text cannot be kept, so the settings return fully to their defaults. A
// missing cloud service, or no online object at all, must not stop the reset.
TEST_F(SaveManagerTest, reset_falls_back_to_russian_and_works_without_online_services) {
  for (const json& settings : {json(3), json::object(), json({{"language", 9}})}) {
    SCOPED_TRACE(settings.dump());
    _online.cloud_ptr = nullptr;
    SaveManager& save = start();
    save.data["settings"] = settings;
    save.reset_progress();
    EXPECT_EQ(save.data["settings"], SaveManager::_default_settings());
  }
  // Built without the third argument, so there is no online object to ask for a cloud.
  SaveManager standalone(_dir.path(), _secrets);
  standalone.load_game();
  standalone.reset_progress();
  EXPECT_EQ(standalone.data["gold"], 250);
}

// This is the narrow view of the save that I18n and the sound switches use. Storing replaces the
// whole settings value without merging, so the caller has to pass the fields it wants to keep.
// Reading hands out what is held, whatever its type.
TEST_F(SaveManagerTest, settings_access_reads_what_is_held_and_stores_with_a_write) {
  SaveManager& save = start();
  SettingsAccess& settings = save;
  EXPECT_EQ(settings.read_settings(), SaveManager::_default_settings());
  _writes = 0;
  settings.store_settings({{"language", "en"}});
  EXPECT_EQ(_writes, 1);
  EXPECT_EQ(file_json()["settings"], json({{"language", "en"}}));
  save.data["settings"] = 4;
  EXPECT_EQ(settings.read_settings(), 4);
}

TEST(SaveManager, friend_codes_use_the_whole_alphabet_and_vary) {
  std::set<std::string> codes;
  std::set<char> chars;
  for (int i = 0; i < 2000; ++i) {
    const std::string code = SaveManager::_generate_friend_code();
    ASSERT_TRUE(is_friend_code(code)) << code;
    codes.insert(code);
    // Skips the fixed "VX-" so that only the random characters are collected.
    chars.insert(code.begin() + 3, code.end());
  }
  // 2000 codes give 8000 characters for 32 symbols, about 250 of each, so a symbol that is absent
  // here is practically out of reach of the generator.
  EXPECT_EQ(chars.size(), 32u);
  // 2000 draws from about a million codes: a handful of repeats at most, unless the generator is stuck.
  EXPECT_GT(codes.size(), 1990u);
}

}  // namespace
}  // namespace vx

namespace vx {
namespace {

// A store in memory starts from the defaults, takes every change and announces each write, and never
// touches a file, not even one that sits where a file store would look.
TEST(SaveManagerInMemory, keeps_everything_in_memory_and_writes_no_file) {
  vxtest::TempFolder dir;
  // The bait file below is created in the current folder, so the test moves into an empty one
  // first and goes back at the end.
  const std::filesystem::path cwd = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  { std::ofstream(std::string(SaveManager::SAVE_FILE_NAME)) << "{\"gold\": 9999}"; }
  eng::MemorySecretStore secrets;
  // No folder is given. The storage kind alone selects the mode, and the record starts from the
  // defaults instead of the 9999 in the file.
  SaveManager save{SaveStorage::MEMORY, secrets};
  int writes = 0;
  save.saved.connect([&] { ++writes; });
  save.load_game();
  EXPECT_EQ(save.data["gold"], 250);
  EXPECT_TRUE(save.set_value("gold", 7));
  EXPECT_EQ(save.get_value("gold"), 7);
  // The signal is sent in memory mode too, at least once for the load and once for the change, so
  // listeners work the same as with a file.
  EXPECT_GE(writes, 2);
  std::ifstream file(std::string(SaveManager::SAVE_FILE_NAME));
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "{\"gold\": 9999}");
  std::filesystem::current_path(cwd);
}

}  // namespace
}  // namespace vx
