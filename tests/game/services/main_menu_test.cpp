// The main menu as the player meets it: its buttons, the back key's order, its modals and the hero.
#include "tests/game/services/menu_fixture.h"

#include "game/menus/kit/modal_layer.h"
#include "game/menus/lucky_wheel_modal.h"
#include "game/menus/quests_modal.h"
#include "game/core/text_format.h"

#include <algorithm>
#include <cmath>

namespace vx {
namespace {

// Plays the main menu through presses on a whole game and checks what follows: scene changes,
// modals in the menu's one layer, badge colours and button rectangles. A tap by name pushes a
// press and a release at the control's centre into the viewport, so a modal lying above can take
// it, while back() goes straight to the scenes' back handling. Scene changes are waited out with
// settle(), and opened modals are mostly given 0.3 s before they are pressed.
struct MainMenuTest : MenuFixture {};

TEST_F(MainMenuTest, the_menu_leads_to_each_screen_and_the_arena_battle) {
  show_menu();
  EXPECT_TRUE(game->audio().has_cached_music("menu"));
  // The play button stands last because the check after the loop reads the battle mode it set; a
  // later row that starts a battle could overwrite that.
  const struct {
    const char* button;
    const char* scene;
  } ways[] = {
      {"SettingsButton", "settings"},  {"ProfileButton", "collection"}, {"ArenaLineButton", "arena"},
      {"CampaignButton", "campaign"},  {"ArenaButton", "arena"},        {"HeroesButton", "heroes"},
      {"CollectionButton", "collection"}, {"FriendsNavBtn", "friends"},  {"RewardsButton", "rewards"},
      {"ShopButton", "shop"},          {"PlayButton", "battle"},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.button);
    tap(w.button);
    settle();
    EXPECT_EQ(game->scenes().current_scene_key(), w.scene);
    // tap looks names up in the current scene, so the next row's button is found only after a
    // return to the menu.
    game->scenes().goto_scene("menu");
    settle();
  }
  EXPECT_EQ(progress().battle_mode(), GameManager::MODE_ARENA);
}

TEST_F(MainMenuTest, the_tournament_button_opens_the_card_that_closes_refuses_without_gold_or_starts_a_round) {
  MainMenu& m = show_menu();
  ModalLayer& layer = *m.modal_layer();
  const char* closers[] = {"TournamentCloseButton", "back", "dim"};
  // Each round opens the card again, so a way of closing that left the layer blocked would also
  // fail the round after it.
  for (const char* way : closers) {
    SCOPED_TRACE(way);
    tap("TournamentButton");
    frames(0.3);
    ASSERT_NE(named("TournamentCard"), nullptr);
    EXPECT_TRUE(layer.has_modal());
    // The point (12, 1270) lies near the lower left corner of the 720 x 1280 viewport, outside the
    // card, so the press lands on the dim.
    if (std::string_view(way) == "back") back();
    else if (std::string_view(way) == "dim") tap({12, 1270});
    else tap(way);
    EXPECT_FALSE(layer.has_modal());
    // Checked apart from has_modal: a layer without a modal that still took taps would leave the
    // menu visible but deaf.
    EXPECT_FALSE(layer.takes_taps());
  }

  // Today's free entry: round 1 starts and the gold stays.
  const std::int64_t gold = progress().gold();
  tap("TournamentButton");
  frames(0.3);
  tap("TournamentPlayButton");
  settle();
  EXPECT_EQ(game->scenes().current_scene_key(), "battle");
  EXPECT_EQ(progress().battle_mode(), GameManager::MODE_TOURNAMENT);
  EXPECT_EQ(progress().gold(), gold);

  // The free entry used and no gold: the card stays and the menu shows the refusal.
  progress().abandon_tournament();
  // Adding the negated balance brings the gold to exactly 0, whatever the save held.
  progress().add_gold(-progress().gold());
  game->scenes().goto_scene("menu");
  settle();
  tap("TournamentButton");
  frames(0.3);
  tap("TournamentPlayButton");
  frames(0.05);
  EXPECT_EQ(game->scenes().current_scene_key(), "menu");
  EXPECT_NE(named("TournamentCard"), nullptr);
  const auto* toast = named<eng::Label>("ToastLabel");
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->get_text(), game->i18n().t("insufficient_gold"));
}

