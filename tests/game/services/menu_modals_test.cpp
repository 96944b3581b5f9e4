// The menu's modals with the game's rules behind them: the daily calendar, the quests list and the
// lucky wheel with its payment, its stopping angle and its prize that no scene change can lose.
#include "tests/game/services/menu_fixture.h"

#include "engine/io/json.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/panel.h"
#include "game/core/text_format.h"
#include "game/menus/lucky_wheel_modal.h"
#include "game/menus/quests_modal.h"

namespace vx {
namespace {

// Holds the menu's modals against the rules behind them by comparing gold, gems, boosters and
// saved data before and after each action. Two clocks are at work: frames() runs animations, while
// system_clock.advance moves the calendar's days. The wheel settles its winner when a spin starts,
// so a test can read the prize early and then check that it is paid once, whether the wheel stops,
// the scene changes or the game ends.
struct MenuModals : MenuFixture {
  // Needs the menu as the current scene. The reference is good only while the wheel stays open.
  LuckyWheelModal& open_wheel() {
    menu().open_wheel();
    frames(0.3);
    return *dynamic_cast<LuckyWheelModal*>(menu().modal_layer()->modal());
  }
  // Needs the calendar open: a cell that is not found gives null, which is used here without a
  // check.
  int taken_cells() const {
    int n = 0;
    for (int day = 1; day <= 7; ++day)
      if (named("DailyCell" + std::to_string(day))->find_node("DailyTaken")) ++n;
    return n;
  }
  // A paid spin one second under way: the gold before it and the prize it will grant.
  std::pair<std::int64_t, WheelPrize> start_paid_spin() {
    show_menu();
    // With the free spin gone, the next one costs gold; the 500 added below covers it whatever the
    // save held.
    progress().mark_free_spin_used();
    progress().add_gold(500);
    // Read after the 500 is added and before the spin is paid, so callers subtract the cost
    // themselves.
    const std::int64_t before = progress().gold();
    LuckyWheelModal& wheel = open_wheel();
    wheel.spin();
    const WheelPrize prize = LuckyWheelModal::prize_of(wheel.winner());
    frames(1.0);
    EXPECT_TRUE(wheel.is_spinning());
    return {before, prize};
  }
  // Today's cell is told by its border, 4 px wide. Once today is claimed, the next day does not
  // light up yet.
  bool is_today(int day) const {
    return named<eng::Panel>("DailyCell" + std::to_string(day))->get_style().border_width == 4.0f;
  }
};

TEST_F(MenuModals, the_calendar_lights_today_and_a_claim_pays_once_and_rebuilds_the_menu) {
  show_menu();
  const std::int64_t gold = progress().gold();
  const std::int64_t hammers = progress().booster_count("hammer");
  menu().open_daily();
  EXPECT_TRUE(is_today(1));
  EXPECT_EQ(taken_cells(), 0);
  EXPECT_EQ(named("DailyStreakNotice"), nullptr);
  EXPECT_FLOAT_EQ(named("DailyCard")->get_size().y, 502.0f);
  EXPECT_EQ(named<eng::Label>("Boosters")->get_text(), "+🔨");

  tap("DailyClaimButton");
  // The claim replaces the menu through a scene change, so menu() must be asked again afterwards;
  // a reference taken earlier would point at the old one.
  settle();
  EXPECT_EQ(progress().gold(), gold + 70);
  EXPECT_EQ(progress().booster_count("hammer"), hammers + 1);
  // A fresh menu: its daily badge no longer offers a claim, and the calendar shows the day taken.
  EXPECT_EQ(menu().daily_button().get_style(eng::ButtonState::NORMAL).bg_color, (eng::Color{0.24f, 0.28f, 0.44f, 1.0f}));
  menu().open_daily();
  EXPECT_EQ(taken_cells(), 1);
  EXPECT_FALSE(is_today(2));
  auto* claim = named<eng::Button>("DailyClaimButton");
  EXPECT_TRUE(claim->is_disabled());
  EXPECT_EQ(claim->get_text(), game->i18n().t("daily_claimed"));
  // Pressing the disabled button must pay nothing: a second claim would lift the gold above the
  // first 70.
  tap("DailyClaimButton");
  EXPECT_EQ(progress().gold(), gold + 70);
}

TEST_F(MenuModals, a_missed_day_part_way_moves_the_grid_down_under_the_notice) {
  show_menu();
  (void)progress().claim_daily();
  system_clock.advance(86'400.0);
  (void)progress().claim_daily();
  // The claims fell on two days in a row. Three days after the second, two days have passed
  // unclaimed, so the calendar starts again at day 1 with no cell marked as taken.
  system_clock.advance(3 * 86'400.0);
  menu().open_daily();
  ASSERT_NE(named("DailyStreakNotice"), nullptr);
  EXPECT_FLOAT_EQ(named("DailyCell1")->get_position().y, 108.0f);
  // 24 px more than the 502 of a card without the notice.
  EXPECT_FLOAT_EQ(named("DailyCard")->get_size().y, 526.0f);
  EXPECT_TRUE(is_today(1));
  EXPECT_EQ(taken_cells(), 0);
}

TEST_F(MenuModals, the_quests_list_shows_a_row_per_quest_with_its_count_and_percentage_and_collects) {
  show_menu();
  progress().record_quest_stat("gems_matched", 59);
  menu().open_quests();
  frames(0.3);
  const std::vector<QuestStatus> quests = progress().quest_status_list();
  auto* modal = dynamic_cast<QuestsModal*>(menu().modal_layer()->modal());
  ASSERT_NE(modal, nullptr);
  EXPECT_EQ(modal->list().get_content().get_child_count(), static_cast<int>(quests.size()));
  EXPECT_EQ(named("Quest_q_gems")->find_node("QuestCount") ? static_cast<eng::Label*>(named("Quest_q_gems")->find_node("QuestCount"))->get_text() : "", "59 / 60");
  // 59 of 60 is 98.33 percent, shown as 98. The button stays disabled until the target is reached.
  EXPECT_EQ(named<eng::Button>("Percent_q_gems")->get_text(), "98%");
  EXPECT_TRUE(named<eng::Button>("Percent_q_gems")->is_disabled());

  progress().record_quest_stat("gems_matched", 3);  // 62: ready, with 2 over
  // Rebuilds the open list, where the gem row now offers a collect button in place of its
  // percentage. The frames after it lay the new row out before the tap.
  modal->refresh_list();
  frames(0.05);
  const std::int64_t gold = progress().gold();
  tap("Collect_q_gems");
  frames(0.05);
  EXPECT_GT(progress().gold(), gold);
  // The 2 gems left over do not reach the next tier, so the badge no longer shows a claim.
  EXPECT_EQ(menu().quests_button().get_style(eng::ButtonState::NORMAL).bg_color, (eng::Color{0.24f, 0.3f, 0.48f, 1.0f}));
  // The rebuilt row shows the next tier with the surplus counted.
  const QuestStatus next = progress().quest_status_list().front();
  // 62 counted less the 60 collected.
  EXPECT_EQ(next.current, 2);
  EXPECT_EQ(static_cast<eng::Label*>(named("Quest_q_gems")->find_node("QuestCount"))->get_text(),
            format_text("%d / %d", {next.current, next.target}));
}

TEST_F(MenuModals, a_drag_over_the_quests_list_released_on_collect_claims_nothing) {
  show_menu();
  progress().record_quest_stat("gems_matched", 60);
  menu().open_quests();
  frames(0.3);
  const eng::Vec2 at = named("Collect_q_gems")->get_global_rect().center();
  viewport->layout();
  // The press starts 40 px below the button's middle and moves up in two steps of 20, so the
  // release falls exactly on the button, yet ends a drag.
  press_at(at + eng::Vec2{0, 40});
  viewport->push_input(eng::PointerEvent{eng::PointerPhase::MOTION, at + eng::Vec2{0, 20}, true});
  viewport->push_input(eng::PointerEvent{eng::PointerPhase::MOTION, at, true});
  release_at(at);
  // 60 of 60 was ready, so the quest stays claimable only if the release collected nothing.
  EXPECT_TRUE(progress().has_claimable_quest());
}

TEST_F(MenuModals, the_wheel_takes_its_free_spin_then_120_gold_and_refuses_a_spin_it_cannot_pay) {
  show_menu();
  // Leaves exactly 120, the price of one paid spin, so a free spin that charged anything would
  // show.
  progress().add_gold(-progress().gold() + 120);
  LuckyWheelModal& wheel = open_wheel();
  EXPECT_EQ(wheel.spin_button().get_text(), "🎡 " + game->i18n().t("wheel_spin_free"));
  wheel.spin();
  EXPECT_EQ(progress().gold(), 120);
  EXPECT_TRUE(wheel.spin_button().is_disabled());
  frames(LuckyWheelModal::SPIN_SECONDS + 0.1);
  EXPECT_EQ(wheel.spin_button().get_text(), "🎡 " + game->i18n().t("wheel_spin_paid"));

  // Read again because the free spin may have won gold. At least 120 is there, enough for the paid
  // spin.
  const std::int64_t before = progress().gold();
  wheel.spin();
  const WheelPrize prize = LuckyWheelModal::prize_of(wheel.winner());
  // The price goes as the spin starts; the prize follows only when the wheel stops. From 120, a
  // gold prize of 50 would give 0 and then 50.
  EXPECT_EQ(progress().gold(), before - 120);
  frames(LuckyWheelModal::SPIN_SECONDS + 0.1);
  EXPECT_EQ(progress().gold(), before - 120 + (prize.kind == "gold" ? prize.amount : 0));
  EXPECT_EQ(wheel.result_line().get_text(), format_text(game->i18n().t("wheel_won"), {wheel.sector_text(wheel.winner())}));

  // 119 is one short of the price, so the spin must neither start nor take anything.
  progress().add_gold(-progress().gold() + 119);
  wheel.spin();
  EXPECT_FALSE(wheel.is_spinning());
  EXPECT_EQ(progress().gold(), 119);
  EXPECT_EQ(wheel.result_line().get_text(), game->i18n().t("insufficient_gold"));
}

TEST_F(MenuModals, the_wheel_stops_with_the_granted_sector_under_its_pointer) {
  show_menu();
  progress().add_gold(10'000);
  LuckyWheelModal& wheel = open_wheel();
  // One free spin and five paid ones cost 600 of the 10,000 added. Spinning the same wheel again
  // checks the stopping angle on a wheel that has already turned.
  for (int spin = 0; spin < 6; ++spin) {
    SCOPED_TRACE(spin);
    const std::int64_t gems = progress().gems();
    wheel.spin();
    ASSERT_TRUE(wheel.is_spinning());
    frames(LuckyWheelModal::SPIN_SECONDS + 0.1);
    // Works the sector out from the final angle alone, so what the player sees is compared with
    // what was granted.
    EXPECT_EQ(wheel_math::sector_at_pointer(wheel.rotation()), wheel.winner());
    const WheelPrize prize = LuckyWheelModal::prize_of(wheel.winner());
    EXPECT_EQ(progress().gems(), gems + (prize.kind == "gems" ? prize.amount : 0));
  }
}

TEST_F(MenuModals, a_scene_change_one_second_into_a_paid_spin_still_grants_the_prize_once) {
  const auto [before, prize] = start_paid_spin();
  game->scenes().goto_scene("shop");
  settle();
  ASSERT_EQ(game->scenes().current_scene_key(), "shop");
  const std::int64_t gold_prize = prize.kind == "gold" ? prize.amount : 0;
  EXPECT_EQ(progress().gold(), before - LuckyWheelModal::SPIN_GOLD_COST + gold_prize);
  EXPECT_FALSE(progress().pending_wheel_prize());
  // Gives anything left of the abandoned spin time to pay again; the balance must not move.
  frames(3.0);
  EXPECT_EQ(progress().gold(), before - LuckyWheelModal::SPIN_GOLD_COST + gold_prize);
}

TEST_F(MenuModals, closing_the_game_mid_spin_grants_the_prize_and_saves_it) {
  const auto [before, prize] = start_paid_spin();
  // The spin is one second under way, so both the grant and the save must happen while the game is
  // being destroyed.
  game.reset();
  eng::MemorySecretStore secrets;
  // Reads the folder with a bare SaveManager, so no second game can pay the prize on starting and
  // hide a missing grant.
  SaveManager again(folder.path(), secrets);
  again.load_game();
  EXPECT_EQ(eng::json_int64(again.data, "gold", -1),
            before - LuckyWheelModal::SPIN_GOLD_COST + (prize.kind == "gold" ? prize.amount : 0));
  // A null entry shows that the prize was handed over, not just kept for later.
  EXPECT_TRUE(again.data[std::string(GameManager::WHEEL_PENDING_KEY)].is_null());
}

}  // namespace
}  // namespace vx
