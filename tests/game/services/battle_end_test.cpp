// The end of a battle with the game behind it: the tutorial's steps and flags, the result card's
// buttons, the chapter stories, the quit in each mode (what is kept and where it leads), the back key.
#include "game/battle/end/battle_end.h"

#include "engine/text/font_chain.h"
#include "tests/game/services/menu_fixture.h"
#include "tests/support/test_fonts.h"

#include <memory>

namespace vx {
namespace {

// Takes the place of the game's online service in these tests. It reports no modal, no cloud and
// no match, so nothing online gets in the way of the end layer, and it counts forfeits so that a
// test can tell whether a quit gave up the duel.
class RecordingOnline final : public OnlinePvPApi {
public:
  [[nodiscard]] bool has_blocking_update_modal() const override { return false; }
  [[nodiscard]] bool has_optional_update_modal() const override { return false; }
  void dismiss_optional_update_modal() override {}
  [[nodiscard]] bool has_cloud_modal() const override { return false; }
  [[nodiscard]] CloudSyncApi* cloud() override { return nullptr; }
  [[nodiscard]] nlohmann::json current_match() const override { return nullptr; }
  void forfeit_match() override { ++forfeits; }
  [[nodiscard]] std::string get_my_friend_code() const override { return "VX-4821"; }
  int forfeits = 0;
};

// Puts a real BattleEnd over the menu scene of a real game. The battle is built by hand, without
// the battle scene, and its screen hooks write into the lists here, so tests set the battle's
// state or emit its signals directly and then look at the card, the scene key and the progress.
struct BattleEndTest : MenuFixture {
  RecordingOnline online;
  // Context and battle are held by the fixture because the end layer goes on using them after
  // make() has returned.
  std::unique_ptr<ScreenContext> context;
  std::unique_ptr<Battle> battle;
  eng::ObjectRef<BattleEnd> end;
  int highlights = 0;
  int energy_grants = 0;
  std::vector<std::string> popups;
  std::vector<std::string> toasts;
  bool emotes_open = false;

  BattleEndTest() { game->i18n().set_language("en"); }

  // Remembers for make() that the tour is wanted; while it is false, make() leaves the tutorial
  // flag as it finds it.
  bool tour = false;
  // The tour's battle flag cleared, as a replayed tour leaves it (without going to the menu).
  void reset_tour() {
    tour = true;
    game->save().data["tutorial_v2_done"] = false;
  }