TEST_F(MainMenuTest, the_back_key_closes_what_is_open_in_order_and_else_asks_about_leaving) {
  MainMenu& m = show_menu();
  ModalLayer& layer = *m.modal_layer();

  back();  // nothing open: the exit confirmation
  EXPECT_NE(named("ExitCard"), nullptr);
  EXPECT_EQ(game->scenes().current_scene_key(), "menu");
  back();  // a second back closes it
  EXPECT_FALSE(layer.has_modal());
  EXPECT_FALSE(layer.takes_taps());

  tap("QuestsButton");
  EXPECT_NE(dynamic_cast<QuestsModal*>(layer.modal()), nullptr);
  back();
  EXPECT_FALSE(layer.has_modal());

  // The tour's guide goes before any modal, and skipping it ends the whole tour.
  progress().start_guided_onboarding();
  // The guide appears on the menu already shown, without a scene change, so m is still the current
  // menu.
  ASSERT_NE(m.onboarding(), nullptr);
  back();
  EXPECT_EQ(m.onboarding(), nullptr);
  EXPECT_EQ(progress().onboarding_step(), 0);
  EXPECT_FALSE(progress().should_start_onboarding());
  EXPECT_FALSE(layer.has_modal());  // the back went to the guide only
}

TEST_F(MainMenuTest, a_spinning_wheel_stays_open_on_the_back_key_and_closes_after_its_spin) {
  MainMenu& m = show_menu();
  LuckyWheelModal* wheel = spin_wheel();
  // The helper gives null unless the spin is under way, and the checks below read through this
  // pointer.
  ASSERT_NE(wheel, nullptr);
  back();
  tap({20, 20});  // the dim
  // Compares the pointer, not just has_modal: the wheel must neither close nor give way to the
  // exit confirmation.
  EXPECT_EQ(m.modal_layer()->modal(), wheel);
  // back() has already run 0.25 s of the spin, so a full spin's length and a tenth more outlasts
  // the rest.
  frames(LuckyWheelModal::SPIN_SECONDS + 0.1);
  EXPECT_FALSE(wheel->is_spinning());
  back();
  EXPECT_FALSE(m.modal_layer()->has_modal());
}

TEST_F(MainMenuTest, one_modal_at_a_time_and_the_content_takes_taps_after_each_way_of_closing) {
  MainMenu& m = show_menu();
  ModalLayer& layer = *m.modal_layer();
  // The daily calendar has no "dim" row because its dim does not close it, as the end of this test
  // checks.
  const struct {
    const char* opener;
    const char* way;  // a node to tap, or "back", or "dim"
  } cases[] = {
      {"QuestsButton", "CloseButton"}, {"QuestsButton", "dim"},      {"QuestsButton", "back"},
      {"WheelButton", "CloseButton"},  {"WheelButton", "dim"},       {"WheelButton", "back"},
      {"DailyButton", "DailyCloseButton"}, {"DailyButton", "back"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.opener << " closed by " << c.way);
    tap(c.opener);
    frames(0.3);
    ASSERT_TRUE(layer.has_modal());
    // A press on the content under the modal reaches nothing.
    tap("CampaignButton");
    // Had the press reached the campaign button, a scene change would now be running.
    EXPECT_FALSE(game->scenes().is_busy());
    if (std::string_view(c.way) == "back") back();
    else if (std::string_view(c.way) == "dim") tap({12, 1270});
    else tap(c.way);
    EXPECT_FALSE(layer.has_modal());
    EXPECT_FALSE(layer.takes_taps());
    frames(0.05);
    // The closed modal's node must have left the layer a few frames later, not merely stopped
    // counting as open.
    EXPECT_EQ(layer.get_child_count(), 0);
  }
  // Opening the wheel over the quests replaces them.
  m.open_quests();
  // Opened by a call, since the quests modal would take a tap on the wheel button.
  m.open_wheel();
  frames(0.05);
  ASSERT_EQ(layer.get_child_count(), 1);
  EXPECT_NE(dynamic_cast<LuckyWheelModal*>(layer.modal()), nullptr);
  // The calendar's dim does nothing; the confirmation's dim closes it.
  m.open_daily();
  tap({12, 1270});
  EXPECT_TRUE(layer.has_modal());
  // The calendar is still open here. The confirmation takes its place, so closing it uncovers
  // nothing and the campaign button answers again.
  m.open_exit_confirmation();
  frames(0.3);
  tap({12, 1270});
  EXPECT_FALSE(layer.has_modal());
  tap("CampaignButton");
  settle();
  EXPECT_EQ(game->scenes().current_scene_key(), "campaign");
}

TEST_F(MainMenuTest, the_hero_plays_its_alternate_pose_for_a_bare_tap_within_125_px) {
  MainMenu& m = show_menu();
  const eng::Vec2 anchor = m.hero_anchor();
  // The two taps pin the radius from both sides: 124 px below the anchor counts, 126 px above it
  // does not, so the count stays at 1.
  tap(anchor + eng::Vec2{0.0f, 124.0f});
  EXPECT_EQ(m.hero_figure()->idle_alt_count(), 1);
  tap(anchor + eng::Vec2{0.0f, -126.0f});
  EXPECT_EQ(m.hero_figure()->idle_alt_count(), 1);
  m.open_quests();
  tap(anchor);  // an open modal takes the press
  EXPECT_EQ(m.hero_figure()->idle_alt_count(), 1);
}

