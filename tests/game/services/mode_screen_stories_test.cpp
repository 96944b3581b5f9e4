// The stories of the campaign map and the heroes screen, told by the story card: the chapter story
// that opens by itself once on entry and the banners' replays; a hero's story once when the hero is
// bought or first selected (never during the guided tour), again from the story button; the back key
// closing only the story. What was seen reaches the save file.
#include "tests/game/services/screen_fixture.h"

#include "game/menus/campaign_screen.h"
#include "game/menus/heroes_screen.h"
#include "game/menus/story_dialogue_modal.h"

#include <fstream>
#include <nlohmann/json.hpp>

namespace vx {
namespace {

struct StoryScreens : ScreenFixture {
  StoryScreens() { game->i18n().set_language("en"); }

  // The story card standing on the current screen, or nullptr.
  StoryDialogueModal* story() const {
    auto* s = named<StoryDialogueModal>("StoryDialogueModal");
    return s && s->is_visible() && !s->is_queued_for_deletion() ? s : nullptr;
  }
  std::string label(std::string_view name) const {
    const auto* l = named<eng::Label>(name);
    return l ? l->get_text() : std::string("<none>");
  }
  void read_through(int slides) {
    for (int i = 0; i < slides; ++i) {
      tap("NextBtn");
      frames(0.05);
    }
  }
  nlohmann::json saved() const {
    std::ifstream in(folder.path() / "vornix_save.json");
    return nlohmann::json::parse(in, nullptr, false);
  }
  std::string scene() const { return std::string(game->scenes().current_scene()->get_name()); }
};

// --- the campaign map ---------------------------------------------------------------------------------

TEST_F(StoryScreens, reaching_chapter_two_opens_its_story_once_with_three_slides_in_chapter_ones_colour) {
  game->save().data["campaign_max_stage"] = 21;
  CampaignScreen& map = enter<CampaignScreen>("campaign");
  frames(0.1);
  StoryDialogueModal* s = story();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->get_parent(), map.modal_layer());
  EXPECT_EQ(s->slide_count(), 3);
  EXPECT_EQ(label("StorySpeaker"), game->i18n().t("ch_title_ch1_to_ch2"));
  EXPECT_EQ(label("StoryBadge"), game->i18n().t("onb_speaker"));
  EXPECT_EQ(named<eng::Label>("StoryBadge")->get_style().color, (eng::Color{0.35f, 0.78f, 1.0f, 1.0f}.lightened(0.25f)));
  EXPECT_EQ(s->portrait()->hero_id(), "ray");
  EXPECT_TRUE(map.modal_layer()->takes_taps());
  // Marked seen before it is shown, and saved.
  EXPECT_TRUE(progress().has_seen_chapter_story("ch1_to_ch2"));
  EXPECT_EQ(saved()["seen_chapter_stories"], nlohmann::json::array({"ch1_to_ch2"}));

  read_through(3);
  EXPECT_EQ(story(), nullptr);
  EXPECT_FALSE(map.modal_layer()->has_modal());
  EXPECT_FALSE(map.modal_layer()->takes_taps());

  game->scenes().goto_scene("menu");
  settle();
  enter<CampaignScreen>("campaign");
  frames(0.1);
  EXPECT_EQ(story(), nullptr);
}

TEST_F(StoryScreens, chapter_ones_banner_replays_the_two_slide_intro_and_the_back_key_closes_only_the_story) {
  CampaignScreen& map = enter<CampaignScreen>("campaign");
  frames(0.1);
  ASSERT_EQ(story(), nullptr);  // the intro never opens by itself
  named<eng::Button>("ChapterBannerBtn_1")->pressed.emit();
  frames(0.05);
  StoryDialogueModal* s = story();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->slide_count(), 2);
  EXPECT_EQ(label("StorySpeaker"), game->i18n().t("ch_title_ch1_intro"));

  back();
  EXPECT_EQ(story(), nullptr);
  EXPECT_FALSE(map.modal_layer()->takes_taps());
  EXPECT_EQ(scene(), "CampaignScreen");
  back();
  settle();
  EXPECT_EQ(scene(), "MainMenu");
}

