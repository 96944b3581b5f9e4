// The arena screen's gates and selection, and the tournament card's entry paths.
#include "game/menus/arena_screen.h"

#include <gtest/gtest.h>

#include "game/core/i18n.h"
#include "game/menus/tournament_modal.h"
#include "tests/game/progress/economy_fixture.h"

namespace vxtest {
namespace {

using vx::ArenaButton;
using vx::ArenaScreen;
using vx::GameManager;
using vx::TournamentModal;

class ArenaScreenTest : public EconomyFixture {
 protected:
  // Arenas are addressed by their position in the catalogue, so the expected values below depend
  // on its order.
  ArenaButton button(std::size_t index) const { return ArenaScreen::arena_button(game, GameManager::arenas()[index]); }
};

// The second arena opens at stage 21, with 200 trophies as well as with 300. The third stays
// behind its gate at stage 21; at stage 41 the gate is passed and 200 trophies are still too few.
TEST_F(ArenaScreenTest, arena_buttons_follow_trophies_and_chapters) {
  const struct {
    int max_stage, trophies;
    std::array<ArenaButton, 3> first_three;
  } cases[] = {
      {1, 0, {ArenaButton::SELECTED, ArenaButton::LOCKED_GATE, ArenaButton::LOCKED_GATE}},
      {21, 300, {ArenaButton::SELECTED, ArenaButton::SELECT, ArenaButton::LOCKED_GATE}},
      // Two chapters done but only 200 trophies: the third arena lacks trophies alone.
      {41, 200, {ArenaButton::SELECTED, ArenaButton::SELECT, ArenaButton::LOCKED_TROPHIES}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.max_stage << " / " << c.trophies);
    // All rows share one save, so each row has to overwrite both keys.
    put("campaign_max_stage", c.max_stage);
    put("trophies", c.trophies);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(button(i), c.first_three[i]) << i;
  }
}

TEST_F(ArenaScreenTest, a_stored_arena_that_is_locked_again_shows_the_first_as_selected) {
  put("campaign_max_stage", 21);
  put("trophies", 300);
  game.set_current_arena_id("fire_lands");
  EXPECT_EQ(ArenaScreen::selected_arena(game), "fire_lands");
  EXPECT_EQ(button(0), ArenaButton::SELECT);
  // Only the trophies change here. The selection is worked out again when it is asked for, so it
  // falls back to the first arena without another set_current_arena_id call.
  put("trophies", 40);
  EXPECT_EQ(ArenaScreen::selected_arena(game), "crystal_valley");
  EXPECT_EQ(button(0), ArenaButton::SELECTED);
}

TEST_F(ArenaScreenTest, a_saved_hard_difficulty_with_one_chapter_shows_normal) {
  put("campaign_max_stage", 21);
  // The save holds 2, but stage 21 does not unlock it, so the screen shows 1 in its place.
  put("arena_difficulty", 2);
  EXPECT_EQ(ArenaScreen::shown_difficulty(game), 1);
  EXPECT_FALSE(game.is_difficulty_unlocked(2));
}

class TournamentCardTest : public EconomyFixture {
 protected:
  void SetUp() override { i18n.set_language("en"); }
  // Base class members are built first, so save already exists when i18n is bound to it.
  vx::I18n i18n{save};
};

TEST_F(TournamentCardTest, the_free_entry_then_the_paid_one_then_no_gold) {
  // One gold short of the price on purpose: the free entry must leave the 99 alone, and the paid
  // one must be refused without taking them.
  put("gold", 99);
  EXPECT_EQ(TournamentModal::play_text(game, i18n), "▶ FREE ENTRY");
  EXPECT_EQ(TournamentModal::highlighted_round(game), 0);
  ASSERT_TRUE(game.start_tournament().success);
  EXPECT_EQ(game.gold(), 99);
  EXPECT_EQ(TournamentModal::highlighted_round(game), 1);
  EXPECT_EQ(TournamentModal::play_text(game, i18n), "▶ CONTINUE ROUND 1/3");
  // Giving up does not bring the free entry back, so the next text asks for 100.
  game.abandon_tournament();
  EXPECT_EQ(TournamentModal::play_text(game, i18n), "▶ ENTER (100 💰)");
  EXPECT_FALSE(game.start_tournament().success);
  EXPECT_EQ(game.gold(), 99);
  put("gold", 100);
  ASSERT_TRUE(game.start_tournament().success);
  EXPECT_EQ(game.gold(), 0);
}

TEST_F(TournamentCardTest, a_tournament_at_round_three_is_continued_without_payment) {
  // The running tournament is written straight into the save. With no gold at all,
  // start_tournament can succeed only by continuing it.
  put("tournament_active", true);
  put("tournament_round", 3);
  put("gold", 0);
  EXPECT_EQ(TournamentModal::highlighted_round(game), 3);
  EXPECT_EQ(TournamentModal::play_text(game, i18n), "▶ CONTINUE ROUND 3/3");
  EXPECT_TRUE(game.start_tournament().success);
  EXPECT_EQ(game.gold(), 0);
}

}  // namespace
}  // namespace vxtest
