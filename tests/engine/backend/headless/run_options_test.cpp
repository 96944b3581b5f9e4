#include "engine/backend/headless/run_options.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(RunOptions, reads_a_headless_run_with_screenshots) {
  const auto r = parse_run_options({"--headless", "--run-for", "1", "--screenshot", "0.5:shot.png", "--screenshot",
                                    "0.9:a/b:c.png", "--features", "web, shots", "--data-dir", "/tmp/x"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_DOUBLE_EQ(*r.options.run_for, 1.0);
  ASSERT_EQ(r.options.screenshots.size(), 2u);
  EXPECT_DOUBLE_EQ(r.options.screenshots[0].at_seconds, 0.5);
  EXPECT_EQ(r.options.screenshots[1].path, "a/b:c.png");
  EXPECT_EQ(*r.options.features, (std::vector<std::string>{"web", "shots"}));
  EXPECT_EQ(*r.options.data_dir, "/tmp/x");
}

TEST(RunOptions, refuses_what_it_cannot_read) {
  const std::vector<std::vector<std::string>> bad = {
      {"--run-for"}, {"--run-for", "soon"}, {"--run-for", "-1"}, {"--screenshot", "shot.png"},
      {"--screenshot", "1:"}, {"--fullscreen"},
  };
  for (const auto& args : bad) {
    SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
    EXPECT_FALSE(parse_run_options(args).ok());
  }
}

}  // namespace
}  // namespace eng
