/*
 * Checks which file names a local wipe may delete: numbered backups and damaged copies of the
 * save, the cloud state and the secrets, but not the save itself.
 */
#include "game/core/local_wipe.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(LocalWipe, only_the_games_own_progress_file_names_are_wiped) {
  const struct {
    const char* name;
    bool wiped;
  } cases[] = {{"vornix_save.backup_1700000000.json", true}, {"vornix_save.corrupt_1.json", true},
               {"cloud_sync.json", true},                     {"secrets.json", true},
               {"vornix_save.json", false},                   {"vornix_save.backup_.json", false},
               {"vornix_save.backup_1.json.tmp", false},       {"other_save.backup_1.json", false},
               {"vornix.lock", false},                         {"", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(is_wiped_file_name(c.name), c.wiped);
  }
  // A folder that does not exist counts as nothing removed, not as an error.
  EXPECT_EQ(remove_local_progress_files("/no/such/folder/here"), 0u);
}

}  // namespace
}  // namespace vx