  // A battle of that mode in that state, with the end layer over the menu.
  BattleEnd& make(BattleKind kind, Battle::State state = Battle::State::PLAYER_TURN) {
    settle();  // a mode started by the rules went to the battle scene first
    show_menu();
    // Cleared again after the way to the menu, so that whatever happened to the flag on that way
    // does not reach the new battle.
    if (tour) game->save().data["tutorial_v2_done"] = false;
    const ScreenContext& c = game->screen_context();
    // A copy of the game's own context with only the online service exchanged: scenes and progress
    // are the real ones, while forfeits land in the recorder.
    context = std::make_unique<ScreenContext>(
        ScreenContext{c.scenes, c.progress, c.i18n, c.audio, c.platform, online, c.config, c.assets, c.random, c.looks});
    battle = std::make_unique<Battle>(BattleSetup{clock, progress(), nullptr, nullptr, nullptr, nullptr, nullptr,
                                                  nullptr, std::uint64_t{7}});
    battle->start_up();
    // The mode is set by flags after start_up(). An arena battle is the case where all three stay
    // false.
    battle->is_campaign = kind == BattleKind::CAMPAIGN;
    battle->is_tournament = kind == BattleKind::TOURNAMENT;
    battle->is_online_pvp = kind == BattleKind::ONLINE;
    battle->enemy_name = "Mira";
    // Set last, replacing the state start_up() left, so a test can begin in the intro, in a turn
    // or after the end.
    battle->state = state;
    // In order: toasts, popups, the rectangle the tutorial's arrow points at, whether the emotes
    // are open, and how to close them. The rectangle is fixed so that the arrow's place can be
    // worked out.
    BattleEnd::ScreenHooks hooks{
        [this](const std::string& t, eng::Color) { toasts.push_back(t); },
        [this](const std::string& t, eng::Color) { popups.push_back(t); },
        [] { return std::optional<eng::Rect2>(eng::Rect2{{300, 1150}, {400, 70}}); },
        [this] { return emotes_open; }, [this] { emotes_open = false; }};
    // The menu owns the layer, so the returned reference is good only until the layer is freed or
    // the menu scene is left.
    BattleEnd* layer =
        menu().add_child(std::make_unique<BattleEnd>(*battle, *context, looks, std::move(hooks), eng::Vec2{720, 1280}));
    end = eng::ObjectRef<BattleEnd>(layer);
    frames(0.05);
    return *layer;
  }
  // Only a record for the card to show. Making it pays nothing into the progress.
  BattleResult result_of(std::string mode, bool won) {
    BattleResult r;
    r.mode = std::move(mode);
    r.won = won;
    r.gold = 40;
    r.xp = 10;
    return r;
  }
  std::string scene() const { return game->scenes().current_scene_key(); }
  std::string text_of(std::string_view name) const {
    if (auto* b = named<eng::Button>(name)) return b->get_text();
    if (auto* l = named<eng::Label>(name)) return l->get_text();
    return "<none>";
  }
};

// --- the tutorial ------------------------------------------------------------------------------------

TEST_F(BattleEndTest, the_tutorial_walks_its_steps_by_next_and_by_matches_and_pays_once_for_the_ability) {
  reset_tour();
  BattleEnd& e = make(BattleKind::ARENA);
  e.start_tutorial_if_needed();
  frames(0.1);
  BattleTutorial* t = e.tutorial();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->step(), 1);
  EXPECT_EQ(text_of("TutorialHeader"), "⚔ SIR RAY — STEP 1 / 7");
  // The card leaves the same margin on both sides of the 720 wide screen: 14 + 692 = 706, and 720
  // - 706 = 14.
  EXPECT_EQ(named("TutorialCard")->get_rect(), (eng::Rect2{{14, 198}, {692, 156}}));
  // A match at step 1 jumps to 3: the step-2 highlight is never shown.
  battle->player_matched.emit(0);
  EXPECT_EQ(t->step(), 3);
  EXPECT_EQ(highlights, 0);
  tap("TutorialNextBtn");
  EXPECT_EQ(t->step(), 4);
  battle->player_matched.emit(1);
  // A match on step 4 skips step 5, just as the one on step 1 skipped step 2.
  EXPECT_EQ(t->step(), 6);
  // Reaching step 6 fills the energy to what the hero's ability needs, so the player can use it at
  // once.
  EXPECT_EQ(battle->player_energy, battle->hero_data().energy_required);
  battle->player_matched.emit(0);  // matches on 6 and 7 change nothing
  EXPECT_EQ(t->step(), 6);
  tap("TutorialNextBtn");
  frames(0.1);
  EXPECT_EQ(t->step(), 7);
  // The button is hidden but still in the tree, and named() of this fixture finds hidden nodes
  // too. From step 7 the way on is the ability.
  EXPECT_FALSE(named("TutorialNextBtn")->is_visible());
  ASSERT_NE(named("TutorialArrow"), nullptr);
  EXPECT_EQ(named("TutorialArrow")->get_size(), (eng::Vec2{56, 48}));
  // The arrow is centred on the hook's rectangle: left edge 300, plus half of 400, minus half of
  // the arrow's 56, gives 472.
  EXPECT_NEAR(named("TutorialArrow")->get_position().x, 300 + 200 - 28, 0.01);

