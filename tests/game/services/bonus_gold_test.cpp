// The result card's bonus gold with the game's progress behind it: the free hourly bonus with its
// countdown, and the rewarded video granted, failed for each reason, or answered after the card went.
#include "game/battle/end/bonus_gold.h"

#include "tests/game/progress/economy_fixture.h"
#include "tests/game/services/menu_fixture.h"

#include <memory>

namespace vx {
namespace {

using FakeVideos = vxtest::FakeRewardedVideos;

// Each test builds one or more cards over the same progress and `system_clock`. `videos` records
// the requested placements and answers only when a test calls `finish`, so a test can act while a
// video is still pending. `toasts` collects what the cards announce, in order.
struct BonusGoldTest : MenuFixture {
  FakeVideos videos;
  std::vector<std::string> toasts;

  // The button texts and toasts are compared as exact English literals, so the language is fixed
  // before a card is made.
  BonusGoldTest() { game->i18n().set_language("en"); }

  // A new card keeps nothing from the one before it. What carries over between two calls is what
  // the first card wrote into the progress. The toast callback holds `this`, so a card must not
  // outlive the fixture.
  std::unique_ptr<BonusGold> make(bool ad_test = false) {
    return std::make_unique<BonusGold>(BonusGold::Services{
        progress(), videos, game->i18n(), game->audio(), [this](const std::string& t) { toasts.push_back(t); },
        ad_test, [] { return std::string("unit=R-1"); }});
  }
};

TEST_F(BonusGoldTest, the_free_bonus_pays_60_once_and_the_next_card_within_the_hour_counts_down) {
  // With no video on offer the card falls back to the free hourly bonus. The tests that leave this
  // flag alone get the video button instead.
  videos.available = false;
  const std::int64_t gold = progress().gold();
  auto first = make();
  EXPECT_EQ(first->button().text, "🎁 BONUS +60 💰 (HOURLY)");
  EXPECT_TRUE(first->button().enabled);
  first->press();
  // The second press lands on an already claimed card, so the gold below must have grown by 60 and
  // not by 120.
  first->press();
  EXPECT_EQ(progress().gold(), gold + 60);
  EXPECT_TRUE(first->is_claimed());
  EXPECT_EQ(first->button().text, "+60 GOLD CLAIMED!");
  EXPECT_FALSE(first->button().enabled);
  EXPECT_TRUE(videos.placements.empty());

  // The next battle's card, 18 min 53 s later: the wait, built disabled, and a press grants nothing.
  system_clock.advance(1133);
  // 3600 - 1133 = 2467 s are left of the hour, which is 41 min 7 s. This card was never pressed,
  // so its wait can only come from the stamp left by the first one.
  auto second = make();
  EXPECT_EQ(second->button().look, BonusLook::WAITING);
  EXPECT_EQ(second->button().text, "⏳ BONUS IN 41:07");
  EXPECT_FALSE(second->button().enabled);
  system_clock.advance(7);
  second->press();
  // 2467 - 7 = 2460 s, shown as 41:00. No frame runs between the clock change and this check, so
  // the text must follow the clock without one.
  EXPECT_EQ(second->button().text, "⏳ BONUS IN 41:00");
  EXPECT_EQ(progress().gold(), gold + 60);
  EXPECT_FALSE(second->is_claimed());

  // Past the hour the bonus is free again.
  system_clock.advance(2460);
  // The clock has now moved 1133 + 7 + 2460 = 3600 s since the claim, so the bonus must be free at
  // the full hour itself and not a second later.
  auto third = make();
  EXPECT_EQ(third->button().look, BonusLook::FREE);
  third->press();
  // Two payments of 60 in total; the press on the waiting card added nothing.
  EXPECT_EQ(progress().gold(), gold + 120);
}

TEST_F(BonusGoldTest, a_watched_video_pays_once_and_a_second_outcome_changes_nothing) {
  const std::int64_t gold = progress().gold();
  auto bonus = make();
  EXPECT_EQ(bonus->button().text, "🎬 BONUS +60 GOLD");
  bonus->press();
  ASSERT_EQ(videos.placements, (std::vector<std::string>{"post_battle_gold"}));
  // While the video is pending the button stays disabled, so one card cannot ask for two videos at
  // once.
  EXPECT_FALSE(bonus->button().enabled);
  EXPECT_TRUE(bonus->is_waiting_for_video());
  videos.finish(true);
  EXPECT_EQ(progress().gold(), gold + 60);
  EXPECT_EQ(bonus->button().text, "+60 GOLD CLAIMED!");
  EXPECT_FALSE(bonus->button().enabled);
  // A repeated success must not pay again, and the press after it must not request another video;
  // the placement count staying at 1 proves the second part.
  videos.finish(true);
  bonus->press();
  EXPECT_EQ(progress().gold(), gold + 60);
  EXPECT_EQ(videos.placements.size(), 1u);
  // The video path never stamps the free bonus's cooldown.
  EXPECT_EQ(progress().battle_free_gold_cooldown_left(), 0);
}

TEST_F(BonusGoldTest, a_failed_video_enables_the_button_again_with_the_reasons_toast) {
  // An empty reason gets the same toast as `no_fill`, so a failure without an explanation still
  // tells the player something.
  const struct {
    const char* reason;
    const char* toast;
  } cases[] = {
      {"no_fill", "Ad is currently unavailable, please try later"},
      {"ad_dismissed", "Ad dismissed — reward not granted"},
      {"timeout", "Ad request timed out"},
      {"insufficient_gold", "NOT ENOUGH GOLD"},
      {"", "Ad is currently unavailable, please try later"},
  };
  const std::int64_t gold = progress().gold();
  // One card goes through all five failures in turn, so each failure must leave it ready for the
  // next press.
  auto bonus = make();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    toasts.clear();
    bonus->press();
    videos.finish(false, c.reason);
    EXPECT_EQ(toasts, (std::vector<std::string>{c.toast}));
    EXPECT_TRUE(bonus->button().enabled);
    EXPECT_EQ(bonus->button().text, "🎬 BONUS +60 GOLD");
    EXPECT_FALSE(bonus->is_claimed());
  }
  EXPECT_EQ(progress().gold(), gold);
  // The player may try again, and this time the video pays.
  bonus->press();
  videos.finish(true);
  EXPECT_EQ(progress().gold(), gold + 60);
}

TEST_F(BonusGoldTest, an_ad_test_build_shows_the_diagnostics_under_the_toast) {
  auto bonus = make(true);
  bonus->press();
  videos.finish(false, "timeout");
  // The diagnostics come from the last callback given in `make` and go in brackets on a second
  // line of the same toast, not in a toast of their own.
  EXPECT_EQ(toasts, (std::vector<std::string>{"Ad request timed out\n[unit=R-1]"}));
}

TEST_F(BonusGoldTest, an_outcome_after_the_card_is_gone_touches_nothing) {
  const std::int64_t gold = progress().gold();
  auto bonus = make();
  bonus->press();
  // The card is destroyed while its video is still pending. Both late outcomes must then find no
  // card to act on, and even the successful one pays nothing.
  bonus.reset();
  videos.finish(true);
  videos.finish(false, "timeout");
  EXPECT_EQ(progress().gold(), gold);
  EXPECT_TRUE(toasts.empty());
}

}  // namespace
}  // namespace vx
