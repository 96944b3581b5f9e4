/*
 * Checks how local progress is compared with the server's copy and what is kept on disk around
 * that. A record is stripped of device keys, dumped in one canonical form and hashed;
 * resolve_cloud weighs that hash, the stored link and the server's reply to choose an action. The
 * last tests cover the link file, which carries this state between runs, and the numbered save
 * backups.
 */
#include "game/online/cloud_link.h"
#include "game/online/cloud_progress.h"
#include "game/online/save_backups.h"
#include "tests/support/temp_folder.h"

#include "engine/io/file_util.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;

TEST(CloudProgress, DeviceKeysAreLeftOut) {
  const json record = {{"gold", 5},           {"settings", {{"music", true}}}, {"online_auth_token", "t"},
                       {"vk_profile", {}},    {"friend_code", "VX-1"},         {"local_friends", json::array()},
                       {"friend_requests", 1}, {"battle_invites", 1},          {"last_optional_update_prompt_ts", 3},
                       {"gems", 7}};
  // Keys that belong to this device or account must not count as progress, or a changed setting
  // would look like a conflict between copies.
  EXPECT_EQ(vx::progress_of(record), (json{{"gold", 5}, {"gems", 7}}));
}

TEST(CloudProgress, FingerprintIgnoresNumberFormAndKeyOrder) {
  // The two texts differ only in key order and in number form, such as 2.0 against 2 and -0.0
  // against 0. Without one canonical form, a save that had merely been through another JSON writer
  // would hash as changed.
  const json a = json::parse(R"({"gold": 5, "b": {"y": [1, 2.0], "x": -0.0}, "name": "Ёж"})");
  const json b = json::parse(R"({"name": "Ёж", "b": {"x": 0, "y": [1.0, 2]}, "gold": 5.0})");
  EXPECT_EQ(vx::canonical_dump(a), R"({"b":{"x":0,"y":[1,2]},"gold":5,"name":"Ёж"})");
  EXPECT_EQ(vx::hash_of(a), vx::hash_of(b));
  EXPECT_EQ(vx::hash_of(a).size(), 32u);
  EXPECT_NE(vx::hash_of(a), vx::hash_of(json{{"gold", 5.5}}));
  EXPECT_EQ(vx::canonical_dump(json{{"r", 5.5}}), R"({"r":5.5})");
}

