// Reading the weekly board's reply and the texts of its rows.
#include "game/online/weekly_board.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using json = nlohmann::json;

TEST(WeeklyBoard, missing_or_mistyped_fields_take_their_defaults) {
  // Both fields are present but of the wrong type, which must read the same as absent.
  const WeeklyBoard empty = read_weekly_board(json{{"entries", "none"}, {"last_week", 5}});
  EXPECT_TRUE(empty.rows.empty());
  EXPECT_FALSE(empty.has_wins());
  EXPECT_FALSE(empty.claimable);
  EXPECT_EQ(empty.chest, "common");
  EXPECT_EQ(empty.last_place, 1);

  // 90061 s is 86400 + 3600 + 61, so one day and one hour are left and the rest is dropped. The
  // non-object entry is skipped, while the one with wins as text stays as a row with 0 wins.
  // Control characters are cut from the name.
  const WeeklyBoard board = read_weekly_board(
      json{{"ends_in_sec", 90061},
           {"entries", json::array({json{{"place", 2}, {"wins", 5}, {"name", "Bob\x1b\n"}}, "junk", json{{"wins", "7"}}})},
           {"last_week", json{{"claimable", true}, {"chest", "rare"}, {"place", 3}}}});
  ASSERT_EQ(board.rows.size(), 2u);
  EXPECT_EQ(board.rows[0].name, "Bob");
  EXPECT_EQ(board.rows[1].wins, 0);
  EXPECT_EQ(board.days_left(), 1);
  EXPECT_EQ(board.hours_left(), 1);
  EXPECT_TRUE(board.claimable);
  EXPECT_EQ(board.chest, "rare");
  EXPECT_EQ(board.last_place, 3);
  // A week already over counts as zero, not as negative time.
  const WeeklyBoard past = read_weekly_board(json{{"ends_in_sec", -50}});
  EXPECT_EQ(past.days_left(), 0);
  EXPECT_EQ(past.hours_left(), 0);
}

TEST(WeeklyBoard, rows_show_medals_places_and_the_players_own_marks) {
  struct Case {
    WeeklyRow row;
    std::string text;
    bool podium;
  };
  // A medal needs a win as well as a place: the last row is first with 0 wins, so it gets a bullet
  // and no podium.
  const Case cases[] = {
      {{1, 3, false, "Ann", false}, "🥇  Ann", true},
      {{2, 5, false, "Bob", false}, "🥈  Bob", true},
      {{3, 1, false, "Cy", true}, "🥉  🟢 Cy", true},
      {{5, 5, false, "Dan", false}, "5.  Dan", false},
      {{1, 0, true, "Me", true}, "•  🟢 Me (you)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(place_mark(c.row) + "  " + row_name(c.row, "you"), c.text);
    EXPECT_EQ(is_podium(c.row), c.podium);
  }
}

}  // namespace
}  // namespace vx
