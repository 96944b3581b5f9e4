// The guided tour's steps on the heroes screen: at step 4 the guide rings Ray's card and its Next
// moves it to the back button (step 5), whose press hands the tour on to the menu at step 6; the back
// key while a guide is shown ends the whole tour.
#include "tests/game/services/screen_fixture.h"

#include "game/menus/heroes_screen.h"

namespace vx {
namespace {

struct HeroesTour : ScreenFixture {
  HeroesScreen& enter_at_step(int step) {
    game->i18n().set_language("en");
    show_menu();
    progress().set_onboarding_step(step);
    game->scenes().goto_scene("heroes");
    settle();
    frames(0.1);
    return *static_cast<HeroesScreen*>(game->scenes().current_scene());
  }
  // Whether the guide's ring stands around the middle of the named control.
  bool ringed(std::string_view name) const {
    const auto* ring = named("SpotlightRing");
    const auto* target = named(name);
    return ring && target && ring->get_global_rect().has_point(target->get_global_rect().center());
  }
};

TEST_F(HeroesTour, the_guide_walks_from_rays_card_to_the_back_button_and_on_to_the_menus_sixth_step) {
  HeroesScreen& screen = enter_at_step(4);
  ASSERT_NE(screen.onboarding(), nullptr);
  EXPECT_EQ(named<eng::Label>("SpeechBody")->get_text(), game->i18n().t("onb_s4"));
  EXPECT_TRUE(ringed("HeroCard_ray"));
  tap("NextBtn");
  frames(0.1);
  EXPECT_EQ(progress().onboarding_step(), 5);
  ASSERT_NE(screen.onboarding(), nullptr);
  EXPECT_EQ(named<eng::Label>("SpeechBody")->get_text(), game->i18n().t("onb_s5"));
  EXPECT_TRUE(ringed("BackButton"));
  EXPECT_EQ(named("NextBtn"), nullptr);
  tap("BackButton");  // through the hole
  settle();
  EXPECT_EQ(progress().onboarding_step(), 6);
  EXPECT_EQ(game->scenes().current_scene_key(), "menu");
}

TEST_F(HeroesTour, the_back_key_with_a_guide_shown_ends_the_tour_and_stays_on_the_screen) {
  HeroesScreen& screen = enter_at_step(5);
  ASSERT_NE(screen.onboarding(), nullptr);
  back();
  EXPECT_EQ(progress().onboarding_step(), 0);
  EXPECT_EQ(screen.onboarding(), nullptr);
  EXPECT_EQ(game->scenes().current_scene(), &screen);
  back();
  settle();
  EXPECT_EQ(game->scenes().current_scene_key(), "menu");
}

}  // namespace
}  // namespace vx
