// A campaign stage's portals go to the board as they stand in the stage record.
#include "game/board/board.h"
#include "game/progress/campaign_catalog.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(StagePortals, the_board_plays_the_pairs_of_the_stage_record) {
  for (const std::int64_t stage : {1, 8, 75, 90}) {
    SCOPED_TRACE(stage);
    const StageRecord record = CampaignCatalog::get_stage(stage);
    Board board;
    board.set_portals(record.portal_pairs);
    EXPECT_EQ(board.portal_pairs(), record.portal_pairs);
    for (const PortalPair& pair : record.portal_pairs) {
      EXPECT_EQ(board.partner_of(pair.a), pair.b);
      EXPECT_EQ(board.partner_of(pair.b), pair.a);
    }
  }
}

}  // namespace
}  // namespace vx
