// The lifetime quest counters and the equipped board effect, as the board's in-memory services keep
// them: what a count does to the stored map, and when the change is announced.
#include "game/board/quest_counters.h"

#include "game/board/memory_board_services.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace vx {
namespace {

using nlohmann::json;

// add_stat returns the new map instead of editing the stored one, so each case compares a whole
// map and also proves that other keys survive.
TEST(QuestCounters, a_count_raises_the_stored_counter_or_changes_nothing) {
  // TOP - 1 plus 5 would overflow a signed 64-bit integer, so the sum has to stop at TOP.
  constexpr std::int64_t TOP = std::numeric_limits<std::int64_t>::max();
  struct Case {
    const char* name;
    json stored;
    const char* key;
    int amount;
    // Empty means no change. Returning the stored map unaltered would fail the ignored cases,
    // since nullopt equals only an empty result.
    std::optional<json> expected;
  };
  const Case cases[] = {
      {"zero_is_ignored", json{{"gems_matched", 4}}, "gems_matched", 0, std::nullopt},
      {"negative_is_ignored", json{{"gems_matched", 4}}, "gems_matched", -3, std::nullopt},
      {"a_new_key_starts_at_zero", json{{"gems_matched", 4}}, "online_wins", 1, json{{"gems_matched", 4}, {"online_wins", 1}}},
      {"a_stored_real_is_truncated_first", json{{"specials_used", 12.0}}, "specials_used", 3, json{{"specials_used", 15}}},
      {"a_fractional_real_too", json{{"specials_used", 12.9}}, "specials_used", 3, json{{"specials_used", 15}}},
      {"not_a_map_starts_empty", json::array({1, 2}), "gems_matched", 2, json{{"gems_matched", 2}}},
      {"the_top_of_the_range_holds", json{{"gems_matched", TOP - 1}}, "gems_matched", 5, json{{"gems_matched", TOP}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(QuestCounters::add_stat(c.stored, c.key, c.amount), c.expected);
  }
}

// Null, an empty string and a number all count as no choice, while a non-empty id comes back as it
// is.
TEST(QuestCounters, the_equipped_effect_falls_back_to_classic) {
  EXPECT_EQ(QuestCounters::equipped_effect_id(json()), "fx_classic");
  EXPECT_EQ(QuestCounters::equipped_effect_id(json("")), "fx_classic");
  EXPECT_EQ(QuestCounters::equipped_effect_id(json(7)), "fx_classic");
  EXPECT_EQ(QuestCounters::equipped_effect_id(json("fx_void")), "fx_void");
}

TEST(MemoryBoardServices, announces_each_change_and_only_changes) {
  MemoryBoardServices services;
  int announced = 0;
  services.quests_changed.connect([&] { ++announced; });
  services.record_quest_stat("gems_matched", 3);
  services.record_quest_stat("gems_matched", 0);
  services.record_quest_stat("gems_matched", -1);
  services.record_quest_stat("gems_matched", 2);
  // Only the counts of 3 and 2 are announced; 0 and -1 leave both the total and the signal alone.
  // This is read before the effect changes, so it says nothing about announcing that.
  EXPECT_EQ(announced, 2);
  EXPECT_EQ(services.quest_stat("gems_matched"), 5);
  // A key that was never recorded reads as zero.
  EXPECT_EQ(services.quest_stat("arena_wins"), 0);
  EXPECT_EQ(services.equipped_effect_id(), "fx_classic");
  services.set_equipped_effect("fx_frost");
  EXPECT_EQ(services.equipped_effect_id(), "fx_frost");
}

}  // namespace
}  // namespace vx
