/*
 * Checks that a folder's lock has one holder at a time, follows a move and ends with its owner's
 * scope.
 */
#include "engine/io/data_dir_lock.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

using State = DataDirLock::State;

TEST(DataDirLock, one_holder_per_folder_under_any_path_until_it_lets_go) {
  vxtest::TempFolder tmp;
  std::filesystem::create_directory(tmp.path() / "a");
  std::filesystem::create_directory(tmp.path() / "b");
  std::filesystem::create_directory_symlink(tmp.path() / "a", tmp.path() / "also_a");
  {
    DataDirLock first = DataDirLock::acquire(tmp.path() / "a");
    ASSERT_EQ(first.state(), State::HELD);
    EXPECT_EQ(DataDirLock::acquire(tmp.path() / "a").state(), State::BUSY);
    // The symlink leads to the same folder, so the lock goes by the folder and not its spelling.
    // These attempts also come from the holder's own process, so exclusion works between lock
    // objects.
    EXPECT_EQ(DataDirLock::acquire(tmp.path() / "also_a").state(), State::BUSY);
    EXPECT_EQ(DataDirLock::acquire(tmp.path() / "b").state(), State::HELD);
    // A moved lock is still held; the moved-from one holds nothing.
    DataDirLock moved = std::move(first);
    EXPECT_EQ(moved.state(), State::HELD);
    EXPECT_EQ(DataDirLock::acquire(tmp.path() / "a").state(), State::BUSY);
  }
  // Both objects are gone here, so the folder can be taken again.
  EXPECT_EQ(DataDirLock::acquire(tmp.path() / "a").state(), State::HELD);
  EXPECT_EQ(DataDirLock::acquire(tmp.path() / "missing").state(), State::UNSUPPORTED);
}

}  // namespace
}  // namespace eng
