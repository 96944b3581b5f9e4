/*
 * Parses comma-separated text into a set of tags and checks look-up, adding and removing on it.
 */
#include "engine/sys/feature_tags.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

TEST(FeatureTags, parses_a_comma_list_ignoring_blanks_and_empty_names) {
  const FeatureTags tags = FeatureTags::parse(" web , channel_rustore,,shots ");
  EXPECT_TRUE(tags.has("web"));
  EXPECT_TRUE(tags.has("channel_rustore"));
  EXPECT_TRUE(tags.has("shots"));
  EXPECT_FALSE(tags.has(""));
  // Look-up compares whole names, so the start of "web" is no match.
  EXPECT_FALSE(tags.has("we"));
  EXPECT_EQ(tags.all().size(), 3u);
  EXPECT_TRUE(FeatureTags::parse("").all().empty());
}

TEST(FeatureTags, tags_can_be_added_and_removed_for_a_test) {
  FeatureTags tags;
  tags.add("web_site");
  EXPECT_TRUE(tags.has("web_site"));
  tags.remove("web_site");
  // Removing a tag that was not added changes nothing and raises no error.
  tags.remove("never_there");
  EXPECT_FALSE(tags.has("web_site"));
}

}  // namespace
}  // namespace eng
