/*
 * Exercises the file helpers on a real folder: atomic writes, plain reads, guarded reads of the
 * program's own files, and removal of leftover temporaries. The tests share a fixture that builds
 * paths in a temporary folder and counts its entries. That count is how a test notices a temporary
 * file left behind by a successful or failed write.
 */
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
  // Counts direct children without going into subfolders, so a folder with files in it adds one.
  int entries() const {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(_dir.path())) ++n;
    return n;
  }

  vxtest::TempFolder _dir;
};

TEST_F(FileUtil, write_then_read_gives_the_bytes_back_and_leaves_no_temporary_file) {
  // The explicit length keeps the zero byte and what follows; without it the text would end after
  // "a".
  const std::string bytes("a\0b\nc", 5);
  ASSERT_TRUE(write_file_atomic(file("save.json"), bytes));
  EXPECT_EQ(read_file(file("save.json")), bytes);
  ASSERT_TRUE(write_file_atomic(file("save.json"), "second"));
  EXPECT_EQ(read_file(file("save.json")), "second");
  // The second write replaced the first, and neither left its temporary beside the target.
  EXPECT_EQ(entries(), 1);
}

TEST_F(FileUtil, a_failed_write_keeps_the_old_file_and_reports_failure) {
  ASSERT_TRUE(write_file_atomic(file("save.json"), "old content"));
  {
    // Like a full disk: the new content cannot be written out.
    vxtest::FileSizeLimit limit(64);
    // 4096 bytes cannot fit under the 64-byte limit, so the write breaks off part way. The limit's
    // scope ends before the checks below.
    EXPECT_FALSE(write_file_atomic(file("save.json"), std::string(4096, 'x')));
  }
  EXPECT_EQ(read_file(file("save.json")), "old content");
  // The half-written temporary must be gone too, not just the old file kept.
  EXPECT_EQ(entries(), 1);
}

TEST_F(FileUtil, refuses_paths_whose_temporary_file_or_target_cannot_be_made) {
  EXPECT_FALSE(write_file_atomic(_dir.path() / "missing_folder" / "save.json", "x"));
  // A folder standing where the file should be cannot be replaced by a file.
  std::filesystem::create_directory(file("busy"));
  std::ofstream(file("busy") / "inside") << "keep";
  EXPECT_FALSE(write_file_atomic(file("busy"), "x"));
  EXPECT_EQ(read_file(file("busy") / "inside"), "keep");
  // Appending an empty name gives a path that ends in a separator and has no file name.
  EXPECT_FALSE(write_file_atomic(_dir.path() / "", "x"));
  // The one entry is the folder "busy"; the refused writes added nothing beside it.
  EXPECT_EQ(entries(), 1);
}

TEST_F(FileUtil, owner_only_files_get_mode_0600_whatever_the_umask) {
  // With a umask of 0 the system masks no permission bits, so the mode must come from the write
  // itself. The old value is put back before the first ASSERT, which would return early and leave
  // the whole process with umask 0.
  const mode_t old = ::umask(0);
  const bool ok = write_file_atomic(file("secret"), "s", FileAccess::OWNER_ONLY);
  ::umask(old);
  ASSERT_TRUE(ok);
  struct stat st {};
  ASSERT_EQ(::stat(file("secret").c_str(), &st), 0);
  // The mask drops the file type bits and keeps the nine permission bits.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FileUtil, read_gives_nothing_for_missing_files_and_folders) {
  EXPECT_FALSE(read_file(file("nothing")).has_value());
  EXPECT_FALSE(read_file(_dir.path()).has_value());
  EXPECT_FALSE(path_exists(file("nothing")));
  EXPECT_TRUE(path_exists(_dir.path()));
  ASSERT_TRUE(write_file_atomic(file("empty"), ""));
  // An empty file gives an empty text, which differs from the missing value that a failed read
  // gives.
  EXPECT_EQ(read_file(file("empty")), "");
}

