// The board's in-memory services keep quest counts and the equipped effect under the save's rules and
// announce each change.
#include "game/board/memory_board_services.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(MemoryBoardServices, announces_each_change_and_only_changes) {
  MemoryBoardServices services;
  int announced = 0;
  services.quests_changed.connect([&] { ++announced; });
  services.record_quest_stat("gems_matched", 3);
  services.record_quest_stat("gems_matched", 0);
  services.record_quest_stat("gems_matched", -1);
  services.record_quest_stat("gems_matched", 2);
  EXPECT_EQ(announced, 2);
  EXPECT_EQ(services.quest_stat("gems_matched"), 5);
  EXPECT_EQ(services.quest_stat("arena_wins"), 0);
  EXPECT_EQ(services.equipped_effect_id(), "fx_classic");
  services.set_equipped_effect("fx_frost");
  EXPECT_EQ(services.equipped_effect_id(), "fx_frost");
}

}  // namespace
}  // namespace vx