TEST_F(MainMenuTest, badges_follow_the_claims_and_counters_the_currencies) {
  MainMenu& m = show_menu();
  EXPECT_EQ(m.daily_button().get_text(), "🎁 " + format_text(game->i18n().t("daily"), {1}));
  // Green marks something to collect. The daily button has it at once on a fresh save, the quests
  // button only after the gems are counted.
  const eng::Color green{0.24f, 0.68f, 0.42f, 1.0f};
  EXPECT_EQ(m.daily_button().get_style(eng::ButtonState::NORMAL).bg_color, green);
  EXPECT_EQ(m.wheel_button().get_style(eng::ButtonState::NORMAL).bg_color, (eng::Color{0.92f, 0.54f, 0.14f, 1.0f}));
  // No frame runs between this change and the check, so the counter must follow the gold at once;
  // the quests badge below is held to the same.
  progress().add_gold(50);
  EXPECT_EQ(m.gold_counter().get_text(), format_text("💰 %d", {progress().gold()}));
  // 1000 is far past the gem quest's first target of 60, so a claim is certain to be ready.
  progress().record_quest_stat("gems_matched", 1000);
  EXPECT_EQ(m.quests_button().get_style(eng::ButtonState::NORMAL).bg_color, green);
}

// Within a hundredth of a pixel, corner and size.
::testing::AssertionResult same_rect(eng::Rect2 got, eng::Rect2 want) {
  // The largest of the four differences decides, so a single wrong edge fails. A tolerance is
  // needed because widths such as 676 / 3 have no exact float value.
  const float d = std::max({std::abs(got.position.x - want.position.x), std::abs(got.position.y - want.position.y),
                            std::abs(got.size.x - want.size.x), std::abs(got.size.y - want.size.y)});
  if (d < 0.01f) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << got.position.x << ", " << got.position.y << ") " << got.size.x << " x "
                                       << got.size.y << " instead of (" << want.position.x << ", " << want.position.y
                                       << ") " << want.size.x << " x " << want.size.y;
}

TEST_F(MainMenuTest, the_web_portal_build_hides_online_and_friends_and_splits_the_lower_row) {
  // For a height of 1280, m is 737.28, which puts the tournament button at 907.28, and the lower
  // row starts at 1198.
  const float m = 1280.0f * 0.576f, row2 = 1280.0f - 82.0f;
  // Three buttons leave 720 less two margins of 14 and two gaps of 8, so 676 / 3 = 225.33 each.
  // Without the friends button only one gap remains, so 684 / 2 = 342 each.
  const float third = (720.0f - 44.0f) / 3.0f, half = (720.0f - 36.0f) / 2.0f;
  const struct {
    const char* tags;
    bool portal;
    eng::Rect2 rewards, shop;
  } builds[] = {
      {"", false, {{14 + third + 8, row2}, {third, 68}}, {{14 + 2 * (third + 8), row2}, {third, 68}}},
      {"web,yandex_games", true, {{14, row2}, {half, 68}}, {{14 + half + 8, row2}, {half, 68}}},
  };
  for (const auto& b : builds) {
    SCOPED_TRACE(b.tags);
    // Tags are given to the game as it is built, so each case needs a new one. Pointers into the
    // previous game's scenes are dead after this, hence the lookups by name below.
    remake_game(engine(eng::FeatureTags::parse(b.tags)));
    show_menu();
    EXPECT_EQ(named("OnlinePvPMenuBtn") == nullptr, b.portal);
    EXPECT_EQ(named("FriendsNavBtn") == nullptr, b.portal);
    EXPECT_TRUE(same_rect(named("RewardsButton")->get_rect(), b.rewards));
    EXPECT_TRUE(same_rect(named("ShopButton")->get_rect(), b.shop));
    // The mode buttons above the online button keep their places: a gap stays where it was.
    EXPECT_TRUE(same_rect(named("TournamentButton")->get_rect(), {{20, m + 170}, {680, 74}}));
    const auto* subtitle = named<eng::Label>("Subtitle");
    ASSERT_EQ(subtitle != nullptr, b.portal);
    if (subtitle) {
      EXPECT_EQ(subtitle->get_text(), game->i18n().t("yg_subtitle"));
      EXPECT_EQ(subtitle->get_rect().position.y, named("Logo")->get_rect().position.y + 50);
    }
    // The quests list leaves the online duel's quest out on the portal.
    tap("QuestsButton");
    frames(0.3);
    EXPECT_EQ(named("Quest_q_online") == nullptr, b.portal);
    // Present in both builds, which shows that a missing online quest was left out of a filled
    // list.
    EXPECT_NE(named("Quest_q_gems"), nullptr);
  }
}

}  // namespace
}  // namespace vx
