// The online duel: two clients on one seed stay in step when each applies the other's relayed moves;
// refused records leave the turn with the opponent; abilities and boosters of the opponent are held
// to its energy, its hero and one booster a turn; the turn clock passes; the end frame is sent.
#include "engine/core/log.h"
#include "game/battle/battle.h"
#include "game/battle/duel_trace.h"

#include "tests/game/battle/battle_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <sstream>

namespace vxtest {
namespace {

using State = vx::Battle::State;
using nlohmann::json;

// Both clients of a duel are built through the fixture's one `battle`, `progress` and `link`. A
// second call of duel() destroys the battle held in `battle`, so a test that needs two clients
// moves the first one out before making the other.
class BattleOnline : public BattleFixture {
 protected:
  // A duel against `opponent_hero`, this side moving first or not.
  vx::Battle& duel(bool first, const std::string& opponent_hero = "ray", json seed = 4242) {
    json match = {{"your_turn_first", first},
                  {"opponent", {{"hero_id", opponent_hero}, {"hero_level", 1}, {"name", "Rival"}}}};
    // A null seed leaves board_seed out of the match altogether, which is how a test asks for the
    // missing key; 0 and 0.5 are put in as they are.
    if (!seed.is_null()) match["board_seed"] = seed;
    // The match has to be on `progress` before start(), which builds the battle for the mode
    // already chosen there.
    progress->start_online_pvp_match(match);
    return start();
  }
  // The record the opponent's client relays for a line this side's link sent.
  static json record_of(const std::string& sent) {
    // Reads the text that RecordingLink writes: "swap 3 1 1 0" becomes a turn_swap with x 3, y 1,
    // dx 1, dy 0. The cells are not mirrored, since both clients hold the same board.
    std::istringstream in(sent);
    std::string kind;
    in >> kind;
    if (kind == "swap") {
      int x, y, dx, dy;
      in >> x >> y >> dx >> dy;
      return {{"type", "turn_swap"}, {"x", x}, {"y", y}, {"dx", dx}, {"dy", dy}};
    }
    // Whatever is not a swap becomes a pass, so this serves tests whose movers just swipe or pass.
    return {{"type", "turn_pass"}};
  }
};

TEST_F(BattleOnline, TwoClientsOnOneSeedStayInStep) {
  vx::Battle& mine = duel(true);
  // Moving the pointer keeps the first battle alive when duel(false) assigns a new one to
  // `battle`; the reference `mine` stays valid because the battle itself does not move.
  std::unique_ptr<vx::Battle> mine_kept = std::move(battle);
  // Both clients send through the fixture's one link; the last line is the mover's.
  vx::Battle& theirs = duel(false);
  ASSERT_EQ(mine.state, State::PLAYER_TURN);
  // AI_TURN also stands for the remote opponent's turn.
  ASSERT_EQ(theirs.state, State::AI_TURN);
  ASSERT_EQ(mine._board->board(), theirs._board->board());

  for (int turn = 0; turn < 6; ++turn) {
    SCOPED_TRACE(turn);
    vx::Battle& mover = turn % 2 == 0 ? mine : theirs;
    vx::Battle& other = turn % 2 == 0 ? theirs : mine;
    const std::size_t before = link.sent.size();
    swipe_any(mover);
    // The instant clock finishes the whole move inside swipe_any, so its line is already here. One
    // new line means that back() is this move and not one left from an earlier turn.
    ASSERT_EQ(link.sent.size(), before + 1);
    other.receive_opponent_move(record_of(link.sent.back()));
    EXPECT_EQ(mine._board->board(), theirs._board->board());
    // Hit points and energy are compared crosswise, as one client's player is the other's enemy.
    EXPECT_EQ(mine.player_hp, theirs.enemy_hp);
    EXPECT_EQ(mine.enemy_hp, theirs.player_hp);
    EXPECT_EQ(mine.player_energy, theirs.enemy_energy);
    // The applied move must hand the turn over on both clients, because the next pass of the loop
    // swaps mover and receiver.
    EXPECT_EQ(other.state, State::PLAYER_TURN);
    EXPECT_EQ(mover.state, State::AI_TURN);
    if (mine.is_over()) break;
  }
  battle.reset();
  mine_kept.reset();
}

TEST_F(BattleOnline, AMissingOrZeroSeedGivesBothSidesTheSameBoard) {
  const json seeds[] = {nullptr, 0, 0.5};
  // Holds a copy of the first board, since the battle it came from is destroyed when the next pass
  // calls duel(). The other two seeds are compared with it.
  std::optional<vx::Board> first;
  for (const json& seed : seeds) {
    SCOPED_TRACE(seed.dump());
    vx::Battle& b = duel(true, "ray", seed);
    if (!first) first = b._board->board();
    EXPECT_EQ(b._board->board(), *first);
  }
}

TEST_F(BattleOnline, ARefusedSwapLeavesTheTurnWithTheOpponent) {
  vx::Battle& b = duel(false);
  const vx::Board board = b._board->board();
  const auto refused = refused_swap(*b._board);
  ASSERT_TRUE(refused.has_value());
  // refused_swap looks at horizontal pairs alone, hence the fixed dx 1 and dy 0. The next two
  // records try a diagonal step and a step from column 7 to column 8.
  b.receive_opponent_move({{"type", "turn_swap"}, {"x", (*refused)[0]}, {"y", (*refused)[1]}, {"dx", 1}, {"dy", 0}});
  b.receive_opponent_move({{"type", "turn_swap"}, {"x", 0}, {"y", 0}, {"dx", 1}, {"dy", 1}});
  b.receive_opponent_move({{"type", "turn_swap"}, {"x", 7}, {"y", 0}, {"dx", 1}, {"dy", 0}});
  EXPECT_EQ(b.state, State::AI_TURN);
  EXPECT_FALSE(b._board->accept_input);
  EXPECT_EQ(b._board->board(), board);
  // A refused record is dropped, not kept for later; otherwise it would be tried again in a
  // following turn.
  EXPECT_EQ(b.remote_queue_size(), 0u);
  // A good swap after them is still taken.
  const auto good = playable_swap(*b._board);
  ASSERT_TRUE(good.has_value());
  b.receive_opponent_move({{"type", "turn_swap"}, {"x", (*good)[0]}, {"y", (*good)[1]}, {"dx", (*good)[2]}, {"dy", (*good)[3]}});
  EXPECT_EQ(b.state, State::PLAYER_TURN);
  EXPECT_LT(b.player_hp, b.player_max_hp);
}

TEST_F(BattleOnline, TheOpponentsAbilityNeedsItsFullEnergyAndIsItsOwn) {
  vx::Battle& b = duel(false, "shadow");
  b.receive_opponent_move({{"type", "turn_ability"}, {"ability_id", "nightfall"}});
  EXPECT_EQ(b.player_hp, b.player_max_hp);
  // With the bar full, the next record can fail on its ability alone: fire_strike is not this
  // hero's, and the refusal must leave the 100 unspent.
  b.enemy_energy = 100;
  b.receive_opponent_move({{"type", "turn_ability"}, {"ability_id", "fire_strike"}});
  EXPECT_EQ(b.player_hp, b.player_max_hp);
  EXPECT_EQ(b.enemy_energy, 100);
  b.receive_opponent_move({{"type", "turn_ability"}, {"ability_id", "nightfall"}});
  EXPECT_LT(b.player_hp, b.player_max_hp);
  EXPECT_EQ(b.enemy_energy, 0);
  EXPECT_EQ(b.state, State::AI_TURN);  // the opponent keeps its turn
}

TEST_F(BattleOnline, OneOpponentBoosterATurnOfAKnownKindOnTheBoard) {
  vx::Battle& b = duel(false);
  std::vector<std::string> fx;
  b.booster_fx.connect([&](const std::string& kind, bool by_me) { fx.push_back(kind + (by_me ? " mine" : " theirs")); });
  // "extra" has a price among the boosters, yet as an opponent's record it must have no effect.
  // This refusal and the one at column 9 do not use up the turn's booster, or the hammer at 3, 3
  // could not fire.
  b.receive_opponent_move({{"type", "turn_booster"}, {"kind", "extra"}});
  b.receive_opponent_move({{"type", "turn_booster"}, {"kind", "hammer"}, {"x", 9}, {"y", 2}});
  b.receive_opponent_move({{"type", "turn_booster"}, {"kind", "hammer"}, {"x", 3}, {"y", 3}});
  // "storm" is a good kind, as the end of the test shows; here it fails because the hammer has
  // taken this turn's one booster.
  b.receive_opponent_move({{"type", "turn_booster"}, {"kind", "storm"}});
  EXPECT_EQ(fx, std::vector<std::string>{"hammer theirs"});
  EXPECT_EQ(b.state, State::AI_TURN);
  EXPECT_EQ(progress->booster_count("hammer"), 2);  // nothing is paid on this side
  // After the turn comes round again, the opponent may fire one more.
  b.receive_opponent_move({{"type", "turn_pass"}});
  ASSERT_EQ(b.state, State::PLAYER_TURN);
  swipe_any(b);
  ASSERT_EQ(b.state, State::AI_TURN);
  b.receive_opponent_move({{"type", "turn_booster"}, {"kind", "storm"}});
  EXPECT_EQ(fx.back(), "storm theirs");
}

TEST_F(BattleOnline, RecordsDuringThisSidesTurnWaitInABoundedQueue) {
  vx::Battle& b = duel(true);
  for (int i = 0; i < 20; ++i) b.receive_opponent_move({{"type", "turn_pass"}});
  // Of the 20 passes 16 are held and 4 dropped, and none is applied while this side is to move.
  EXPECT_EQ(b.remote_queue_size(), 16u);
  EXPECT_EQ(b.state, State::PLAYER_TURN);
  // Emotes are not queued.
  std::vector<std::string> emotes;
  b.remote_emote.connect([&](const std::string& id) { emotes.push_back(id); });
  // The queue is full at this point, so the emote also shows that a full queue does not hold it
  // back.
  b.receive_opponent_move({{"type", "emote"}, {"emote_id", "emote_gg"}});
  EXPECT_EQ(emotes, std::vector<std::string>{"emote_gg"});
  EXPECT_EQ(b.remote_queue_size(), 16u);
}

TEST_F(BattleOnline, TheTurnClockPassesAndTheEndSendsTheFrame) {
  vx::Battle& b = duel(true);
  // An update of zero seconds spends nothing, so the full 25 s can be read.
  b.update(0.0);
  EXPECT_DOUBLE_EQ(b.online_turn_time_left, 25.0);
  EXPECT_EQ(b.online_timer_phase(), 1);
  // 24.9 s leaves 0.1 s and the turn stands; the 0.2 s after it brings the total to 25.1 s and
  // crosses the limit.
  b.update(24.9);
  EXPECT_EQ(b.state, State::PLAYER_TURN);
  b.update(0.2);
  EXPECT_EQ(b.state, State::AI_TURN);
  EXPECT_EQ(link.sent.back(), "pass");
  // The phase is 1 in this side's turn, 2 in the opponent's and 0 once the match is over.
  EXPECT_EQ(b.online_timer_phase(), 2);
  b.update(0.0);
  EXPECT_DOUBLE_EQ(b.online_turn_time_left, 25.0);  // a new turn, a new clock
  // The opponent's clock only shows: its pass comes as a record.
  b.update(30.0);
  EXPECT_EQ(b.state, State::AI_TURN);
  b.receive_match_ended({{"won", true}});
  ASSERT_TRUE(b.is_over());
  EXPECT_EQ(link.sent.back(), "match_over won");
  EXPECT_EQ(b.online_timer_phase(), 0);
}

TEST_F(BattleOnline, FeverStaysOffOnline) {
  vx::Battle& b = duel(true);
  swipe_any(b);
  // The same swipe in an offline arena battle charges the bar by at least 22.
  EXPECT_DOUBLE_EQ(b.fever_charge, 0.0);
  EXPECT_EQ(b.arena_tier(), 0);
}

// The other client's line for the same step: who moved and each pair of numbers seen from its side.
std::string mirrored(const std::string& line) {
  // FOE in capitals is a temporary mark. Were "me" turned into "foe" at once, the next replacement
  // would turn it back: by=me goes to by=FOE and ends as by=foe.
  std::string out = std::regex_replace(line, std::regex("(by|first)=me\\b"), "$1=FOE");
  out = std::regex_replace(out, std::regex("(by|first)=foe\\b"), "$1=me");
  out = std::regex_replace(out, std::regex("=FOE"), "=foe");
  // Swaps the two numbers of a pair, so =1000/880 becomes =880/1000. Values without a slash, such
  // as the seed and the board's hash, stay as they are.
  return std::regex_replace(out, std::regex("=(-?\\d+)/(-?\\d+)"), "=$2/$1");
}

TEST_F(BattleOnline, BothClientsTracesMirrorLineByLine) {
  std::vector<std::string> lines[2];
  vx::Battle& mine = duel(true);
  std::unique_ptr<vx::Battle> mine_kept = std::move(battle);
  // The trace is made before the second duel() because that call puts the other side's match on
  // `progress`, and online_pvp_match() must be read here for `mine`.
  mine.add_child(std::make_unique<vx::DuelTrace>(mine, progress->online_pvp_match(),
                                                 [&](const std::string& l) { lines[0].push_back(l); }));
  vx::Battle& theirs = duel(false);
  theirs.add_child(std::make_unique<vx::DuelTrace>(theirs, progress->online_pvp_match(),
                                                   [&](const std::string& l) { lines[1].push_back(l); }));
  for (int turn = 0; turn < 8 && !mine.is_over(); ++turn) {
    vx::Battle& mover = turn % 2 == 0 ? mine : theirs;
    vx::Battle& other = turn % 2 == 0 ? theirs : mine;
    swipe_any(mover);
    other.receive_opponent_move(record_of(link.sent.back()));
  }
  ASSERT_EQ(lines[0].size(), lines[1].size());
  // The opening line and one step for each of eight turns make nine, so two traces that are equal
  // but too short do not pass.
  ASSERT_GE(lines[0].size(), 9u);
  EXPECT_EQ(lines[0][0], "match seed=4242 first=me");
  EXPECT_TRUE(lines[0][1].starts_with("step 1 by=me hp=")) << lines[0][1];
  for (std::size_t i = 0; i < lines[0].size(); ++i) EXPECT_EQ(mirrored(lines[0][i]), lines[1][i]) << i;
  // The last step names the board as it now stands on both.
  std::string last_step;
  // Lines of other kinds may follow the last step, so the list is searched instead of taking its
  // back().
  for (const std::string& l : lines[0])
    if (l.starts_with("step ")) last_step = l;
  // "board=" takes 6 characters, the hash 16 and the end mark 1: 23 in all. The zero padding keeps
  // a hash with leading zeros at its full width.
  char hash[24];
  std::snprintf(hash, sizeof hash, "board=%016llx",
                static_cast<unsigned long long>(vx::board_fingerprint(theirs._board->board())));
  EXPECT_TRUE(last_step.ends_with(hash)) << last_step;
  // The trace writes into the local `lines`, while `battle` belongs to the fixture and would
  // outlive them, so the battle is destroyed before the test body ends.
  battle.reset();
  mine_kept.reset();
}

TEST_F(BattleOnline, MalformedRecordsBetweenMovesAreLoggedAndLeaveBothClientsInStep) {
  vx::Battle& mine = duel(true);
  std::unique_ptr<vx::Battle> mine_kept = std::move(battle);
  vx::Battle& theirs = duel(false);
  // Each record breaks a different rule: not an object, a bare string, a type that is no string, a
  // step of two cells, cells off the board, an overlong kind, a null id, an unknown type.
  const json junk[] = {
      json::array({1, 2}),
      "turn_swap",
      {{"type", 7}},
      {{"type", "turn_swap"}, {"x", 3}, {"y", 1}, {"dx", 2}, {"dy", 0}},
      {{"type", "turn_swap"}, {"x", 99}, {"y", -4}, {"dx", 1}, {"dy", 0}},
      {{"type", "turn_booster"}, {"kind", std::string(5000, 'k')}},
      {{"type", "turn_ability"}, {"ability_id", nullptr}},
      {{"type", "no_such_move"}},
  };
  for (int turn = 0; turn < 6 && !mine.is_over(); ++turn) {
    SCOPED_TRACE(turn);
    vx::Battle& mover = turn % 2 == 0 ? mine : theirs;
    vx::Battle& other = turn % 2 == 0 ? theirs : mine;
    swipe_any(mover);
    // Copied before the junk goes in, so that nothing sent meanwhile can take the place of the
    // real move.
    const std::string sent = link.sent.back();
    // Opened after the swipe and anew each turn, so the count covers just the junk: eight records,
    // eight lines.
    eng::LogCapture log;
    for (const json& record : junk) other.receive_opponent_move(record);
    EXPECT_EQ(log.count("[Battle.Online]"), std::size(junk));
    EXPECT_EQ(other.remote_queue_size(), 0u);
    // The real move must still be taken, which shows that the junk used up neither the turn nor
    // the queue.
    other.receive_opponent_move(record_of(sent));
    EXPECT_EQ(mine._board->board(), theirs._board->board());
    EXPECT_EQ(mine.player_hp, theirs.enemy_hp);
    EXPECT_EQ(mine.enemy_hp, theirs.player_hp);
    EXPECT_EQ(mine.player_energy, theirs.enemy_energy);
    EXPECT_EQ(mine.enemy_energy, theirs.player_energy);
    EXPECT_EQ(other.state, State::PLAYER_TURN);
  }
  battle.reset();
  mine_kept.reset();
}

}  // namespace
}  // namespace vxtest
