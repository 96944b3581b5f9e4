// The menu's steps of the guided tour: two story cards, the heroes button through the hole, the mode
// buttons spotlighted but shut, and the arena battle button that starts the first battle.
#include "tests/game/services/menu_fixture.h"

namespace vx {
namespace {

struct MenuTour : MenuFixture {};

TEST_F(MenuTour, a_fresh_save_walks_the_cards_to_the_heroes_button_and_through_it) {
  MainMenu& m = show_menu(true);
  ASSERT_NE(m.onboarding(), nullptr);
  EXPECT_EQ(progress().onboarding_step(), 1);
  EXPECT_EQ(named<eng::Label>("SpeechBody")->get_text(), game->i18n().t("onb_s1"));
  tap("NextBtn");
  frames(0.05);
  EXPECT_EQ(progress().onboarding_step(), 2);
  EXPECT_EQ(named<eng::Label>("SpeechBody")->get_text(), game->i18n().t("onb_s2"));
  tap({20, 20});  // the dim goes on too
  frames(0.05);
  EXPECT_EQ(progress().onboarding_step(), 3);
  ASSERT_NE(named("SpotlightRing"), nullptr);
  EXPECT_EQ(named("NextBtn"), nullptr);
  // Presses on the dim and the card do nothing; the heroes button takes one through the hole.
  tap("CampaignButton");
  tap("SpeechCard");
  frames(0.05);
  EXPECT_EQ(progress().onboarding_step(), 3);
  EXPECT_FALSE(game->scenes().is_busy());
  tap("HeroesButton");
  settle();
  EXPECT_EQ(progress().onboarding_step(), 4);
  EXPECT_EQ(game->scenes().current_scene_key(), "heroes");
}

TEST_F(MenuTour, the_mode_buttons_are_shown_but_shut_and_the_arena_battle_button_ends_the_menu_part) {
  progress().set_onboarding_step(6);
  MainMenu& m = show_menu(true);
  ASSERT_NE(m.onboarding(), nullptr);
  EXPECT_EQ(named<eng::Label>("SpeechBody")->get_text(), game->i18n().t("onb_s6"));
  tap("PlayButton");  // under the hole's guard
  tap("CampaignButton");
  frames(0.05);
  EXPECT_FALSE(game->scenes().is_busy());
  tap("NextBtn");
  frames(0.05);
  EXPECT_EQ(progress().onboarding_step(), 7);
  EXPECT_NE(named("OnboardingArrow"), nullptr);
  tap("PlayButton");
  settle();
  EXPECT_EQ(progress().onboarding_step(), 8);
  EXPECT_EQ(game->scenes().current_scene_key(), "battle");
  // Back on the menu at step 8: no guide.
  game->scenes().goto_scene("menu");
  settle();
  EXPECT_EQ(menu().onboarding(), nullptr);
}

TEST_F(MenuTour, skipping_ends_the_whole_tour_for_this_run_and_the_next) {
  MainMenu& m = show_menu(true);
  tap("SkipBtn");
  frames(0.05);
  EXPECT_EQ(m.onboarding(), nullptr);
  EXPECT_EQ(progress().onboarding_step(), 0);
  game->scenes().goto_scene("menu");
  settle();
  EXPECT_EQ(menu().onboarding(), nullptr);
  // The tutorial button starts it again on this very menu.
  tap("TutorialButton");
  frames(0.05);
  ASSERT_NE(menu().onboarding(), nullptr);
  EXPECT_EQ(progress().onboarding_step(), 1);
}

}  // namespace
}  // namespace vx