TEST(CloudProgress, FreshnessAndScore) {
  struct Case {
    const char* name;
    json progress;
    bool fresh;
    long long score;
  };
  // The score adds 10 per stage, 25 per level, 40 per hero and 1 per trophy, with stage 1, level 1
  // and one hero assumed when absent: 10 + 25 + 40 = 75 for an empty record. Gems and gold add
  // nothing to it, though more than 100 gems ends freshness. Fractions are cut, so 12.9 trophies
  // count as 12.
  const Case cases[] = {
      {"empty", json::object(), true, 10 + 25 + 40},
      {"at the limits", {{"campaign_max_stage", 2}, {"player_level", 2}, {"gems", 100}, {"unlocked_heroes", {"ray"}}},
       true, 20 + 50 + 40},
      {"stage 3", {{"campaign_max_stage", 3}}, false, 30 + 25 + 40},
      {"level 3", {{"player_level", 3}}, false, 10 + 75 + 40},
      {"a trophy", {{"trophies", 1}}, false, 10 + 25 + 1 + 40},
      {"two heroes", {{"unlocked_heroes", {"ray", "kai"}}}, false, 10 + 25 + 80},
      {"101 gems", {{"gems", 101}, {"gold", 99999}}, false, 10 + 25 + 40},
      {"wrong types take defaults", {{"campaign_max_stage", "9"}, {"unlocked_heroes", 4}, {"trophies", true}}, true, 75},
      {"reals", {{"campaign_max_stage", 4.0}, {"trophies", 12.9}}, false, 40 + 25 + 12 + 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(vx::is_fresh(c.progress), c.fresh);
    EXPECT_EQ(vx::score_of(c.progress), c.score);
  }
}

TEST(CloudResolve, EveryRowOfTheTable) {
  const json fresh = {{"gold", 10}};
  const json rich = {{"campaign_max_stage", 9}, {"gold", 500}};
  const json richer = {{"campaign_max_stage", 12}, {"gold", 900}};
  const std::string rich_hash = vx::hash_of(rich);
  auto reply = [](std::int64_t uid, std::int64_t rev, const json& save) {
    return json{{"uid", uid}, {"rev", rev}, {"save", save}, {"updated_at", "2026-12-31T09:00:00Z"}};
  };
  // Linked to account 7 at revision 4, with the hash of the progress last in step. A local copy
  // counts as changed when its hash differs from this one.
  const vx::CloudLink linked{7, 4, rich_hash, false};
  struct Case {
    const char* name;
    vx::CloudLink link;
    json reply;
    json local;
    vx::CloudAction action;
  };
  // Rows vary one condition at a time. Two are easy to mix up: a fresh local copy takes another
  // account's save without asking, but after a reset the same copy leads to a question, because
  // the player may have wanted the empty start.
  const Case cases[] = {
      {"no save on the server", {}, json{{"uid", 7}, {"rev", 3}}, rich, vx::CloudAction::CLAIM_EMPTY},
      {"revision 0", {}, reply(7, 0, richer), rich, vx::CloudAction::CLAIM_EMPTY},
      {"save not an object", {}, json{{"uid", 7}, {"rev", 3}, {"save", "x"}}, rich, vx::CloudAction::CLAIM_EMPTY},
      {"equal copies", {}, reply(7, 5, rich), rich, vx::CloudAction::LINK},
      {"equal once device keys are stripped", {}, reply(7, 5, json{{"campaign_max_stage", 9.0}, {"gold", 500}, {"settings", 1}}),
       rich, vx::CloudAction::LINK},
      {"linked, same rev, local changed", linked, reply(7, 4, richer), json{{"gold", 1}}, vx::CloudAction::UPLOAD},
      {"linked, same rev, local unchanged", linked, reply(7, 4, richer), rich, vx::CloudAction::NOTHING},
      {"linked, newer rev, local unchanged", linked, reply(7, 6, richer), rich, vx::CloudAction::APPLY},
      {"linked, newer rev, local changed", linked, reply(7, 6, richer), json{{"campaign_max_stage", 10}},
       vx::CloudAction::ASK},
      {"other account, fresh local", linked, reply(8, 6, richer), fresh, vx::CloudAction::APPLY},
      {"reset, fresh local", vx::CloudLink{7, 4, "", true}, reply(7, 6, richer), fresh, vx::CloudAction::ASK},
      {"reset, fresh on both", vx::CloudLink{7, 4, "", true}, reply(7, 6, json{{"gold", 3}}), fresh,
       vx::CloudAction::UPLOAD_FORCE},
      {"not linked, server fresh", {}, reply(7, 2, fresh), rich, vx::CloudAction::UPLOAD_FORCE},
      {"not linked, both have progress", {}, reply(7, 2, richer), rich, vx::CloudAction::ASK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const vx::CloudDecision d = vx::resolve_cloud(c.link, c.reply, c.local);
    EXPECT_EQ(d.action, c.action);
    EXPECT_EQ(d.uid, c.reply.value("uid", 0));
    // Whatever the action, the progress handed back is already stripped; the row whose save
    // carries settings exercises this.
    EXPECT_FALSE(d.server_progress.contains("settings"));
  }
}

TEST(CloudLinkFile, RoundTripAndDefaults) {
  vxtest::TempFolder dir;
  const auto file = dir.path() / vx::CLOUD_LINK_FILE;
  // The file does not exist yet, and reading it gives a default link instead of an error.
  EXPECT_EQ(vx::read_cloud_link(file), vx::CloudLink{});
  const vx::CloudLink link{12, 3, "abc", true};
  ASSERT_TRUE(vx::write_cloud_link(file, link));
  EXPECT_EQ(vx::read_cloud_link(file), link);
  ASSERT_TRUE(eng::write_file_atomic(file, R"({"uid": "12", "rev": 3.0, "hash": 5, "reset": 1})"));
  // Each field is judged alone: the text "12", the number 5 and the number 1 have the wrong type
  // and take defaults, while 3.0 is accepted as revision 3.
  EXPECT_EQ(vx::read_cloud_link(file), (vx::CloudLink{0, 3, "", false}));
  // Valid JSON that is not an object also gives the default link.
  ASSERT_TRUE(eng::write_file_atomic(file, "[1]"));
  EXPECT_EQ(vx::read_cloud_link(file), vx::CloudLink{});
}

TEST(SaveBackups, SameSecondGetsACounterAndTheNewestThreeStay) {
  vxtest::TempFolder dir;
  // This name shares the backups' prefix but has no timestamp after it, so neither listing,
  // trimming nor deleting may touch it.
  ASSERT_TRUE(eng::write_file_atomic(dir.path() / "vornix_save.backup_notes.json", "x"));
  ASSERT_TRUE(eng::write_file_atomic(dir.path() / "vornix_save.json", "save"));
  const auto a = vx::write_save_backup(dir.path(), "a", 1'700'000'000);
  const auto b = vx::write_save_backup(dir.path(), "b", 1'700'000'000);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->filename(), "vornix_save.backup_1700000000.json");
  EXPECT_EQ(b->filename(), "vornix_save.backup_1700000000_1.json");
  EXPECT_EQ(eng::read_file(*a), "a");
  // The third backup in the same second, followed by one a second later. Four have now been
  // written, so the oldest, "a", is dropped.
  ASSERT_TRUE(vx::write_save_backup(dir.path(), "c", 1'700'000'000));
  ASSERT_TRUE(vx::write_save_backup(dir.path(), "d", 1'700'000'001));
  const auto left = vx::list_save_backups(dir.path());
  ASSERT_EQ(left.size(), 3u);
  // The list runs from oldest to newest, and the counter orders files of the same second, so the
  // last entry is the newest.
  EXPECT_EQ(eng::read_file(left[0]), "b");
  EXPECT_EQ(eng::read_file(left[1]), "c");
  EXPECT_EQ(eng::read_file(left[2]), "d");
  // The result is not a count of removed files: it is 0 here although three were deleted.
  EXPECT_EQ(vx::delete_save_backups(dir.path()), 0);
  EXPECT_TRUE(vx::list_save_backups(dir.path()).empty());
  EXPECT_TRUE(eng::path_exists(dir.path() / "vornix_save.json"));
  EXPECT_TRUE(eng::path_exists(dir.path() / "vornix_save.backup_notes.json"));
}

}  // namespace
