// The lifetime quest counters and the equipped board effect: what a count does to the stored map, how
// a counter reads back, and which effect a record names.
#include "game/core/quest_counters.h"

#include "game/core/save_numbers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace vx {
namespace {

using nlohmann::json;

// A count that changes nothing returns an empty optional, so the caller can tell that there is
// nothing to store. Otherwise the whole new map comes back with the other counters kept. Unusable
// old values count as zero: -40 plus 3 gives 3. A real loses its fraction, so 12.9 plus 3 gives
// 15.
TEST(QuestCounters, a_count_raises_the_stored_counter_or_changes_nothing) {
  struct Case {
    const char* name;
    json stored;
    const char* key;
    std::int64_t amount;
    std::optional<json> expected;
  };
  const Case cases[] = {
      {"zero_is_ignored", json{{"gems_matched", 4}}, "gems_matched", 0, std::nullopt},
      {"negative_is_ignored", json{{"gems_matched", 4}}, "gems_matched", -3, std::nullopt},
      {"a_new_key_starts_at_zero", json{{"gems_matched", 4}}, "online_wins", 1, json{{"gems_matched", 4}, {"online_wins", 1}}},
      {"a_stored_real_is_truncated_first", json{{"specials_used", 12.0}}, "specials_used", 3, json{{"specials_used", 15}}},
      {"a_fractional_real_too", json{{"specials_used", 12.9}}, "specials_used", 3, json{{"specials_used", 15}}},
      {"not_a_map_starts_empty", json::array({1, 2}), "gems_matched", 2, json{{"gems_matched", 2}}},
      {"a_negative_counter_counts_from_zero", json{{"gems_matched", -40}}, "gems_matched", 3, json{{"gems_matched", 3}}},
      {"a_text_counter_counts_from_zero", json{{"gems_matched", "many"}}, "gems_matched", 2, json{{"gems_matched", 2}}},
      {"the_top_of_the_range_holds", json{{"gems_matched", MAX_SAVE_NUMBER - 1}}, "gems_matched", 5,
       json{{"gems_matched", MAX_SAVE_NUMBER}}},
      {"a_counter_past_the_top_holds_too", json{{"gems_matched", std::numeric_limits<std::int64_t>::max()}}, "gems_matched",
       std::numeric_limits<std::int64_t>::max(), json{{"gems_matched", MAX_SAVE_NUMBER}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The last two rows guard the upper end. A counter one below MAX_SAVE_NUMBER plus 5 stops at
    // the maximum, and two values at the top of the 64-bit range must be limited without the
    // addition overflowing.
    EXPECT_EQ(QuestCounters::add_stat(c.stored, c.key, c.amount), c.expected);
  }
}

// Reading applies the same repairs as counting: 4.7 reads as 4, and a negative, a text or a
// missing counter as 0. A caller therefore needs no checks of its own, not even when the progress
// is a list instead of a map.
TEST(QuestCounters, a_counter_reads_as_a_whole_number_not_below_zero) {
  const json progress = {{"gems_matched", 9}, {"specials_used", 4.7}, {"arena_wins", -2}, {"online_wins", "x"}};
  EXPECT_EQ(QuestCounters::stat(progress, "gems_matched"), 9);
  EXPECT_EQ(QuestCounters::stat(progress, "specials_used"), 4);
  EXPECT_EQ(QuestCounters::stat(progress, "arena_wins"), 0);
  EXPECT_EQ(QuestCounters::stat(progress, "online_wins"), 0);
  EXPECT_EQ(QuestCounters::stat(progress, "campaign_wins"), 0);
  EXPECT_EQ(QuestCounters::stat(json::array(), "gems_matched"), 0);
}

// A missing, empty or non-text entry names no effect, so the classic one is used, and a record
// that is null is treated the same way. A non-empty text is returned as stored.
TEST(QuestCounters, the_equipped_effect_falls_back_to_classic) {
  EXPECT_EQ(QuestCounters::equipped_effect_id(json::object()), "fx_classic");
  EXPECT_EQ(QuestCounters::equipped_effect_id(json()), "fx_classic");
  EXPECT_EQ(QuestCounters::equipped_effect_id(json{{"equipped_effect", ""}}), "fx_classic");
  EXPECT_EQ(QuestCounters::equipped_effect_id(json{{"equipped_effect", 7}}), "fx_classic");
  EXPECT_EQ(QuestCounters::equipped_effect_id(json{{"equipped_effect", "fx_void"}}), "fx_void");
}

}  // namespace
}  // namespace vx
