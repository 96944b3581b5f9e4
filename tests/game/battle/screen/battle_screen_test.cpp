// The battle screen over a battle on the manual clock: the intro's lock, the booster show before its
// blast, the finisher's steps and its early stop when the screen leaves, and the read-outs the
// screen writes from the battle's fields.
#include "game/battle/screen/battle_screen.h"

#include "engine/core/scene_tree.h"
#include "engine/ui/viewport.h"
#include "tests/game/battle/battle_fixture.h"
#include "tests/game/battle/screen/english_texts.h"

#include <gtest/gtest.h>

namespace vxtest {
namespace {

using State = vx::Battle::State;

// Finds a node of that name below `root`.
eng::Node* find(eng::Node& root, std::string_view name) {
  if (root.get_name() == name) return &root;
  for (int i = 0; i < root.get_child_count(); ++i)
    if (eng::Node* n = find(*root.get_child(i), name)) return n;
  return nullptr;
}

// Holds the awaited show the way the battle does, and notes when it returns.
class Waiter final : public eng::Node {
 public:
  void await(eng::Task<> task) { start_task(_run(std::move(task))); }
  bool done = false;

 private:
  eng::Task<> _run(eng::Task<> task) {
    co_await std::move(task);
    done = true;
  }
};

class BattleScreenTest : public BattleFixture {
 protected:
  // A battle of the chosen mode, its screen set up, and the match begun.
  void open(std::uint64_t seed = 42) {
    viewport = tree.get_root().create_child<eng::Viewport>(eng::Vec2{720.0f, 1280.0f});
    auto made = std::make_unique<vx::Battle>(vx::BattleSetup{clock, *progress, &text, &services, nullptr, nullptr,
                                                              nullptr, &link, seed, {720.0f, 1280.0f}});
    b = viewport->add_child(std::move(made));
    screen = viewport->create_child<vx::BattleScreen>(
        vx::BattleScreenContext{clock, *progress, text, services, nullptr, nullptr, nullptr}, eng::Vec2{720.0f, 1280.0f});
    screen->setup(*b);
    waiter = viewport->create_child<Waiter>();
    b->begin_match();
  }
  void run_for(double seconds) {
    const double until = clock.now() + seconds;
    while (clock.now() < until - 1e-9) tree.frame(0.01);
  }

