// The battle and its screen: the intro is awaited before the first turn, flashes come with hits, and
// at the end the result is granted before the finisher, whose card is shown only if the battle is still
// on stage when the finisher ends. Shields absorb before hit points fall.
#include "game/battle/battle.h"

#include "engine/core/scene_tree.h"
#include "tests/game/battle/battle_fixture.h"

#include <gtest/gtest.h>

namespace vxtest {
namespace {

using State = vx::Battle::State;

// A screen whose intro and finisher last until the test lets them end.
class HeldScreen final : public vx::BattleScreenHooks {
 public:
  eng::Task<> play_intro(std::string hero, std::string foe, bool solo) override {
    intro = hero + " / " + foe + (solo ? " / solo" : "");
    co_await intro_done;
  }
  eng::Task<> play_finisher(bool, vx::HeroFigure&, vx::HeroFigure&) override {
    ++finishers;
    co_await finisher_done;
  }
  void flash(vx::BattleColor, double peak, double) override { flashes.push_back(peak); }
  void show_result(bool won, const vx::BattleResult& result) override {
    cards.push_back(won);
    gold_on_card = result.gold;
  }
  eng::Signal<> intro_done;
  eng::Signal<> finisher_done;
  std::string intro;
  int finishers = 0;
  std::vector<double> flashes;
  std::vector<bool> cards;
  std::int64_t gold_on_card = 0;
};

class BattleScreenHooksTest : public BattleFixture {
 protected:
  vx::Battle& on_stage() {
    progress->start_arena_battle();
    auto made = std::make_unique<vx::Battle>(vx::BattleSetup{instant, *progress, nullptr, &services, nullptr, nullptr,
                                                             nullptr, &link, 42, {720.0f, 1280.0f}, "volt"});
    made->setup_ui(&screen);
    vx::Battle* b = tree.get_root().add_child(std::move(made));
    b->begin_match();
    return *b;
  }
  eng::SceneTree tree{instant};
  HeldScreen screen;
};

TEST_F(BattleScreenHooksTest, TheIntroIsAwaitedBeforeTheFirstTurn) {
  vx::Battle& b = on_stage();
  EXPECT_EQ(screen.intro, "Ray / Volt");
  EXPECT_EQ(b.state, State::START);
  EXPECT_TRUE(b._board->input_locked);
  screen.intro_done.emit();
  EXPECT_EQ(b.state, State::PLAYER_TURN);
  EXPECT_FALSE(b._board->input_locked);
  swipe_any(b);
  EXPECT_FALSE(screen.flashes.empty());  // the foe's hit flashed the screen
}

TEST_F(BattleScreenHooksTest, LeavingDuringTheFinisherKeepsTheRewardsAndShowsNoCard) {
  vx::Battle& b = on_stage();
  screen.intro_done.emit();
  const std::int64_t gold = progress->gold();
  b.enemy_hp = 1;
  swipe_any(b);
  ASSERT_TRUE(b.is_over());
  EXPECT_EQ(screen.finishers, 1);
  EXPECT_GT(progress->gold(), gold);  // granted before the finisher
  std::unique_ptr<eng::Node> gone = tree.get_root().remove_child(b);
  screen.finisher_done.emit();
  EXPECT_TRUE(screen.cards.empty());
}

TEST_F(BattleScreenHooksTest, TheCardFollowsTheFinisher) {
  vx::Battle& b = on_stage();
  screen.intro_done.emit();
  b.enemy_hp = 1;
  swipe_any(b);
  EXPECT_TRUE(screen.cards.empty());
  screen.finisher_done.emit();
  EXPECT_EQ(screen.cards, std::vector<bool>{true});
  EXPECT_EQ(screen.gold_on_card, b.result()->gold);
}

TEST_F(BattleScreenHooksTest, APlainStageHasNoFinisher) {
  progress->start_campaign_battle(1);
  vx::Battle& b = start();
  b.setup_ui(&screen);
  b.moves_left = 1;
  swipe_any(b);
  ASSERT_TRUE(b.is_over());
  EXPECT_EQ(screen.finishers, 0);
  EXPECT_EQ(screen.cards, std::vector<bool>{false});
}

TEST_F(BattleScreenHooksTest, TheShieldAbsorbsTheHitFirst) {
  preset("unlocked_heroes", nlohmann::json::array({"freya"}));
  progress->set_current_hero_id("freya");
  progress->start_arena_battle();
  battle = std::make_unique<vx::Battle>(vx::BattleSetup{instant, *progress, nullptr, &services, nullptr, nullptr,
                                                        nullptr, &link, 42, {720.0f, 1280.0f}, "ray"});
  vx::Battle& b = *battle;
  b.start_up();
  b.begin_match();
  std::vector<std::pair<int, int>> hits;  // hit points and shield at each player hp_changed
  b.hp_changed.connect([&](const std::string& who, int hp, int) {
    if (who == "player") hits.emplace_back(hp, b.player_shield);
  });
  b.enemy_energy = 100;
  swipe_any(b);
  // The level 1 foe's surge of 123 is taken by the shield of 220 whole: hit points unchanged.
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front(), std::make_pair(b.player_max_hp, 220 - 123));
}

}  // namespace
}  // namespace vxtest