  // Read just before the ability, so the difference of 100 is the bonus alone.
  const std::int64_t gold = progress().gold();
  battle->ability_used.emit();
  frames(0.1);
  EXPECT_EQ(progress().gold(), gold + 100);
  // The whole list is compared, so this also shows that the earlier steps put up no popup.
  EXPECT_EQ(popups, (std::vector<std::string>{"🎉 TRAINING COMPLETE! +100 💰"}));
  EXPECT_EQ(e.tutorial(), nullptr);
  EXPECT_EQ(named("TutorialCard"), nullptr);
  EXPECT_FALSE(progress().should_start_onboarding());
  EXPECT_EQ(progress().onboarding_step(), 0);
}

TEST_F(BattleEndTest, the_tutorial_shows_in_the_first_offline_battle_only_and_never_online) {
  const struct {
    const char* name;
    BattleKind kind;
    bool tour_running;
    bool shown;
  } cases[] = {
      {"arena with the tour", BattleKind::ARENA, true, true},
      {"campaign with the tour", BattleKind::CAMPAIGN, true, true},
      {"tournament with the tour", BattleKind::TOURNAMENT, true, true},
      {"online duel with the tour", BattleKind::ONLINE, true, false},
      {"arena after the tour", BattleKind::ARENA, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.tour_running) {
      reset_tour();
    } else {
      // Both are needed: with tour still set from the case before, make() would clear the flag
      // that skip_onboarding() has just settled.
      tour = false;
      progress().skip_onboarding();
    }
    BattleEnd& e = make(c.kind);
    e.start_tutorial_if_needed();
    EXPECT_EQ(e.tutorial() != nullptr, c.shown);
    // Freed and given frames to disappear before the next make() replaces the battle this layer
    // works on.
    e.queue_free();
    frames(0.05);
  }
}

TEST_F(BattleEndTest, skip_and_the_result_card_end_the_tutorial_without_a_bonus_and_a_replay_pays_nothing) {
  reset_tour();
  const std::int64_t gold = progress().gold();
  BattleEnd& e = make(BattleKind::ARENA);
  e.start_tutorial_if_needed();
  tap("TutorialSkipBtn");
  frames(0.1);
  EXPECT_EQ(e.tutorial(), nullptr);
  EXPECT_FALSE(progress().should_start_onboarding());
  EXPECT_EQ(progress().gold(), gold);

  // The tour replayed: the card shows again, the battle ends under it, the card goes, no bonus.
  reset_tour();
  // The same layer is asked again after the skip, so it must be able to start a second tutorial
  // once the flag is cleared.
  e.start_tutorial_if_needed();
  ASSERT_NE(e.tutorial(), nullptr);
  battle->state = Battle::State::GAME_OVER;
  e.show_result(true, result_of("arena", true));
  frames(0.1);
  EXPECT_EQ(e.tutorial(), nullptr);
  EXPECT_FALSE(progress().should_start_onboarding());
  // The record names 40 gold and the balance has not moved: showing the card pays neither the
  // reward nor the training bonus.
  EXPECT_EQ(progress().gold(), gold);

  // A second completion by the ability, after the bonus was once paid, pays nothing and shows no line.
  (void)progress().grant_onboarding_completion_bonus();
  // Read after the bonus was granted, so the baseline already contains it and a second payment
  // would show.
  const std::int64_t paid = progress().gold();
  reset_tour();
  BattleEnd& again = make(BattleKind::ARENA);
  again.start_tutorial_if_needed();
  battle->ability_used.emit();
  EXPECT_EQ(progress().gold(), paid);
  // The list has been filling since the start of the test, so being empty means that none of the
  // three endings announced a bonus.
  EXPECT_TRUE(popups.empty());
}

// --- the result card ------------------------------------------------------------------------------------

TEST_F(BattleEndTest, the_card_shows_its_record_and_home_leads_by_mode) {
  // The way home depends on the mode: an arena battle leads to the menu, a stage back to the map
  // and a duel to the friends screen.
  const struct {
    const char* name;
    BattleKind kind;
    std::string mode;
    std::string home;
  } cases[] = {
      {"arena", BattleKind::ARENA, "arena", "menu"},
      {"campaign", BattleKind::CAMPAIGN, "campaign", "campaign"},
      {"online duel", BattleKind::ONLINE, "online_pvp", "friends"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    progress().skip_onboarding();
    BattleEnd& e = make(c.kind, Battle::State::GAME_OVER);
    e.show_result(false, result_of(c.mode, false));
    frames(0.5);
    EXPECT_EQ(text_of("ResultTitle"), "DEFEAT");
    // A lost battle offers no share button.
    EXPECT_EQ(named("ResultShareBtn"), nullptr);
    EXPECT_FLOAT_EQ(named("ResultPanel")->get_size().y, 760.0f);
    tap("ResultHomeBtn");
    settle();
    EXPECT_EQ(scene(), c.home);
  }
}

TEST_F(BattleEndTest, a_title_wider_than_the_card_is_drawn_smaller_and_a_short_one_keeps_its_size) {
  eng::FontChain fonts(vx_test::fonts_dir());  // measured in the game's own fonts
  // The viewport keeps a pointer to a local object, so it has to be reset before the test returns.
  viewport->set_fonts(&fonts);
  game->i18n().set_language("ru");  // "👑 ЧЕМПИОН ТУРНИРА!" at 50 runs past the card's 680
  const struct {
    const char* name;
    bool champion;
    bool smaller;
  } cases[] = {{"champion", true, true}, {"a won earlier fight", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    progress().skip_onboarding();
    BattleEnd& e = make(BattleKind::TOURNAMENT, Battle::State::GAME_OVER);
    BattleResult r = result_of("tournament", true);
    r.tournament_champion = c.champion;
    r.tournament_next_round = c.champion ? 0 : 2;
    e.show_result(true, r);
    frames(0.5);
    auto* title = named<eng::Label>("ResultTitle");
    if (!title) {
      // Reported without ASSERT, which would return at once and leave the viewport pointing at
      // fonts that no longer exist.
      ADD_FAILURE() << "no title";
      continue;
    }
    const float card = named("ResultPanel")->get_size().x;
    // The limit is the panel's width less 32; with a panel of 680 the title may take up to 648.
    EXPECT_LE(title->get_combined_minimum_size().x, card - 32.0f);  // every letter inside the card
    // The champion's title has to drop below 50 in order to fit, while the title of an earlier
    // fight fits as it is and keeps 72.
    if (c.smaller) {
      EXPECT_LT(title->get_style().size, 50.0f);
    } else {
      EXPECT_FLOAT_EQ(title->get_style().size, 72.0f);
    }
    // The old card has to be gone before the next case looks up ResultTitle and ResultPanel by the
    // same names.
    end.get()->queue_free();
    frames(0.05);
  }
  viewport->set_fonts(nullptr);
}

TEST_F(BattleEndTest, a_campaign_win_shows_the_chapter_story_the_first_time_then_starts_the_next_stage) {
  BattleEnd& e = make(BattleKind::CAMPAIGN, Battle::State::GAME_OVER);
  BattleResult r = result_of("campaign", true);
  // Stage 20 is the last of chapter 1, so the next button leads through the chapter story before
  // stage 21.
  r.stage = 20;
  r.stars = 2;
  e.show_result(true, r);
  frames(0.5);
  // Two of three stars: each sign is followed by a space, the last one included.
  EXPECT_EQ(text_of("ResultStars"), "⭐ ⭐ ☆ ");
  EXPECT_EQ(text_of("ResultNextBtn"), "➡ NEXT STAGE");
  tap("ResultNextBtn");
  frames(0.3);
  ASSERT_NE(e.story(), nullptr);
  // The story counts as seen as soon as it is shown, so skipping it does not bring it back at the
  // next win.
  EXPECT_TRUE(progress().has_seen_chapter_story("ch1_to_ch2"));
  EXPECT_EQ(text_of("StoryCounter"), "1 / 3");
  EXPECT_EQ(text_of("StorySpeaker"), "✅ CHAPTER 1 CLEARED — ON TO THE FIRE LANDS");
  // The back key skips the story and its continuation follows: stage 21.
  EXPECT_TRUE(e.on_back_pressed());
  settle();
  EXPECT_EQ(scene(), "battle");
  EXPECT_EQ(progress().battle_mode(), "campaign");
  EXPECT_EQ(progress().current_campaign_stage(), 21);

  // A later win of stage 20 starts stage 21 at once.
  BattleEnd& later = make(BattleKind::CAMPAIGN, Battle::State::GAME_OVER);
  later.show_result(true, r);
  frames(0.5);
  // The first half left the current stage at 21. Without setting it back, the last check would
  // pass even if the button did nothing.
  progress().set_current_campaign_stage(20);
  tap("ResultNextBtn");
  EXPECT_EQ(later.story(), nullptr);
  settle();
  EXPECT_EQ(progress().current_campaign_stage(), 21);
}

TEST_F(BattleEndTest, the_epilogue_plays_at_every_win_of_the_last_stage_and_ends_on_the_map) {
  // Two rounds, because unlike a chapter story the epilogue is not held back once it has been
  // seen.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    BattleEnd& e = make(BattleKind::CAMPAIGN, Battle::State::GAME_OVER);
    BattleResult r = result_of("campaign", true);
    r.stage = 100;
    r.stars = 3;
    e.show_result(true, r);
    frames(0.5);
    EXPECT_EQ(text_of("ResultNextBtn"), "📜 VICTORY CHRONICLE");
    tap("ResultNextBtn");
    frames(0.3);
    ASSERT_NE(e.story(), nullptr);
    tap("SkipBtn");
    settle();
    // No stage follows 100, so the continuation leads to the map and not into a battle.
    EXPECT_EQ(scene(), "campaign");
  }
}

TEST_F(BattleEndTest, a_story_without_text_runs_its_continuation_at_once) {
  BattleEnd& e = make(BattleKind::CAMPAIGN, Battle::State::GAME_OVER);
  int done = 0;
  e.show_transition_story("ch9_nowhere", [&done] { ++done; });
  // Checked with no frame in between: a key without slides runs the callback inside the call
  // itself, so the flow cannot get stuck on an empty story.
  EXPECT_EQ(done, 1);
  EXPECT_EQ(e.story(), nullptr);
  EXPECT_EQ(BattleEnd::story_slides("ch1_to_ch2", game->i18n()).size(), 3u);
  EXPECT_EQ(BattleEnd::story_accent("ch3_to_ch4"), (eng::Color{0.5f, 0.9f, 1.0f, 1.0f}));
  EXPECT_EQ(BattleEnd::story_accent("ch1_to_ch2"), (eng::Color{0.35f, 0.78f, 1.0f, 1.0f}));
}

// --- quitting and the back key --------------------------------------------------------------------------

TEST_F(BattleEndTest, quitting_mid_battle_keeps_the_result_unapplied_and_leads_by_mode) {
  const struct {
    const char* name;
    BattleKind kind;
    std::string scene;
    int forfeits;
  } cases[] = {
      {"arena", BattleKind::ARENA, "menu", 0},
      {"campaign", BattleKind::CAMPAIGN, "campaign", 0},
      {"tournament", BattleKind::TOURNAMENT, "arena", 0},
      {"online duel", BattleKind::ONLINE, "friends", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    progress().skip_onboarding();
    // Gold is added in each round, so that the tournament case can start whatever the rounds
    // before it left.
    progress().add_gold(500);
    if (c.kind == BattleKind::TOURNAMENT) {
      ASSERT_TRUE(progress().start_tournament().success);
    }
    // Read after the tournament has started, so whatever the start changed belongs to the baseline
    // and only the quit is measured.
    const std::int64_t gold = progress().gold(), trophies = progress().trophies(), streak = progress().arena_win_streak();
    // The recorder lives as long as the fixture, so its count starts afresh for each case.
    online.forfeits = 0;
    BattleEnd& e = make(c.kind);
    e.on_menu_pressed();
    e.on_menu_pressed();  // a second press opens no second confirmation
    frames(0.3);
    ASSERT_NE(e.quit_confirmation(), nullptr);
    EXPECT_EQ(text_of("QuitTitle"), "LEAVE STAGE?");
    tap("QuitYesBtn");
    settle();
    EXPECT_EQ(scene(), c.scene);
    // One forfeit for the duel although the menu button was pressed twice, and none in the offline
    // modes.
    EXPECT_EQ(online.forfeits, c.forfeits);
    EXPECT_EQ(progress().gold(), gold);
    EXPECT_EQ(progress().trophies(), trophies);
    EXPECT_EQ(progress().arena_win_streak(), streak);
    // Leaving in the middle of a fight ends the tournament. Leaving after a finished fight does
    // not, as the next test shows.
    EXPECT_FALSE(progress().is_tournament_active());
  }
}

TEST_F(BattleEndTest, after_the_end_the_quit_only_leaves_it_never_forfeits_a_won_duel_nor_abandons_the_next_fight) {
  // A tournament whose first fight was won: the next fight is granted.
  progress().skip_onboarding();
  progress().add_gold(500);
  ASSERT_TRUE(progress().start_tournament().success);
  BattleEnd& e = make(BattleKind::TOURNAMENT, Battle::State::GAME_OVER);
  (void)progress().apply_battle_result(true);
  ASSERT_TRUE(progress().is_tournament_active());
  e.on_menu_pressed();
  frames(0.3);
  tap("QuitYesBtn");
  settle();
  // After the end the tournament's quit leads to the menu, while in the middle of a fight it leads
  // to the arena.
  EXPECT_EQ(scene(), "menu");
  EXPECT_TRUE(progress().is_tournament_active());
  EXPECT_EQ(progress().tournament_round(), 2);

  BattleEnd& duel = make(BattleKind::ONLINE, Battle::State::GAME_OVER);
  duel.on_menu_pressed();
  frames(0.3);
  tap("QuitYesBtn");
  settle();
  // The same duel quit in the middle of a turn would count one forfeit; in GAME_OVER it must not
  // give the result away.
  EXPECT_EQ(online.forfeits, 0);
  EXPECT_EQ(scene(), "menu");
}

TEST_F(BattleEndTest, the_back_key_does_nothing_in_the_intro_opens_and_closes_the_quit_and_leaves_at_the_end) {
  BattleEnd& e = make(BattleKind::ARENA, Battle::State::START);
  // The key is taken, as true says, though nothing happens. During the intro it must not open the
  // confirmation.
  EXPECT_TRUE(e.on_back_pressed());
  EXPECT_EQ(e.quit_confirmation(), nullptr);
  battle->state = Battle::State::PLAYER_TURN;
  EXPECT_TRUE(e.on_back_pressed());
  frames(0.1);
  EXPECT_NE(e.quit_confirmation(), nullptr);
  EXPECT_TRUE(e.on_back_pressed());
  frames(0.1);
  EXPECT_EQ(e.quit_confirmation(), nullptr);
  // The layer stands over the menu scene, so "menu" here means that the scene did not change.
  EXPECT_EQ(scene(), "menu");
  emotes_open = true;
  // Open emotes come first: this press closes them and goes no further, so no confirmation opens.
  EXPECT_TRUE(e.on_back_pressed());
  EXPECT_FALSE(emotes_open);
  EXPECT_EQ(e.quit_confirmation(), nullptr);

  const struct {
    const char* name;
    BattleKind kind;
    std::string scene;
  } cases[] = {{"campaign", BattleKind::CAMPAIGN, "campaign"}, {"online duel", BattleKind::ONLINE, "menu"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BattleEnd& over = make(c.kind, Battle::State::GAME_OVER);
    over.show_result(true, result_of(c.kind == BattleKind::ONLINE ? "online_pvp" : "campaign", true));
    // Pressed right after the card was asked for, with no frame between, so leaving does not
    // depend on the card having finished its entrance.
    EXPECT_TRUE(over.on_back_pressed());
    settle();
    EXPECT_EQ(scene(), c.scene);
  }
}

}  // namespace
}  // namespace vx
