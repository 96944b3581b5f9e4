// The board's starters beyond the plain swap, as the battle drives them: swapped specials starting
// their combo or colour pair, booster blasts, the shuffle booster and hero abilities, each as a
// chain with its signals and totals; refusals while busy; a dropped awaiter giving the board back.
#include "game/board/board_manager.h"

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "game/board/board_moves.h"
#include "tests/game/board/rule_fixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace vx {
namespace {

using testing::filler_with;

// The board's signals as lines of their name and arguments.
struct Events {
  std::vector<std::string> lines;

  template <class... A>
  void listen(eng::Signal<A...>& signal, std::string name) {
    signal.connect([this, name](A... args) {
      std::string line = name;
      ((line += " " + text(args)), ...);
      lines.push_back(line);
    });
  }
  void listen_all(BoardManager& b) {
    listen(b.combo_triggered, "combo_triggered");
    listen(b.match_resolved, "match_resolved");
    listen(b.gems_collected, "gems_collected");
    listen(b.obstacles_changed, "obstacles_changed");
    listen(b.chain_finished, "chain_finished");
    listen(b.board_shuffled, "board_shuffled");
    listen(b.invalid_swap, "invalid_swap");
  }
  bool has(std::string_view prefix) const {
    for (const auto& l : lines)
      if (l.rfind(prefix, 0) == 0) return true;
    return false;
  }

private:
  static std::string text(int v) { return std::to_string(v); }
  static std::string text(bool v) { return v ? "special" : "plain"; }
  static std::string text(const std::string& v) { return v; }
  static std::string text(const GemCounts& g) {
    int n = 0;
    for (int c : g.counts) n += c;
    return std::to_string(n);
  }
};

template <class T>
T result_of(eng::Task<T>& task) {
  EXPECT_TRUE(task.is_done());
  auto r = task.take_result();
  return r ? *r : T{};
}

class BoardActions : public ::testing::Test {
protected:
  void load(const std::vector<std::string>& rows, std::vector<std::uint32_t> draws = {}, std::uint64_t then_seed = 17) {
    board->set_generator(std::make_unique<testing::ScriptedRng>(testing::ScriptedRng::then_seeded(std::move(draws), then_seed)));
    ASSERT_TRUE(board->load_board(testing::rows_board(rows)));
  }
  void paint(Cell c, Gem gem) {
    Board b = board->board();
    b.at(c).gem = static_cast<std::int8_t>(gem);
    ASSERT_TRUE(board->load_board(b));
  }
  // The totals, quest count and sounds as they stand at the first destroy step: what the blast itself
  // scored, before any cascade.
  void watch_first_destroy() {
    board->gems_collected.connect([this](const GemCounts&) {
      if (at_destroy) return;
      at_destroy = Snapshot{board->chain_totals(), services.quest_stat("specials_used"), services.sounds()};
    });
  }

  struct Snapshot {
    ChainTotals totals;
    std::int64_t specials_used;
    std::vector<std::string> sounds;
  };

  eng::InstantClock clock;
  MemoryBoardServices services;
  std::unique_ptr<BoardManager> board = std::make_unique<BoardManager>(clock, &services);
  Events events;
  std::optional<Snapshot> at_destroy;