  EnglishTexts text;
  eng::ManualClock clock;
  eng::SceneTree tree{clock, eng::ClockDrive::BY_TREE};
  eng::Viewport* viewport = nullptr;
  vx::Battle* b = nullptr;
  vx::BattleScreen* screen = nullptr;
  Waiter* waiter = nullptr;
};

TEST_F(BattleScreenTest, TheIntroLocksTheBoardForItsLength) {
  const struct {
    const char* mode;
    double lock;
  } cases[] = {{"arena", 1.83}, {"solo stage", 0.87}, {"boss stage", 1.83}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    if (std::string_view(c.mode) == "solo stage") progress->start_campaign_battle(1);
    if (std::string_view(c.mode) == "boss stage") progress->start_campaign_battle(5);
    if (std::string_view(c.mode) == "arena") progress->start_arena_battle();
    open();
    EXPECT_EQ(b->state, State::START);
    EXPECT_NE(find(*screen->overlay(), "IntroBanner"), nullptr);
    run_for(c.lock - 0.03);
    EXPECT_EQ(b->state, State::START);
    EXPECT_TRUE(b->_board->is_busy());
    run_for(0.06);
    EXPECT_EQ(b->state, State::PLAYER_TURN);
    EXPECT_FALSE(b->_board->input_locked);
    EXPECT_EQ(screen->overlay()->get_child_count(), 0);  // veil, banner and counts are gone
    viewport->queue_free();
    tree.frame(0.01);
  }
}

TEST_F(BattleScreenTest, TheBoosterShowComesBeforeItsBlast) {
  progress->start_arena_battle();
  open();
  run_for(1.9);
  ASSERT_EQ(b->state, State::PLAYER_TURN);
  const vx::Board before = b->_board->board();
  ASSERT_TRUE(b->activate_booster("storm"));
  run_for(0.05);
  EXPECT_NE(find(*screen->overlay(), "BoosterShow"), nullptr);
  EXPECT_NE(find(*screen->overlay(), "BoosterTitle"), nullptr);
  run_for(0.6);
  EXPECT_EQ(b->_board->board(), before);  // the show runs; the board waits
  run_for(0.4);
  EXPECT_NE(b->_board->board(), before);  // the blast has struck
  run_for(0.5);
  EXPECT_EQ(find(*screen->overlay(), "BoosterShow"), nullptr);  // 0.24 + 0.12 + 0.3 + 0.22 s, then removed
}

TEST_F(BattleScreenTest, TheFinisherPlaysItsStepsAndReturnsAtFiveSecondsTen) {
  progress->start_arena_battle();
  open();
  run_for(1.9);
  vx::HeroFigure& player = *b->player_figure();
  vx::HeroFigure& enemy = *b->enemy_figure();
  waiter->await(screen->play_finisher(true, player, enemy));
  EXPECT_FALSE(screen->fever_bar()->is_visible());  // gone from the first frame
  run_for(0.69);
  EXPECT_EQ(find(*screen->overlay(), "FinisherSpark"), nullptr);
  run_for(0.05);
  EXPECT_NE(find(*screen->overlay(), "FinisherSpark"), nullptr);
  // Both figures in the middle, whoever won: the player left, the enemy right.
  EXPECT_NEAR(player.position().x, 360.0f - 150.0f - 40.0f, 45.0f);
  EXPECT_NEAR(enemy.position().x, 360.0f + 150.0f, 1.0f);
  run_for(0.95);  // 1.69 s
  EXPECT_NE(find(*screen->overlay(), "FinisherKo"), nullptr);
  run_for(0.4);  // 2.09 s
  EXPECT_NE(find(*screen->overlay(), "FinisherCrown"), nullptr);
  EXPECT_NE(find(*screen->overlay(), "FinisherCry"), nullptr);
  run_for(2.9);  // 4.99 s
  EXPECT_FALSE(waiter->done);
  run_for(0.15);  // 5.14 s
  EXPECT_TRUE(waiter->done);
  EXPECT_EQ(find(*screen->overlay(), "Finisher"), nullptr);
}

TEST_F(BattleScreenTest, AScreenThatLeavesStopsTheFinisherAtItsNextWait) {
  for (double leave_at : {0.3, 1.0, 1.5, 2.5, 4.9}) {
    SCOPED_TRACE(leave_at);
    progress->start_arena_battle();
    open();
    run_for(1.9);
    waiter->await(screen->play_finisher(false, *b->player_figure(), *b->enemy_figure()));
    run_for(leave_at);
    // The screen goes with its overlay; the battle, its figures and the awaiting task stay.
    std::unique_ptr<eng::Node> gone = viewport->remove_child(*screen);
    gone.reset();
    run_for(6.0);
    EXPECT_TRUE(waiter->done);
    viewport->queue_free();
    tree.frame(0.01);
  }
}

TEST_F(BattleScreenTest, HitPointLabelsShowTheOwnShieldAndTheBossShieldOnly) {
  progress->start_arena_battle();
  open();
  b->player_shield = 50;
  b->hp_changed.emit("player", 900, 1000);
  EXPECT_EQ(screen->player_hp_label()->get_text(), "❤️ 900/1000  🛡 50");
  b->player_shield = 0;
  b->hp_changed.emit("player", 880, 1000);
  EXPECT_EQ(screen->player_hp_label()->get_text(), "❤️ 880 / 1000");
  b->enemy_shield = 70;  // a foe's shield is never shown on its label
  b->hp_changed.emit("enemy", 500, 800);
  EXPECT_EQ(screen->enemy_hp_label()->get_text(), "❤️ 500 / 800");
}

TEST_F(BattleScreenTest, TheBossPanelShowsItsShieldAndTurnsTheIntentRedAtOneMove) {
  progress->start_campaign_battle(5);
  open();
  ASSERT_TRUE(b->_is_boss);
  EXPECT_EQ(screen->counter_label()->get_text(), "MOVES: " + std::to_string(b->moves_left));
  EXPECT_EQ(screen->boss_line_label()->get_text(), "⚠ Next in 3 mv: ❄ Frost");
  EXPECT_EQ(screen->boss_line_label()->get_style().color, vx::BattleScreen::BOSS_LINE_CALM);
  b->boss_shield = 120;
  b->boss_attack_interval = 1;
  b->campaign_hud_updated.emit();
  EXPECT_EQ(screen->boss_line_label()->get_text(), "⚠ Next in 1 mv: ❄ Frost");
  EXPECT_EQ(screen->boss_line_label()->get_style().color, vx::BattleScreen::BOSS_LINE_URGENT);
  EXPECT_EQ(screen->enemy_hp_label()->get_text(),
            "❤️ " + std::to_string(b->enemy_hp) + "/" + std::to_string(b->enemy_max_hp) + "  🛡 120");
  EXPECT_EQ(screen->player_hp_label(), nullptr);  // no player hit points in the campaign
}

TEST_F(BattleScreenTest, ACampaignStageShowsItsScoreStarsAndClock) {
  progress->start_campaign_battle(3);
  open();
  ASSERT_EQ(b->campaign_kind, "timed");
  b->time_left = 75.2;
  b->score = 499;
  b->campaign_hud_updated.emit();
  EXPECT_EQ(screen->counter_label()->get_text(), "⏱ 01:16");
  const auto& stars = b->campaign_stage_data->star_scores;
  EXPECT_EQ(screen->score_label()->get_text().rfind("SCORE: 499 / " + std::to_string(stars[2]), 0), 0u);
  b->time_left = 0.3;
  b->campaign_hud_updated.emit();
  EXPECT_EQ(screen->counter_label()->get_text(), "⏱ 00:01");
  EXPECT_EQ(screen->booster_button("extra")->get_text(), "+12s ×" + std::to_string(progress->booster_count("extra")));
}

TEST_F(BattleScreenTest, TheBoosterRowFollowsStockAndDimsAfterOneBoosterInADuel) {
  save.data["boosters"] = nlohmann::json{{"hammer", 3}, {"storm", 1}};
  progress->start_arena_battle();
  open();
  EXPECT_EQ(screen->booster_button("hammer")->get_text(), "🔨 ×3");
  EXPECT_EQ(screen->booster_button("rocket")->get_text(), "🚀 180💰");
  EXPECT_FALSE(screen->booster_button("shuffle")->is_visible());
  EXPECT_FALSE(screen->booster_button("extra")->is_visible());
  run_for(1.9);
  EXPECT_FLOAT_EQ(screen->booster_button("storm")->get_modulate().a, 1.0f);
  ASSERT_TRUE(b->activate_booster("storm"));
  run_for(0.05);
  EXPECT_EQ(screen->booster_button("storm")->get_text(), "☄️ 260💰");  // the last one was used
  ASSERT_TRUE(b->booster_limit_reached());
  for (const char* kind : {"hammer", "rocket", "bomb", "storm"}) {
    SCOPED_TRACE(kind);
    EXPECT_FLOAT_EQ(screen->booster_button(kind)->get_modulate().a, 0.42f);
  }
}

}  // namespace
}  // namespace vxtest
