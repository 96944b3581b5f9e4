/*
 * Puts the memory store and the file store through one shared round trip, then checks how the file
 * store guards its file on disk. The file tests change the disk behind the store's back, with
 * wider permissions, a link, a pipe, a folder or broken JSON, and look at the next get and set.
 * The last two tests go through open_secret_store, whose choice depends on the session bus address
 * in the environment.
 */
#include "engine/sys/secret_store.h"

#include "engine/core/log.h"
#include "engine/io/file_util.h"
#include "engine/sys/file_secret_store.h"
#include "engine/sys/memory_secret_store.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace eng {
namespace {

// The same contract for every store that can run without a desktop session.
void check_round_trip(SecretStore& store) {
  EXPECT_FALSE(store.get("online_auth_token").has_value());
  // A failing ASSERT leaves only this helper; the calling test carries on with its next line.
  ASSERT_TRUE(store.set("online_auth_token", "tok-1"));
  ASSERT_TRUE(store.set("other", "x"));
  EXPECT_EQ(store.get("online_auth_token"), "tok-1");
  ASSERT_TRUE(store.set("online_auth_token", "tok-2"));
  EXPECT_EQ(store.get("online_auth_token"), "tok-2");
  ASSERT_TRUE(store.erase("online_auth_token"));
  EXPECT_FALSE(store.get("online_auth_token").has_value());
  // Erasing a key that is already gone counts as success.
  EXPECT_TRUE(store.erase("online_auth_token"));
  // "other" stays in the store when the helper returns, and the file test reads it back through a
  // second store.
  EXPECT_EQ(store.get("other"), "x");
}

// Keeps only the nine permission bits, so the file type does not disturb the comparison. A path
// that cannot be read gives 0, which equals neither 0700 nor 0600 and so fails the check.
mode_t mode_of(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? (st.st_mode & 0777) : 0;
}

TEST(SecretStore, memory_and_file_stores_keep_set_get_erase_alike) {
  MemorySecretStore memory;
  check_round_trip(memory);
  vxtest::TempFolder tmp;
  // Nothing here creates "data" beforehand: the store has to make its own folder for the first set
  // to succeed.
  FileSecretStore file(tmp.path() / "data");
  check_round_trip(file);
  // A second store on the same folder sees the same file.
  FileSecretStore again(tmp.path() / "data");
  EXPECT_EQ(again.get("other"), "x");
}

TEST(SecretStore, the_file_store_keeps_its_file_and_folder_owner_only) {
  vxtest::TempFolder tmp;
  const auto folder = tmp.path() / "data";
  FileSecretStore store(folder);
  ASSERT_TRUE(store.set("k", "v"));
  EXPECT_EQ(mode_of(folder), 0700u);
  EXPECT_EQ(mode_of(store.file_path()), 0600u);
  // Widened by hand: the next read takes it back.
  ::chmod(store.file_path().c_str(), 0644);
  EXPECT_EQ(store.get("k"), "v");
  EXPECT_EQ(mode_of(store.file_path()), 0600u);
}

TEST(SecretStore, the_file_store_does_not_follow_a_planted_link) {
  vxtest::TempFolder tmp;
  const auto folder = tmp.path() / "data";
  FileSecretStore store(folder);
  // The link's target is valid JSON that holds the key asked for, so a store that followed the
  // link would return "planted" and not an empty result.
  ASSERT_TRUE(write_file_atomic(tmp.path() / "elsewhere.json", "{\"k\": \"planted\"}"));
  std::filesystem::create_symlink(tmp.path() / "elsewhere.json", store.file_path());
  LogCapture log;
  EXPECT_FALSE(store.get("k").has_value());
  EXPECT_FALSE(store.set("k", "v"));
  // One message comes from the get and one from the set.
  EXPECT_EQ(log.count("[SecretStore.File] the secret file cannot be opened"), 2u);
  EXPECT_EQ(read_file(tmp.path() / "elsewhere.json"), "{\"k\": \"planted\"}");
}

TEST(SecretStore, a_pipe_or_a_folder_in_place_of_the_file_is_refused_without_waiting) {
  // Opening a named pipe for reading normally blocks until a writer appears, so a store that
  // simply opened the path would hang the test here and not fail it.
  for (const bool pipe : {true, false}) {
    SCOPED_TRACE(pipe ? "a named pipe" : "a folder");
    vxtest::TempFolder tmp;
    FileSecretStore store(tmp.path());
    if (pipe)
      ASSERT_EQ(::mkfifo(store.file_path().c_str(), 0600), 0);
    else
      ASSERT_TRUE(std::filesystem::create_directory(store.file_path()));
    LogCapture log;
    EXPECT_FALSE(store.get("k").has_value());
    EXPECT_FALSE(store.set("k", "v"));
    EXPECT_EQ(log.count("[SecretStore.File] the secret file cannot be opened"), 2u);
  }
}

TEST(SecretStore, a_damaged_file_reads_as_empty_and_is_replaced_on_the_next_set) {
  vxtest::TempFolder tmp;
  FileSecretStore store(tmp.path());
  ASSERT_TRUE(write_file_atomic(store.file_path(), "{not json", FileAccess::OWNER_ONLY));
  LogCapture log;
  // Damage is not an error for the caller: the key just looks absent, and the log tells the
  // difference.
  EXPECT_FALSE(store.get("k").has_value());
  EXPECT_TRUE(log.contains("the secret file is damaged"));
  ASSERT_TRUE(store.set("k", "v"));
  EXPECT_EQ(store.get("k"), "v");
}

TEST(SecretStore, without_a_session_bus_the_best_store_is_the_owner_only_file) {
  vxtest::TempFolder tmp;
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  // The value is copied before the variable is unset, because the pointer from getenv may not
  // outlive that change.
  const std::string saved_bus = bus ? bus : "";
  ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
  auto store = open_secret_store(tmp.path());
  // The variable goes back before the first ASSERT, since a failing one returns at once and would
  // leave later tests without a bus address.
  if (bus) ::setenv("DBUS_SESSION_BUS_ADDRESS", saved_bus.c_str(), 1);
  ASSERT_NE(store, nullptr);
  ASSERT_TRUE(store->set("k", "v"));
  EXPECT_EQ(mode_of(tmp.path() / std::string(FileSecretStore::FILE_NAME)), 0600u);
}

TEST(SecretStore, a_session_bus_without_a_secret_service_falls_back_quietly_to_the_file) {
  // Run under dbus-run-session to cover this; an ordinary test run has no session bus.
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus) GTEST_SKIP() << "no session bus";
  vxtest::TempFolder tmp;
  auto store = open_secret_store(tmp.path());
  ASSERT_NE(store, nullptr);
  // Any other store type means that a real service took the request. Skipping here keeps the test
  // from writing its key there.
  if (!dynamic_cast<FileSecretStore*>(store.get())) GTEST_SKIP() << "a secret service answers here";
  ASSERT_TRUE(store->set("k", "v"));
  EXPECT_EQ(store->get("k"), "v");
}

}  // namespace
}  // namespace eng