  void SetUp() override { events.listen_all(*board); }
};

TEST_F(BoardActions, two_swapped_rockets_make_one_combo_and_a_third_special_in_it_fires) {
  // Rockets at (3,3) and (4,3), a bomb at (0,3) on their row.
  load(filler_with({{3, 3, '-'}, {4, 3, '|'}, {0, 3, '*'}}));
  std::optional<ChainTotals> at_match;
  board->match_resolved.connect([&](int, int, bool) {
    if (!at_match) at_match = board->chain_totals();
  });
  watch_first_destroy();
  board->try_swap(3, 3, 1, 0);
  ASSERT_GE(events.lines.size(), 3u);
  EXPECT_EQ(events.lines[0], "combo_triggered rocket+rocket");
  EXPECT_EQ(events.lines[1], "match_resolved 22 0 special");  // row 3, columns 3 and 4
  ASSERT_TRUE(at_match);
  EXPECT_EQ(*at_match, (ChainTotals{140 + 2 * 22, 50, 0}));
  ASSERT_TRUE(at_destroy);
  // The rockets never fire one by one; the bomb inside the combo does.
  EXPECT_EQ(at_destroy->totals, (ChainTotals{140 + 2 * 22 + 70, 75, 0}));
  EXPECT_EQ(at_destroy->specials_used, 3);
  EXPECT_EQ(at_destroy->sounds, (std::vector<std::string>{"swap", "rocket", "bomb"}));
  EXPECT_TRUE(events.lines.back().rfind("chain_finished ", 0) == 0) << events.lines.back();
  EXPECT_FALSE(board->is_busy());
}

TEST_F(BoardActions, a_colour_pair_fires_its_special_once_more_for_fifty_energy_in_all) {
  struct Case {
    const char* name;
    char special;
    int pair_damage;  // at match_resolved, for the pair's 4 cells
    int fired_damage;
  };
  const Case cases[] = {
      {"rainbow", '@', 55 + 4 * 4, 55},
      {"lightning", '!', 75 + 5 * 4, 75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    board = std::make_unique<BoardManager>(clock, &services);
    services.reset_quests();
    services.clear_sounds();
    events = {};
    events.listen_all(*board);
    at_destroy.reset();
    // The special at (3,3) in ruby; sapphires at (4,3), (0,0) and (7,7). The rainbow's own firing
    // draws sapphire again (1), so it adds no cells.
    load(filler_with({{3, 3, c.special}, {4, 3, 'S'}, {0, 0, 'S'}, {7, 7, 'S'}}), {1});
    paint({3, 3}, Gem::RUBY);
    watch_first_destroy();
    board->try_swap(4, 3, -1, 0);
    ASSERT_FALSE(events.lines.empty());
    EXPECT_EQ(events.lines[0], "match_resolved 4 0 special");
    EXPECT_FALSE(events.has("combo_triggered"));
    ASSERT_TRUE(at_destroy);
    EXPECT_EQ(at_destroy->totals.energy, 50);
    EXPECT_EQ(at_destroy->totals.damage, c.pair_damage + c.fired_damage);
    EXPECT_EQ(at_destroy->specials_used, 2);
    EXPECT_FALSE(board->is_busy());
  }
}

// A rocket in the top right corner keeps a move on the board; ice at (2,2).
std::vector<std::string> booster_rows() { return filler_with({{7, 0, '-'}, {2, 2, 'a'}, {5, 0, '$'}}); }

TEST_F(BoardActions, a_booster_blast_is_a_chain_that_ends_with_its_totals) {
  load(booster_rows());
  eng::Task<ActionStatus> blast = board->booster_blast("hammer", 2, 2);
  EXPECT_EQ(result_of(blast), ActionStatus::DONE);
  // 35 for the hammer, 8 for the ice; the piece stays, so nothing falls and nothing refills.
  EXPECT_EQ(events.lines, (std::vector<std::string>{"gems_collected 1", "obstacles_changed 0", "chain_finished 43 0 0"}));
  EXPECT_EQ(services.sounds(), std::vector<std::string>{"bomb"});
  EXPECT_EQ(board->board().at({2, 2}).obstacle, Obstacle::NONE);
  EXPECT_FALSE(board->is_busy());
}

TEST_F(BoardActions, a_booster_that_hits_nothing_still_finishes_its_chain) {
  struct Case {
    const char* name;
    const char* kind;
    int x, y;
  };
  const Case cases[] = {
      {"hammer_on_a_chest", "hammer", 5, 0},
      {"hammer_off_the_board", "hammer", -3, 9},
      {"rocket_far_off_the_board", "rocket", 1 << 30, 2},
      {"not_a_blasting_booster", "shuffle", 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.lines.clear();
    services.clear_sounds();
    load(booster_rows());
    const Board before = board->board();
    eng::Task<ActionStatus> blast = board->booster_blast(c.kind, c.x, c.y);
    EXPECT_EQ(result_of(blast), ActionStatus::DONE);
    EXPECT_EQ(events.lines, std::vector<std::string>{"chain_finished 0 0 0"});
    EXPECT_TRUE(services.sounds().empty());
    EXPECT_EQ(board->board(), before);
  }
}

TEST_F(BoardActions, an_ability_returns_its_record_and_leaves_no_totals_behind) {
  // "blade_dance" clears rows 2 and 5 (the ice at (2,2) is peeled, +8, and stays). Refill draws
  // ruby, sapphire and topaz in a pattern that lines nothing up, so no cascade follows.
  std::vector<std::uint32_t> refill;
  for (int x = 0; x < Board::WIDTH; ++x) {
    const std::uint32_t top[] = {0, 1, 5}, below[] = {1, 5, 0};
    if (x != 2) refill.push_back(top[x % 3]);  // column 2 keeps its peeled piece: one new piece only
    refill.push_back(below[x % 3]);
  }
  load(booster_rows(), refill);
  eng::Task<AbilityResult> ability = board->execute_hero_ability("blade_dance", 30);
  const AbilityResult r = result_of(ability);
  EXPECT_EQ(r, (AbilityResult{.damage = 8 + 120 + 30}));
  EXPECT_EQ(board->chain_totals(), ChainTotals{});
  EXPECT_FALSE(events.has("chain_finished"));
  EXPECT_FALSE(events.has("match_resolved"));
  EXPECT_EQ(events.lines.back(), "obstacles_changed 0");
  EXPECT_FALSE(board->is_busy());
}

TEST_F(BoardActions, starfall_leaves_three_new_specials_once_its_chain_has_settled) {
  // Ten draws of (0, 0): one distinct cell. Its refill is a ruby, which lines nothing up; the shuffle
  // that picks the specials' pieces then draws from the seeded tail.
  std::vector<std::uint32_t> draws(20, 0);
  draws.push_back(0);
  load(booster_rows(), draws);
  std::vector<int> specials_at_signal;
  auto specials = [this] {
    int n = 0;
    for (int x = 0; x < Board::WIDTH; ++x)
      for (int y = 0; y < Board::HEIGHT; ++y) n += board->board().at({x, y}).has_special() ? 1 : 0;
    return n;
  };
  board->obstacles_changed.connect([&](int) { specials_at_signal.push_back(specials()); });
  eng::Task<AbilityResult> ability = board->execute_hero_ability("starfall", -20);
  EXPECT_EQ(result_of(ability), (AbilityResult{.damage = 100}));
  EXPECT_EQ(specials_at_signal, std::vector<int>{4});  // the rocket and three new ones, none fired
  EXPECT_EQ(events.lines, (std::vector<std::string>{"gems_collected 1", "obstacles_changed 1"}));
}

TEST_F(BoardActions, an_ability_that_leaves_no_move_ends_with_a_shuffle) {
  // Crates only: "moon_beam" finds no colour, so its pattern is empty and the board stays stuck.
  load(std::vector<std::string>(Board::HEIGHT, "########"));
  eng::Task<AbilityResult> ability = board->execute_hero_ability("moon_beam", 5);
  EXPECT_EQ(result_of(ability), (AbilityResult{.damage = 125}));
  EXPECT_EQ(events.lines, (std::vector<std::string>{"obstacles_changed 64", "board_shuffled"}));
  EXPECT_FALSE(board->is_busy());
}

TEST_F(BoardActions, the_shuffle_booster_shuffles_then_gifts_one_special) {
  load(booster_rows());
  auto specials = [this] {
    int n = 0;
    for (int x = 0; x < Board::WIDTH; ++x)
      for (int y = 0; y < Board::HEIGHT; ++y) n += board->board().at({x, y}).has_special() ? 1 : 0;
    return n;
  };
  const int before = specials();
  eng::Task<ActionStatus> gift = board->booster_shuffle_and_gift();
  EXPECT_EQ(result_of(gift), ActionStatus::DONE);
  EXPECT_EQ(events.lines, std::vector<std::string>{"board_shuffled"});
  EXPECT_EQ(specials(), before + 1);
  EXPECT_EQ(services.sounds(), std::vector<std::string>{"special"});
  EXPECT_FALSE(board->is_busy());
}

TEST_F(BoardActions, while_busy_every_starter_does_nothing_and_says_so) {
  load(booster_rows());
  board->input_locked = true;
  const Board before = board->board();
  eng::LogCapture log;
  eng::Task<ActionStatus> blast = board->booster_blast("rocket", 3, 3);
  eng::Task<ActionStatus> gift = board->booster_shuffle_and_gift();
  eng::Task<AbilityResult> ability = board->execute_hero_ability("inferno_breath", 50);
  EXPECT_EQ(result_of(blast), ActionStatus::BUSY);
  EXPECT_EQ(result_of(gift), ActionStatus::BUSY);
  EXPECT_EQ(result_of(ability), (AbilityResult{.refused = true}));
  EXPECT_EQ(log.count("while the board is busy was ignored"), 3u);
  EXPECT_TRUE(events.lines.empty());
  EXPECT_TRUE(services.sounds().empty());
  EXPECT_EQ(board->board(), before);
}

TEST(BoardActionsOnTheManualClock, a_booster_holds_the_board_busy_until_its_chain_ends) {
  eng::ManualClock clock;
  BoardManager board(clock);
  board.set_generator(std::make_unique<testing::ScriptedRng>(testing::ScriptedRng::then_seeded({}, 5)));
  ASSERT_TRUE(board.load_board(testing::rows_board(booster_rows())));
  int finished = 0;
  board.chain_finished.connect([&](int, int, int) { ++finished; });
  eng::Task<ActionStatus> blast = board.booster_blast("rocket", 3, 3);
  EXPECT_FALSE(blast.is_done());
  EXPECT_TRUE(board.is_busy());
  // A swap and a second booster meanwhile are ignored.
  board.try_swap(0, 0, 1, 0);
  eng::Task<ActionStatus> second = board.booster_blast("hammer", 1, 1);
  EXPECT_EQ(result_of(second), ActionStatus::BUSY);
  EXPECT_TRUE(clock.run_until_idle());
  EXPECT_EQ(result_of(blast), ActionStatus::DONE);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(board.is_busy());
}

TEST(BoardActionsOnTheManualClock, an_awaiter_that_drops_its_booster_gives_the_board_back) {
  eng::ManualClock clock;
  BoardManager board(clock);
  board.set_generator(std::make_unique<Pcg32BoardRng>(5));
  ASSERT_TRUE(board.load_board(testing::rows_board(booster_rows())));
  {
    eng::Task<ActionStatus> blast = board.booster_blast("rocket", 3, 3);
    EXPECT_TRUE(board.is_busy());
  }
  EXPECT_FALSE(board.is_busy());
  EXPECT_TRUE(clock.run_until_idle());
}

}  // namespace
}  // namespace vx
