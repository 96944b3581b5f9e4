/*
 * Checks that asset names resolve only below the root folder, first by name rules alone and then
 * against real files in a temporary folder.
 */
#include "engine/io/assets.h"

#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace eng {
namespace {

TEST(Assets, refuses_names_that_could_leave_the_folder) {
  struct Case {
    const char* name;
    bool safe;
  };
  // Refused are empty names, absolute paths, "." or ".." as a part, empty parts from a doubled or
  // trailing slash, and the backslash case.
  const Case cases[] = {
      {"adtest.flag", true},        {"audio/menu.ogg", true},  {"", false},
      {"/etc/passwd", false},       {"../secret", false},      {"audio/../../x", false},
      {"audio/..", false},          {"./adtest.flag", false},  {"audio//menu.ogg", false},
      {"audio/", false},            {"a\\..\\b", false},       {"..", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Assets::is_safe_name(c.name), c.safe);
    EXPECT_EQ(Assets("/data").path(c.name).has_value(), c.safe);
  }
}

TEST(Assets, finds_and_reads_files_below_its_root_only) {
  vxtest::TempFolder tmp;
  std::filesystem::create_directories(tmp.path() / "pack" / "audio");
  std::ofstream(tmp.path() / "pack" / "adtest.flag") << "1";
  // This file really exists, so the refusals below come from its name and not from a missing file.
  std::ofstream(tmp.path() / "outside.txt") << "no";
  const Assets assets(tmp.path() / "pack");
  EXPECT_TRUE(assets.exists("adtest.flag"));
  EXPECT_EQ(assets.read("adtest.flag"), "1");
  EXPECT_FALSE(assets.exists("audio"));
  EXPECT_FALSE(assets.exists("missing.ogg"));
  EXPECT_FALSE(assets.exists("../outside.txt"));
  EXPECT_FALSE(assets.read("../outside.txt").has_value());
  // No such file was created: path() builds the location without requiring it to exist.
  EXPECT_EQ(assets.path("audio/x.ogg"), tmp.path() / "pack" / "audio" / "x.ogg");
}

}  // namespace
}  // namespace eng
