#include "engine/io/file_util.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace eng {
namespace {

class FileUtil : public ::testing::Test {
protected:
  std::filesystem::path file(const char* name) const { return _dir.path() / name; }
  int entries() const {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(_dir.path())) ++n;
    return n;
  }

  vxtest::TempFolder _dir;
};

TEST_F(FileUtil, write_then_read_gives_the_bytes_back_and_leaves_no_temporary_file) {
  const std::string bytes("a\0b\nc", 5);
  ASSERT_TRUE(write_file_atomic(file("save.json"), bytes));
  EXPECT_EQ(read_file(file("save.json")), bytes);
  ASSERT_TRUE(write_file_atomic(file("save.json"), "second"));
  EXPECT_EQ(read_file(file("save.json")), "second");
  EXPECT_EQ(entries(), 1);
}

TEST_F(FileUtil, a_failed_write_keeps_the_old_file_and_reports_failure) {
  ASSERT_TRUE(write_file_atomic(file("save.json"), "old content"));
  {
    // Like a full disk: the new content cannot be written out.
    vxtest::FileSizeLimit limit(64);
    EXPECT_FALSE(write_file_atomic(file("save.json"), std::string(4096, 'x')));
  }
  EXPECT_EQ(read_file(file("save.json")), "old content");
  EXPECT_EQ(entries(), 1);
}

TEST_F(FileUtil, refuses_paths_whose_temporary_file_or_target_cannot_be_made) {
  EXPECT_FALSE(write_file_atomic(_dir.path() / "missing_folder" / "save.json", "x"));
  // A folder standing where the file should be cannot be replaced by a file.
  std::filesystem::create_directory(file("busy"));
  std::ofstream(file("busy") / "inside") << "keep";
  EXPECT_FALSE(write_file_atomic(file("busy"), "x"));
  EXPECT_EQ(read_file(file("busy") / "inside"), "keep");
  EXPECT_FALSE(write_file_atomic(_dir.path() / "", "x"));
  EXPECT_EQ(entries(), 1);
}

TEST_F(FileUtil, owner_only_files_get_mode_0600_whatever_the_umask) {
  const mode_t old = ::umask(0);
  const bool ok = write_file_atomic(file("secret"), "s", FileAccess::OWNER_ONLY);
  ::umask(old);
  ASSERT_TRUE(ok);
  struct stat st {};
  ASSERT_EQ(::stat(file("secret").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FileUtil, read_gives_nothing_for_missing_files_and_folders) {
  EXPECT_FALSE(read_file(file("nothing")).has_value());
  EXPECT_FALSE(read_file(_dir.path()).has_value());
  EXPECT_FALSE(path_exists(file("nothing")));
  EXPECT_TRUE(path_exists(_dir.path()));
  ASSERT_TRUE(write_file_atomic(file("empty"), ""));
  EXPECT_EQ(read_file(file("empty")), "");
}

}  // namespace
}  // namespace eng