TEST_F(FileUtil, own_files_are_read_only_when_they_are_regular_files_and_never_wait) {
  ASSERT_TRUE(write_file_atomic(file("save.json"), "text"));
  // Nobody writes to this pipe, so a plain blocking open for reading would hang the test.
  ASSERT_EQ(::mkfifo(file("pipe").c_str(), 0600), 0);
  std::filesystem::create_directory(file("folder"));
  std::filesystem::create_symlink(file("save.json"), file("link"));
  std::filesystem::create_symlink(file("nowhere"), file("dangling"));
  struct Case {
    const char* name;
    OwnFileStatus status;
  };
  // A link is judged as itself: "link" is refused although it leads to a readable file, and
  // "dangling" counts as present, not as MISSING.
  const Case cases[] = {
      {"save.json", OwnFileStatus::READ},     {"nothing", OwnFileStatus::MISSING},
      {"pipe", OwnFileStatus::NOT_A_FILE},    {"folder", OwnFileStatus::NOT_A_FILE},
      {"link", OwnFileStatus::NOT_A_FILE},    {"dangling", OwnFileStatus::NOT_A_FILE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const OwnFile got = read_own_file(file(c.name));
    EXPECT_EQ(got.status, c.status);
    EXPECT_EQ(got.text, c.status == OwnFileStatus::READ ? "text" : "");
  }
  EXPECT_TRUE(read_own_file(file("save.json")).owned);
}

TEST_F(FileUtil, a_private_file_readable_by_others_is_narrowed_as_it_is_read) {
  ASSERT_TRUE(write_file_atomic(file("secret"), "s"));
  // Sets the starting mode outright, so the test does not depend on the umask during the write.
  ASSERT_EQ(::chmod(file("secret").c_str(), 0644), 0);
  EXPECT_EQ(read_own_file(file("secret"), true).text, "s");
  struct stat st {};
  ASSERT_EQ(::stat(file("secret").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST_F(FileUtil, only_the_leftover_temporaries_of_the_named_file_are_removed) {
  const char* leftovers[] = {".save.json.tmp.41.1", ".save.json.tmp.7.12"};
  // Each name misses the pattern of a dot, the file name, ".tmp." and two dot-separated numbers in
  // one way: a number absent or not all digits, another file's name, no leading dot, or a suffix.
  const char* kept[] = {"save.json", ".save.json.tmp.", ".save.json.tmp.41", ".save.json.tmp.41.1x", ".save.json.tmp.x.1",
                        ".other.json.tmp.41.1", "save.json.tmp.41.1", ".save.json.tmp.41.1.bak"};
  for (const char* name : leftovers) std::ofstream(file(name)) << "half";
  for (const char* name : kept) std::ofstream(file(name)) << "keep";
  // A leftover link goes, and what it points to stays; a folder of that name is not the game's.
  std::filesystem::create_directory(file("elsewhere"));
  std::ofstream(file("elsewhere") / "target") << "keep";
  std::filesystem::create_symlink(file("elsewhere") / "target", file(".save.json.tmp.9.9"));
  std::filesystem::create_directory(file(".save.json.tmp.8.8"));

  // Two files and the link 9.9 make 3; the folder 8.8 fits the pattern but is neither removed nor
  // counted.
  EXPECT_EQ(remove_leftover_temporaries(_dir.path(), "save.json"), 3);
  for (const char* name : leftovers) EXPECT_FALSE(path_exists(file(name))) << name;
  EXPECT_FALSE(path_exists(file(".save.json.tmp.9.9")));
  for (const char* name : kept) EXPECT_EQ(read_file(file(name)), "keep") << name;
  EXPECT_EQ(read_file(file("elsewhere") / "target"), "keep");
  EXPECT_TRUE(path_exists(file(".save.json.tmp.8.8")));
  EXPECT_EQ(remove_leftover_temporaries(file("nothing"), "save.json"), 0);
}

}  // namespace
}  // namespace eng
