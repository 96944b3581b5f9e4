/*
 * Checks the daily reward card through static functions, without building the modal: layout()
 * turns the screen size and the missed-day flag into positions, and the text functions turn
 * catalogue rows into the words of a cell.
 */
#include "game/menus/daily_reward_modal.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

TEST(DailyRewardModal, the_calendar_moves_down_under_the_missed_day_notice) {
  // The card leaves 40 px of the screen width free. Inside it, two margins of 22 and three gaps of
  // 10 leave 606 px, or 151.5 for each of four cells. The notice moves the grid and the card's end
  // down by 24.
  const DailyLayout plain = DailyRewardModal::layout({720, 1280}, false);
  EXPECT_FLOAT_EQ(plain.card_width, 680.0f);
  EXPECT_FLOAT_EQ(plain.grid_top, 84.0f);
  EXPECT_FLOAT_EQ(plain.cell_width, 151.5f);
  EXPECT_FLOAT_EQ(plain.buttons_top, 402.0f);
  EXPECT_FLOAT_EQ(plain.card_height, 502.0f);
  const DailyLayout reset = DailyRewardModal::layout({720, 1280}, true);
  EXPECT_FLOAT_EQ(reset.grid_top, 108.0f);
  EXPECT_FLOAT_EQ(reset.card_height, 526.0f);
  // Four cells, then three, 10 px apart across and 152 px down.
  EXPECT_EQ(plain.cell_position(0), (eng::Vec2{22, 84}));
  EXPECT_EQ(plain.cell_position(3), (eng::Vec2{22 + 3 * 161.5f, 84}));
  EXPECT_EQ(plain.cell_position(4), (eng::Vec2{22, 236}));
  EXPECT_EQ(plain.cell_position(6), (eng::Vec2{22 + 2 * 161.5f, 236}));
  // A narrow screen narrows the card.
  EXPECT_FLOAT_EQ(DailyRewardModal::layout({600, 1280}, false).card_width, 560.0f);
}

TEST(DailyRewardModal, the_seven_cells_show_their_reward_and_booster_line) {
  const struct {
    const char* reward;
    const char* boosters;
  } want[] = {
      {"💰 70", "+🔨"},   {"💰 110", "+🚀"}, {"🎁", "+💣"},        {"💎 6", "+☄\xEF\xB8\x8F"},
      {"💰 160", "+🔨×2"}, {"🎁", "+🚀💣"},   {"🎁", "+🔨🚀💣☄\xEF\xB8\x8F"},
  };
  const auto& rows = GameManager::daily_rewards();
  // The catalogue sets the number of turns, so want must have an entry for every row, in day
  // order.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(DailyRewardModal::reward_text(rows[i]), want[i].reward);
    EXPECT_EQ(DailyRewardModal::booster_line(rows[i].booster), want[i].boosters);
  }
}

// "hammer,bomb:1" has no count for the hammer, so that part is skipped and the bomb is the only
// kind; a count of 1 is not written. An unknown kind shows a gift. A list with no usable part
// still gives the plus sign, but an empty list gives nothing.
TEST(DailyRewardModal, booster_lines_skip_malformed_parts_and_count_only_a_single_kind) {
  const struct {
    const char* list;
    const char* line;
  } cases[] = {
      {"", ""},          {"hammer:3", "+🔨×3"},          {"hammer:3,bomb:2", "+🔨💣"},
      {" rocket :1", "+🚀"}, {"hammer,bomb:1", "+💣"},      {"laser:1", "+🎁"},
      {"a:b:c", "+"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    EXPECT_EQ(DailyRewardModal::booster_line(c.list), c.line);
  }
}

}  // namespace
}  // namespace vx
