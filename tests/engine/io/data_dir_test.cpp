/*
 * Checks where the data folder is placed and how it is opened. The environment comes in as a
 * lookup function, so the resolve cases run on fixed maps and never touch the real variables. The
 * open tests work on a temporary folder and read the permissions back with stat().
 */
#include "engine/io/data_dir.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sys/stat.h>

namespace eng {
namespace {

// Builds a lookup over a fixed set of variables. The lambda keeps its own copy of the map, so it
// stays valid after this function returns; std::less<> lets find() take the string_view directly.
DataDir::EnvLookup env_of(std::map<std::string, std::string, std::less<>> vars) {
  return [vars](std::string_view name) -> std::optional<std::string> {
    const auto it = vars.find(name);
    if (it == vars.end()) return std::nullopt;
    return it->second;
  };
}

TEST(DataDir, resolves_by_option_then_variable_then_xdg_then_home) {
  struct Case {
    const char* name;
    std::optional<std::filesystem::path> option;
    std::map<std::string, std::string, std::less<>> env;
    std::optional<std::filesystem::path> expected;
  };
  // The option and VORNIX_DATA_DIR are used as given, while the XDG and HOME fallbacks get
  // "vornix" appended. Where several sources are set, the expected path shows which one won.
  const Case cases[] = {
      {"option wins", "/opt/d", {{"VORNIX_DATA_DIR", "/v"}, {"HOME", "/h"}}, "/opt/d"},
      {"variable", std::nullopt, {{"VORNIX_DATA_DIR", "/v"}, {"XDG_DATA_HOME", "/x"}}, "/v"},
      {"empty variable is unset", std::nullopt, {{"VORNIX_DATA_DIR", ""}, {"XDG_DATA_HOME", "/x"}}, "/x/vornix"},
      {"xdg", std::nullopt, {{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}}, "/x/vornix"},
      {"relative xdg is ignored", std::nullopt, {{"XDG_DATA_HOME", "x"}, {"HOME", "/h"}}, "/h/.local/share/vornix"},
      {"home", std::nullopt, {{"HOME", "/h"}}, "/h/.local/share/vornix"},
      {"nothing at all", std::nullopt, {}, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DataDir::resolve(c.option, env_of(c.env)), c.expected);
  }
}

TEST(DataDir, open_creates_the_folder_and_parents_owner_only) {
  vxtest::TempFolder tmp;
  const auto dir = DataDir::open(std::nullopt, env_of({{"XDG_DATA_HOME", (tmp.path() / "a" / "b").string()}}));
  ASSERT_TRUE(dir.has_value());
  EXPECT_EQ(dir->path(), tmp.path() / "a" / "b" / "vornix");
  EXPECT_EQ(dir->file("vornix_save.json"), dir->path() / "vornix_save.json");
  // Checks a parent made along the way as well as the final folder.
  for (const auto& p : {tmp.path() / "a", dir->path()}) {
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    // st_mode also holds the file type, so the mask keeps just the permission bits.
    EXPECT_EQ(st.st_mode & 0777, 0700u) << p;
  }
}

TEST(DataDir, open_narrows_an_existing_open_folder_and_fails_on_a_file) {
  vxtest::TempFolder tmp;
  const auto open_folder = tmp.path() / "open";
  ::mkdir(open_folder.c_str(), 0755);
  ASSERT_TRUE(DataDir::open(open_folder).has_value());
  struct stat st {};
  ASSERT_EQ(::stat(open_folder.c_str(), &st), 0);
  // The folder began with group and other access; opening it must leave access for the owner
  // alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);

  const auto a_file = tmp.path() / "file";
  std::ofstream(a_file) << "x";
  EXPECT_FALSE(DataDir::open(a_file).has_value());
  // A regular file cannot be a parent folder, so creating anything below it must fail too.
  EXPECT_FALSE(DataDir::open(a_file / "below").has_value());
}

}  // namespace
}  // namespace eng
