/*
 * Passes argument lists to parse_run_options() and checks the options that come out, or that the
 * result is not ok. Options that were not given stay empty optionals, so a caller can tell "not
 * set" from a value. Refusals are checked only through ok(), so the wording of those errors is
 * free to change.
 */
#include "engine/backend/headless/run_options.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(RunOptions, reads_a_headless_run_with_screenshots) {
  // The time ends at the first colon, so "0.9:a/b:c.png" keeps the second colon as part of its
  // path. The feature list is split at commas and the space after a comma is dropped.
  const auto r = parse_run_options({"--headless", "--run-for", "1", "--screenshot", "0.5:shot.png", "--screenshot",
                                    "0.9:a/b:c.png", "--features", "web, shots", "--data-dir", "/tmp/x", "--dump",
                                    "3.5:out/menu.json", "--api-base", "http://127.0.0.1:8080", "--test-token", "t0"});
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_TRUE(r.options.headless);
  EXPECT_DOUBLE_EQ(*r.options.run_for, 1.0);
  ASSERT_EQ(r.options.screenshots.size(), 2u);
  EXPECT_DOUBLE_EQ(r.options.screenshots[0].at_seconds, 0.5);
  EXPECT_EQ(r.options.screenshots[1].path, "a/b:c.png");
  EXPECT_EQ(*r.options.features, (std::vector<std::string>{"web", "shots"}));
  EXPECT_EQ(*r.options.data_dir, "/tmp/x");
  ASSERT_EQ(r.options.dumps.size(), 1u);
  EXPECT_DOUBLE_EQ(r.options.dumps[0].at_seconds, 3.5);
  EXPECT_EQ(r.options.dumps[0].path, "out/menu.json");
  EXPECT_EQ(*r.options.api_base, "http://127.0.0.1:8080");
  EXPECT_EQ(*r.options.test_token, "t0");
}

TEST(RunOptions, refuses_what_it_cannot_read) {
  // The window sizes probe both limits from outside: a side of 10 and a side of 9000 are refused,
  // while the next test accepts 16 and 8192.
  const std::vector<std::vector<std::string>> bad = {
      {"--run-for"}, {"--run-for", "soon"}, {"--run-for", "-1"}, {"--screenshot", "shot.png"},
      {"--screenshot", "1:"}, {"--fullscreen"}, {"--window"}, {"--window", "1080"}, {"--window", "1080x"},
      {"--window", "x2400"}, {"--window", "1080x-2400"}, {"--window", "1080x2400x3"}, {"--window", "10x2400"},
      {"--window", "1080x9000"}, {"--window", "1080 x 2400"}, {"--dump", "menu.json"}, {"--dump", "x:menu.json"},
      {"--api-base"}, {"--test-token"},
  };
  for (const auto& args : bad) {
    // A case may hold the option alone, so its second word is added to the trace only if there is
    // one.
    SCOPED_TRACE(args[0] + (args.size() > 1 ? " " + args[1] : ""));
    EXPECT_FALSE(parse_run_options(args).ok());
  }
}

TEST(RunOptions, reads_the_window_size_in_pixels) {
  struct Case {
    const char* text;
    WindowSize expected;
  };
  // The third text uses the UTF-8 multiplication sign as its separator. Its literal is split there
  // because a hex escape swallows the hex digits that follow it, and 1280 would become part of the
  // escape.
  const Case cases[] = {
      {"1080x2400", {1080, 2400}}, {"1280X720", {1280, 720}}, {"720\xC3\x97" "1280", {720, 1280}}, {"16x8192", {16, 8192}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto r = parse_run_options({"--headless", "--window", c.text});
    ASSERT_TRUE(r.ok()) << r.error;
    ASSERT_TRUE(r.options.window.has_value());
    EXPECT_EQ(*r.options.window, c.expected);
  }
  EXPECT_FALSE(parse_run_options({"--headless"}).options.window.has_value());
}

}  // namespace
}  // namespace eng