TEST_F(StoryScreens, the_campaign_title_stays_left_of_the_star_chest) {
  CampaignScreen& map = enter<CampaignScreen>("campaign");
  const eng::Rect2 title = map.top_bar()->title_room();
  const eng::Rect2 chest = map.star_chest_button().get_rect();
  EXPECT_LE(title.position.x + title.size.x, chest.position.x);
  // The chest stands inside the bar with the bar's margin at its right.
  EXPECT_FLOAT_EQ(chest.position.x + chest.size.x, map.top_bar()->bar().get_size().x - TopBar::MARGIN);
}

// --- the heroes screen --------------------------------------------------------------------------------

TEST_F(StoryScreens, a_bought_hero_tells_her_story_once_and_the_story_button_replays_it) {
  game->save().data["gold"] = 1800;
  HeroesScreen& screen = enter<HeroesScreen>("heroes");
  tap("UnlockBtn_luna");
  frames(0.3);
  StoryDialogueModal* s = story();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s, screen.story());
  EXPECT_EQ(s->slide_count(), 2);
  EXPECT_EQ(label("StoryBadge"), game->i18n().t("hero_kingdom_luna"));
  EXPECT_EQ(label("StorySpeaker"), "LUNA");
  EXPECT_EQ(label("StoryBody"), game->i18n().t("hero_story_luna_1"));
  EXPECT_EQ(s->portrait()->hero_id(), "luna");
  EXPECT_EQ(progress().current_hero_id(), "luna");
  EXPECT_EQ(label("GoldLabel"), "💰 300");
  EXPECT_TRUE(progress().has_seen_hero_story("luna"));
  EXPECT_EQ(saved()["seen_hero_stories"], nlohmann::json::array({"luna"}));

  read_through(2);
  EXPECT_EQ(story(), nullptr);
  EXPECT_EQ(screen.story(), nullptr);

  // Selected again after another hero (whose story was seen): only the toast.
  progress().mark_hero_story_seen("ray");
  screen.select_hero("ray");
  screen.select_hero("luna");
  frames(0.05);
  EXPECT_EQ(story(), nullptr);
  EXPECT_EQ(last_toast(), "HERO SELECTED");

  // The story button tells it at any time.
  tap("StoryBtn_luna");
  frames(0.05);
  ASSERT_NE(story(), nullptr);
  EXPECT_EQ(story()->portrait()->hero_id(), "luna");
}

TEST_F(StoryScreens, during_the_guided_tour_a_bought_hero_keeps_her_story_for_the_first_selection_after_it) {
  game->save().data["gems"] = 400;
  HeroesScreen& screen = enter<HeroesScreen>("heroes");
  progress().set_onboarding_step(4);
  screen.unlock_hero("aurora");
  frames(0.05);
  EXPECT_EQ(progress().current_hero_id(), "aurora");
  EXPECT_EQ(story(), nullptr);
  EXPECT_FALSE(progress().has_seen_hero_story("aurora"));

  progress().set_onboarding_step(0);
  progress().mark_hero_story_seen("ray");
  screen.select_hero("ray");
  screen.select_hero("aurora");
  frames(0.05);
  ASSERT_NE(story(), nullptr);
  EXPECT_EQ(story()->portrait()->hero_id(), "aurora");
  EXPECT_TRUE(progress().has_seen_hero_story("aurora"));
}

TEST_F(StoryScreens, the_back_key_on_the_heroes_screen_closes_only_an_open_story) {
  HeroesScreen& screen = enter<HeroesScreen>("heroes");
  screen.open_hero_story("ray", true);
  frames(0.05);
  ASSERT_NE(story(), nullptr);
  back();
  EXPECT_EQ(story(), nullptr);
  EXPECT_EQ(screen.story(), nullptr);
  EXPECT_EQ(scene(), "HeroesScreen");
  back();
  settle();
  EXPECT_EQ(scene(), "MainMenu");
}

}  // namespace
}  // namespace vx
