// The battle screen over a battle on the manual clock: the intro's lock, the booster show before its
// blast, the finisher's steps and its early stop when the screen leaves, and the read-outs the
// screen writes from the battle's fields.
#include "game/battle/screen/battle_screen.h"

#include "engine/backend/headless/screen_dump.h"
#include "engine/core/scene_tree.h"
#include "engine/text/font_chain.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/viewport.h"
#include "game/battle/view/battle_view_factory.h"
#include "game/battle/view/floating_text.h"
#include "tests/game/battle/battle_fixture.h"
#include "tests/game/battle/screen/english_texts.h"
#include "tests/support/test_fonts.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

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
    auto made = std::make_unique<vx::Battle>(vx::BattleSetup{clock, *progress, &text, &services, nullptr, views,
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

  // The screen's controls as the text dump gives them, by name: the last drawn of each name.
  std::map<std::string, nlohmann::json> dumped() {
    std::map<std::string, nlohmann::json> by_name;
    const nlohmann::json dump = eng::screen_dump(*viewport);
    for (const nlohmann::json& c : dump["controls"]) by_name[c["name"].get<std::string>()] = c;
    return by_name;
  }

  EnglishTexts text;
  vx::BattleViewFactory* views = nullptr;  // plain figures and no effects unless a test gives one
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
  {
    // On 720 x 1280 the crown (hopping) and the tears would stand on the title: it has moved up
    // between the enemy panel and them, whole.
    auto* ko = dynamic_cast<eng::Control*>(find(*screen->overlay(), "FinisherKo"));
    auto* crown = dynamic_cast<eng::Control*>(find(*screen->overlay(), "FinisherCrown"));
    auto* cry = dynamic_cast<eng::Control*>(find(*screen->overlay(), "FinisherCry"));
    ASSERT_TRUE(ko && crown && cry);
    float crown_top = crown->get_position().y;
    for (int i = 0; i < 90; ++i) {  // to 2.99 s: the hops up and down
      run_for(0.01);
      crown_top = std::min(crown_top, crown->get_position().y);
    }
    const float half = 0.5f * 118.0f * 0.95f * ko->get_scale().y;
    const float centre = ko->get_position().y + ko->get_size().y * 0.5f;
    EXPECT_LE(centre + half, crown_top + 2.0f);
    EXPECT_LE(centre + half, cry->get_position().y + 2.0f);
    EXPECT_GE(centre - half, screen->top_panel()->get_position().y + screen->top_panel()->get_size().y);
    EXPECT_GE(ko->get_scale().y, 0.5f);
  }
  run_for(2.0);  // 4.99 s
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

TEST_F(BattleScreenTest, TheAbilityDarkensTheBoardAndFiguresAndLightensThemAfter) {
  progress->start_arena_battle();
  open();
  run_for(1.9);
  auto* dim = dynamic_cast<eng::ColorRect*>(find(*screen, "AbilityDim"));
  ASSERT_NE(dim, nullptr);
  auto drawn_alpha = [&] { return dim->get_color().a * dim->get_modulate().a; };
  EXPECT_FLOAT_EQ(drawn_alpha(), 0.0f);
  screen->set_ability_dim(true);
  run_for(0.25);
  EXPECT_NEAR(drawn_alpha(), 0.52f, 1e-4);  // what is drawn, not only the opacity
  screen->set_ability_dim(false);
  run_for(0.25);
  EXPECT_NEAR(drawn_alpha(), 0.0f, 1e-4);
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

// The damage numbers a played duel puts over the figures, sized and coloured by their amount: the
// table is written out here as a player reads it, apart from the code that draws them.
TEST_F(BattleScreenTest, DamageNumbersOverTheFiguresTakeTheSizeAndColourOfTheirAmount) {
  eng::Pcg32 looks{9};
  vx::HeroViewFactory factory{looks, {}};
  views = &factory;
  progress->start_arena_battle();
  open();
  run_for(1.9);
  struct Expected {
    float size;
    eng::Color color;
  };
  auto expected = [](int amount) {
    Expected e{28.0f, {1.0f, 1.0f, 1.0f, 1.0f}};
    if (amount >= 70) e = {52.0f, {1.0f, 0.35f, 0.2f, 1.0f}};
    else if (amount >= 40) e = {42.0f, {1.0f, 0.6f, 0.2f, 1.0f}};
    else if (amount >= 20) e = {34.0f, {1.0f, 0.85f, 0.3f, 1.0f}};
    if (amount >= 60) e = {e.size + 10.0f, {1.0f, 0.2f, 0.25f, 1.0f}};  // every 60 or more is critical
    return e;
  };
  std::set<const eng::Node*> seen;
  std::set<int> amounts;
  bool ability = false;
  for (int step = 0; step < 900 && b->state != State::GAME_OVER && amounts.size() < 6; ++step) {
    if (b->state == State::PLAYER_TURN && !b->_board->is_busy()) {
      if (!ability && amounts.size() >= 2) {
        b->grant_tutorial_energy();  // one large hit
        b->use_ability();
        ability = true;
      } else {
        swipe_any(*b);
      }
    }
    run_for(0.05);
    // A number lives 1.35 s: one not there at the last look is new (a freed one's memory may be reused).
    std::set<const eng::Node*> now;
    for (int i = 0; i < b->get_child_count(); ++i) {
      const auto* number = dynamic_cast<const vx::FloatingText*>(b->get_child(i));
      if (!number || number->text().empty() || number->text()[0] != '-') continue;
      now.insert(number);
      if (seen.count(number)) continue;
      const int amount = std::stoi(number->text().substr(1));
      SCOPED_TRACE(number->text());
      amounts.insert(amount);
      const Expected e = expected(amount);
      EXPECT_FLOAT_EQ(number->style().size, e.size);
      EXPECT_EQ(number->style().color, e.color);
      EXPECT_EQ(number->is_critical(), amount >= 60);
      EXPECT_FLOAT_EQ(number->style().outline, 6.0f);
      // Over the foe near the top edge too, the number and its critical line stay on the screen as
      // they rise 60 (the line stands 52 above the number).
      EXPECT_GT(number->get_position().y, 60.0f + 52.0f);
      EXPECT_LE(number->get_position().x + 80.0f, 720.0f - 78.0f);  // clear of the menu button's corner
    }
    seen = std::move(now);
  }
  EXPECT_GE(amounts.size(), 3u) << "too few hits to read";
  EXPECT_TRUE(ability);
  EXPECT_GE(*amounts.rbegin(), 60) << "no critical hit came";
}

// The online turn clock over the board, read off the screen's text dump in each phase of the duel.
TEST_F(BattleScreenTest, TheOnlineTurnClockShowsTheTurnItsSecondsAndItsColour) {
  progress->start_online_pvp_match(
      {{"your_turn_first", true}, {"board_seed", 4242}, {"opponent", {{"hero_id", "volt"}, {"hero_level", 3}, {"name", "Rival"}}}});
  open();
  EXPECT_FALSE(screen->fever_bar()->is_visible());  // online duels have no fever
  EXPECT_EQ(dumped().count("TurnTimerLabel"), 0u);  // hidden during the intro
  run_for(1.9);
  ASSERT_EQ(b->state, State::PLAYER_TURN);
  const eng::Color green{0.35f, 0.9f, 0.45f, 1.0f}, yellow{1.0f, 0.8f, 0.25f, 1.0f}, red{1.0f, 0.32f, 0.28f, 1.0f},
      blue{0.45f, 0.7f, 1.0f, 1.0f}, violet{0.75f, 0.55f, 1.0f, 1.0f};
  const struct {
    const char* name;
    State state;
    double left;
    const char* label;  // nullptr: the bar is hidden
    eng::Color fill;
    const char* sound;  // the tick of this frame, nullptr: none
  } cases[] = {
      {"own turn, plenty of time", State::PLAYER_TURN, 20.0, "⏱ 20 · YOUR TURN", green, nullptr},
      {"own turn, under 40 %", State::PLAYER_TURN, 9.6, "⏱ 10 · YOUR TURN", yellow, nullptr},
      {"own turn, 5.4 s reads 6 and is silent", State::PLAYER_TURN, 5.4, "⏱ 6 · YOUR TURN", yellow, nullptr},
      {"own turn, 5 s ticks softly", State::PLAYER_TURN, 5.0, "⏱ 5 · YOUR TURN", red, "vibrate 25"},
      {"the same second ticks once", State::PLAYER_TURN, 4.5, "⏱ 5 · YOUR TURN", red, nullptr},
      {"own turn, 2 s ticks hard", State::PLAYER_TURN, 1.5, "⏱ 2 · YOUR TURN", red, "vibrate 45"},
      {"a chain hides the clock", State::RESOLVE, 1.5, nullptr, red, nullptr},
      {"opponent's turn", State::AI_TURN, 12.0, "⏱ 12 · OPPONENT TURN", blue, nullptr},
      {"opponent's last seconds never tick", State::AI_TURN, 4.2, "⏱ 5 · OPPONENT TURN", violet, nullptr},
      {"the battle is over", State::GAME_OVER, 10.0, nullptr, violet, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    b->state = c.state;
    b->online_turn_time_left = c.left;
    services.lines.clear();
    tree.frame(0.0);
    const auto controls = dumped();
    if (!c.label) {
      EXPECT_EQ(controls.count("TurnTimerLabel"), 0u);
      EXPECT_EQ(controls.count("TurnTimerFill"), 0u);
      EXPECT_EQ(controls.count("TurnTimerTrack"), 0u);
      continue;
    }
    ASSERT_EQ(controls.count("TurnTimerLabel"), 1u);
    EXPECT_EQ(controls.at("TurnTimerLabel")["text"], c.label);
    ASSERT_EQ(controls.count("TurnTimerTrack"), 1u);
    ASSERT_EQ(controls.count("TurnTimerFill"), 1u);
    // Track and fill lie in the fever bar's place, 22 above the board, as wide as it less 24.
    const eng::Rect2 board = b->board_rect();
    const nlohmann::json& track = controls.at("TurnTimerTrack")["rect"];
    EXPECT_NEAR(track[0].get<double>(), board.position.x + 12.0f, 0.01);
    EXPECT_NEAR(track[1].get<double>(), board.position.y - 22.0f, 0.01);
    EXPECT_NEAR(track[2].get<double>(), board.size.x - 24.0f, 0.01);
    EXPECT_NEAR(track[3].get<double>(), 14.0, 0.01);
    EXPECT_NEAR(screen->turn_timer_fill()->ratio(), c.left / vx::Battle::ONLINE_TURN_TIME, 1e-6);
    EXPECT_EQ(screen->turn_timer_fill()->fill_color(), c.fill);
    const bool ticked = std::find(services.lines.begin(), services.lines.end(), "sfx click") != services.lines.end();
    EXPECT_EQ(ticked, c.sound != nullptr);
    if (c.sound) {
      EXPECT_NE(std::find(services.lines.begin(), services.lines.end(), c.sound), services.lines.end());
    }
  }
}

// Effect titles are drawn in large sizes across the whole screen; a long one (the Russian knock-out,
// a booster's name) is made smaller until it fits its box, outline included, and a short one keeps
// its size.
TEST(BattleScreenFx, EffectTitlesShrinkToFitTheirBoxAndShortOnesKeepTheirSize) {
  eng::FontChain fonts(vx_test::fonts_dir());
  const struct {
    const char* text;
    float size;
    float width;
    bool shrinks;
  } cases[] = {
      {"НОКАУТ!", 118.0f, 720.0f, false},
      {"НОКАУТ!", 118.0f, 480.0f, true},
      {"K.O.!", 118.0f, 720.0f, false},
      {"ОГНЕННЫЙ ШТОРМ!", 64.0f, 720.0f, true},
      {"FIRE STORM!", 64.0f, 720.0f, false},
      {"SIR RAY   VS   NECROMANCER", 34.0f, 620.0f, false},
      {"РЭЙ   VS   🌐 ОЧЕНЬДЛИННОЕИМЯИГРОКА_2025 [УР. 12]", 34.0f, 620.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const float fitted = vx::BattleScreen::fit_fx_size(c.text, c.size, c.width, &fonts);
    eng::TextStyle style;
    style.size = fitted;
    style.outline = vx::BattleScreen::fx_outline(fitted);
    EXPECT_LE(fonts.measure_width(c.text, style) + 2.0f * style.outline, c.width);
    if (c.shrinks) {
      EXPECT_LT(fitted, c.size);
      EXPECT_GT(fitted, c.size * 0.5f);  // smaller, not tiny
    } else {
      EXPECT_FLOAT_EQ(fitted, c.size);
    }
  }
  // Without fonts (no viewport yet) the size stays as asked.
  EXPECT_FLOAT_EQ(vx::BattleScreen::fit_fx_size("НОКАУТ!", 118.0f, 100.0f, nullptr), 118.0f);
}

// Both speech bubbles of an emote exchange, read off the text dump once they have settled: the
// player's low on the left with its tail pointing down near its left end, the computer's answer high
// on the right with its tail pointing up near its right end.
TEST_F(BattleScreenTest, EmoteBubblesStandOnTheirSidesWithTheirTailsPointingOut) {
  progress->start_arena_battle();
  open();
  run_for(1.9);
  auto* emote_button = dynamic_cast<eng::Button*>(find(*screen, "EmoteButton"));
  ASSERT_NE(emote_button, nullptr);
  emote_button->pressed.emit();
  auto* fire = dynamic_cast<eng::Button*>(find(*screen, "Emote_emote_fire"));
  ASSERT_NE(fire, nullptr);
  fire->pressed.emit();
  run_for(1.35);  // the answer came at 0.9 s and has settled
  std::vector<nlohmann::json> tails;
  std::map<std::string, nlohmann::json> bubbles;
  const nlohmann::json dump = eng::screen_dump(*viewport);
  for (const nlohmann::json& c : dump["controls"]) {
    const std::string name = c["name"];
    if (name == "MyBubble" || name == "FoeBubble") bubbles[name] = c["rect"];
    if (name == "BubbleTail") tails.push_back(c);
  }
  ASSERT_EQ(bubbles.size(), 2u);
  ASSERT_EQ(tails.size(), 2u);
  const float w = std::min(380.0f, 720.0f - 32.0f);
  for (const nlohmann::json& tail : tails) {
    const bool foe = tail["path"].get<std::string>().find("/FoeBubble/") != std::string::npos;
    SCOPED_TRACE(foe ? "foe" : "me");
    const nlohmann::json& bubble = bubbles.at(foe ? "FoeBubble" : "MyBubble");
    const nlohmann::json& r = tail["rect"];
    EXPECT_NEAR(bubble[2].get<double>(), w, 0.01);
    EXPECT_NEAR(bubble[3].get<double>(), 120.0, 0.01);
    EXPECT_NEAR(r[2].get<double>(), 60.0, 0.01);
    EXPECT_NEAR(r[3].get<double>(), 30.0, 0.01);
    if (foe) {
      EXPECT_NEAR(bubble[0].get<double>() + w, 720.0 - 16.0, 0.01);         // 16 from the right edge
      EXPECT_NEAR(r[0].get<double>(), bubble[0].get<double>() + w - 112.0, 0.01);
      EXPECT_NEAR(r[1].get<double>() + 30.0, bubble[1].get<double>(), 0.01);  // above the top edge
    } else {
      EXPECT_NEAR(bubble[0].get<double>(), 16.0, 0.01);
      EXPECT_NEAR(r[0].get<double>(), bubble[0].get<double>() + 52.0, 0.01);
      EXPECT_NEAR(r[1].get<double>(), bubble[1].get<double>() + 120.0, 0.01);  // below the bottom edge
      EXPECT_NEAR(bubble[1].get<double>() + 120.0 + 14.0, emote_button->get_global_rect().position.y, 0.01);
    }
  }
}

}  // namespace
}  // namespace vxtest
