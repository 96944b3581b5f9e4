// The story card over the menu: its slides, counter and buttons, the ends by Skip and by the last
// Next, one `finished` each, and the badge and speaker cut on one line while the body wraps.
#include "game/menus/story_dialogue_modal.h"

#include "tests/game/services/menu_fixture.h"

namespace vx {
namespace {

// Puts a story modal on the menu by hand, taps through it and counts how often it reports its end.
// The menu owns the modal, while the fixture keeps only a reference that turns empty once the
// modal is gone. Tests therefore check both that the end was reported once and that the card has
// really left the screen. The reference returned on opening must not be used after the frames that
// follow the end.
struct StoryModalTest : MenuFixture {
  int finished = 0;
  eng::ObjectRef<StoryDialogueModal> story;

  StoryModalTest() { game->i18n().set_language("en"); }

  StoryDialogueModal& open(std::vector<std::string> slides, std::string badge = "⚔ SIR RAY",
                           std::string speaker = "CHAPTER 1") {
    show_menu();
    auto modal = std::make_unique<StoryDialogueModal>(game->i18n(), game->audio(), looks);
    // Ownership moves to the menu here; the returned pointer is what the rest of the helper works
    // with.
    StoryDialogueModal* added = menu().add_child(std::move(modal));
    // Connected before setup(), so no end can be reported uncounted.
    added->finished.connect([this] { ++finished; });
    added->setup({720, 1280}, badge, speaker, "ray", {1.0f, 0.48f, 0.18f, 1.0f}, std::move(slides));
    story = eng::ObjectRef<StoryDialogueModal>(added);
    frames(0.3);
    return *added;
  }
  std::string text_of(std::string_view name) const {
    if (auto* l = named<eng::Label>(name)) return l->get_text();
    if (auto* b = named<eng::Button>(name)) return b->get_text();
    return "<none>";
  }
};

TEST_F(StoryModalTest, three_slides_advance_to_the_finishing_button_and_end_on_its_press) {
  StoryDialogueModal& s = open({"One.", "Two.", "Three."});
  EXPECT_EQ(s.get_z_index(), 95);
  EXPECT_EQ(named("StoryCard")->get_size(), (eng::Vec2{660, 476}));
  // Centred on the 720 x 1280 screen: (720 - 660) / 2 = 30 and (1280 - 476) / 2 = 402.
  EXPECT_EQ(named("StoryCard")->get_position(), (eng::Vec2{30, 402}));
  EXPECT_EQ(text_of("StoryBody"), "One.");
  EXPECT_EQ(text_of("StoryCounter"), "1 / 3");
  EXPECT_EQ(text_of("NextBtn"), "NEXT ▸");
  EXPECT_EQ(text_of("SkipBtn"), "SKIP");
  tap("NextBtn");
  frames(0.1);
  EXPECT_EQ(text_of("StoryBody"), "Two.");
  EXPECT_EQ(text_of("StoryCounter"), "2 / 3");
  tap("NextBtn");
  frames(0.1);
  EXPECT_EQ(text_of("StoryCounter"), "3 / 3");
  EXPECT_EQ(text_of("NextBtn"), "ONWARD! ⚔");
  // Reaching the last slide is not the end; only the press on its button is.
  EXPECT_EQ(finished, 0);
  tap("NextBtn");
  frames(0.1);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(story);
  EXPECT_EQ(named("StoryCard"), nullptr);
}

TEST_F(StoryModalTest, an_empty_story_is_one_empty_slide_that_ends_on_the_first_press) {
  // No slides still gives a card with a counter of 1 / 1, so the player has a button to leave by.
  open({});
  EXPECT_EQ(text_of("StoryBody"), "");
  EXPECT_EQ(text_of("StoryCounter"), "1 / 1");
  EXPECT_EQ(text_of("NextBtn"), "ONWARD! ⚔");
  tap("NextBtn");
  frames(0.1);
  EXPECT_EQ(finished, 1);
}

TEST_F(StoryModalTest, skip_on_the_first_of_three_ends_at_once_and_a_late_dismiss_does_nothing) {
  StoryDialogueModal& s = open({"One.", "Two.", "Three."});
  tap("SkipBtn");
  EXPECT_EQ(finished, 1);
  // Called before any more frames run, while the modal can still be reached through s. The count
  // must stay at 1, and only after the frames is the reference expected to be empty.
  s.dismiss();
  frames(0.1);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(story);
}

TEST_F(StoryModalTest, the_modal_takes_every_tap_so_the_menu_under_it_cannot_be_pressed) {
  open({"One."});
  const std::int64_t gold = progress().gold();
  tap("PlayButton");
  frames(0.5);
  // Half a second later no scene change is running, and the next check shows that none has
  // finished either.
  EXPECT_FALSE(game->scenes().is_busy());
  EXPECT_EQ(game->scenes().current_scene_key(), "menu");
  EXPECT_EQ(progress().gold(), gold);
  EXPECT_EQ(finished, 0);
}

TEST_F(StoryModalTest, badge_and_speaker_are_cut_on_one_line_and_the_body_wraps) {
  // One unbroken run of 120 letters offers no space to wrap at, while the body gets 60 separate
  // words.
  const std::string long_text(120, 'W');
  std::string words;
  for (int i = 0; i < 60; ++i) words += "word ";
  open({words}, long_text, long_text);
  auto* badge = named<eng::Label>("StoryBadge");
  auto* speaker = named<eng::Label>("StorySpeaker");
  auto* body = named<eng::Label>("StoryBody");
  // The label keeps its full text: the cut comes from the clipping box around it, not from
  // shortening the string.
  EXPECT_EQ(badge->get_text(), long_text);
  EXPECT_TRUE(named("StoryBadgeBox")->is_clipping_contents());
  EXPECT_TRUE(named("StorySpeakerBox")->is_clipping_contents());
  EXPECT_EQ(badge->get_wrap(), eng::TextWrap::NONE);
  EXPECT_EQ(speaker->get_wrap(), eng::TextWrap::NONE);
  EXPECT_EQ(body->get_wrap(), eng::TextWrap::WORDS);
  // Widths follow from the card's 660: 404 for the badge and 442 for the speaker.
  EXPECT_EQ(named("StoryBadgeBox")->get_rect(), (eng::Rect2{{20, 16}, {660 - 256, 36}}));
  EXPECT_EQ(named("StorySpeakerBox")->get_rect(), (eng::Rect2{{194, 72}, {660 - 218, 40}}));
  EXPECT_GT(speaker->get_size().x, 660 - 218);  // the text is wider than its box, which cuts it
  EXPECT_LE(body->get_size().x, 660 - 218);
}

}  // namespace
}  // namespace vx
