// GameManager's battles: the start operations and the hand-off to the battle scene, the difficulty and
// arena gates, leagues and their weekly prize, the three-round tournament, campaign progress with the
// star chest, and what a finished battle earns in each mode.
#include "game/progress/game_manager.h"

#include "engine/io/json.h"
#include "game/progress/campaign_catalog.h"
#include "game/progress/hero_database.h"
#include "game/core/save_numbers.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

using nlohmann::json;

// The clamps below take HARD as the highest value, so a harder level needs this constant moved and
// a rule in required_chapter_for_difficulty.
constexpr int MAX_DIFFICULTY = static_cast<int>(Difficulty::HARD);
constexpr int MAX_CHAPTERS = 5;
// Also the length of the prize and arena tables. Raising it without adding rows still compiles:
// the new rows would pay nothing and name no arena.
constexpr int TOURNAMENT_ROUNDS = 3;
constexpr double TOURNAMENT_HP_FLOOR = 0.25;  // the reader's floor; the rules store 0.35 at least
constexpr double TOURNAMENT_HP_CARRY = 0.35;  // added to the share left after a won round
constexpr double ARENA_CHEST_CHANCE = 0.5;
constexpr double ARENA_HARD_CHEST_CHANCE = 0.65;
constexpr double ARENA_EPIC_BELOW = 0.05;
constexpr double ARENA_RARE_BELOW = 0.28;
constexpr int HARD_WIN_TROPHY_BONUS = 5;
constexpr double CAMPAIGN_REPLAY_GOLD_SHARE = 0.4;
constexpr std::int64_t CAMPAIGN_LOSS_GOLD = 25;
constexpr std::int64_t CAMPAIGN_LOSS_XP = 4;
constexpr double CAMPAIGN_COMMON_CHEST_CHANCE = 0.18;
constexpr double ONLINE_RARE_CHEST_CHANCE = 0.4;
constexpr int STAR_CHEST_GOLD = 160;
constexpr int STAR_CHEST_GEMS = 8;

// Fixed rewards of one battle: a tournament round or an online duel, won or lost.
struct BattlePrize {
  std::int64_t gold = 0;
  std::int64_t gems = 0;
  // Negative values take trophies away, as the loss rows do.
  std::int64_t trophies = 0;
  std::int64_t xp = 0;
  // Only a view of a string literal; result_of copies it into the result. Empty means no chest.
  std::string_view chest;
};
// Indexed by round - 1. A win in round 1 or 2 moves on without granting a chest, so those two rows
// must keep theirs empty or the result would show a chest the player never gets.
constexpr std::array<BattlePrize, TOURNAMENT_ROUNDS> TOURNAMENT_WIN = {{
    {55, 0, 12, 10, ""},
    {85, 0, 12, 10, ""},
    {200, 10, 35, 25, "legendary"},
}};
constexpr std::array<BattlePrize, TOURNAMENT_ROUNDS> TOURNAMENT_LOSS = {{
    {30, 0, -10, 5, ""},
    {65, 0, -10, 5, ""},
    {100, 0, -10, 5, "rare"},
}};
// The arenas of the three rounds.
constexpr std::array<std::string_view, TOURNAMENT_ROUNDS> TOURNAMENT_ARENAS = {"crystal_valley", "fire_lands",
                                                                              "dragon_mountain"};

constexpr BattlePrize ONLINE_WIN{65, 2, 30, 25, "rare"};
constexpr BattlePrize ONLINE_LOSS{20, 0, -15, 10, ""};

// Only fills in the record; nothing reaches the player until a grant method runs. Stage, stars and
// the tournament fields keep their defaults for the caller to set.
BattleResult result_of(const std::string& mode, bool won, const BattlePrize& prize) {
  BattleResult result;
  result.mode = mode;
  result.won = won;
  result.gold = prize.gold;
  result.gems = prize.gems;
  result.xp = prize.xp;
  result.trophies = prize.trophies;
  result.chest = std::string(prize.chest);
  return result;
}

}  // namespace

// --- Starting battles ---

void GameManager::start_arena_battle() {
  // The mode outlives the scene change: current_arena picks the arena by it, and
  // apply_battle_result picks the reward rules by it when the battle ends.
  _battle_mode = MODE_ARENA;
  _goto(BATTLE_SCENE);
}

void GameManager::start_campaign_battle(std::int64_t stage) {
  _battle_mode = MODE_CAMPAIGN;
  _current_campaign_stage = std::max<std::int64_t>(1, clamp_save_number(stage));
  _goto(BATTLE_SCENE);
}

void GameManager::start_online_pvp_match(const json& match) {
  _online_pvp_match = match;  // a deep copy: the online service may change its own frame later
  _battle_mode = MODE_ONLINE_PVP;
  _goto(BATTLE_SCENE);
}

// An active run is resumed without a second charge. Otherwise today's free entry is used before
// gold is touched, and with neither available the call fails before anything is stored or the mode
// changes.
OperationResult GameManager::start_tournament() {
  if (!is_tournament_active()) {
    if (can_free_tournament()) {
      _store("tournament_last_free_day", day_index());
    } else if (gold() >= TOURNAMENT_GOLD_COST) {
      add_gold(-TOURNAMENT_GOLD_COST);
    } else {
      return OperationResult::failed("insufficient_gold");
    }
    // A new run begins at round 1 with full health, written together with the active flag so the
    // three values describe the same run.
    _store_together({{"tournament_active", true}, {"tournament_round", 1}, {"tournament_hp_ratio", 1.0}});
  }
  _battle_mode = MODE_TOURNAMENT;
  _goto(BATTLE_SCENE);
  return OperationResult::ok();
}

// Unlike start_tournament, this never opens or charges for a run; without an active one it does
// nothing.
void GameManager::continue_tournament_battle() {
  if (!is_tournament_active()) return;
  _battle_mode = MODE_TOURNAMENT;
  _goto(BATTLE_SCENE);
}

// Also the normal end of a run: _apply_tournament_result calls it after a loss or a won final.
// Round 0 means no run, and the entry is not paid back.
void GameManager::abandon_tournament() {
  _store_together({{"tournament_active", false}, {"tournament_round", 0}, {"tournament_hp_ratio", 1.0}});
}

// --- Gates ---

int GameManager::completed_chapters() const {
  // The saved maximum is the next stage to play, so the cleared count is one less. The integer
  // division then counts full chapters only: a chapter with one stage left adds nothing.
  const std::int64_t cleared = std::max<std::int64_t>(0, campaign_max_stage() - 1);
  return static_cast<int>(std::clamp<std::int64_t>(cleared / CampaignCatalog::STAGES_PER_CHAPTER, 0, MAX_CHAPTERS));
}

int GameManager::required_chapter_for_difficulty(int difficulty) {
  if (difficulty == static_cast<int>(Difficulty::HARD)) return 2;
  if (difficulty == static_cast<int>(Difficulty::NORMAL)) return 1;
  return 0;
}

bool GameManager::is_difficulty_unlocked(int difficulty) const {
  return completed_chapters() >= required_chapter_for_difficulty(difficulty);
}

// Tests the hardest level first, so the first match is the highest one open. EASY needs no chapter
// and is the fallback.
Difficulty GameManager::highest_unlocked_difficulty() const {
  const int chapters = completed_chapters();
  if (chapters >= required_chapter_for_difficulty(static_cast<int>(Difficulty::HARD))) return Difficulty::HARD;
  if (chapters >= required_chapter_for_difficulty(static_cast<int>(Difficulty::NORMAL))) return Difficulty::NORMAL;
  return Difficulty::EASY;
}

// The saved choice is capped on each read but not rewritten. Taking the smaller number relies on
// Difficulty's values rising with hardness.
Difficulty GameManager::arena_difficulty() const {
  const auto stored = static_cast<int>(std::clamp<std::int64_t>(_number("arena_difficulty", 0), 0, MAX_DIFFICULTY));
  return static_cast<Difficulty>(std::min(stored, static_cast<int>(highest_unlocked_difficulty())));
}

// Out-of-range input is pulled to the nearest level before the lock test, so 7 is treated as HARD.
// A locked level returns false and leaves the saved choice as it was.
bool GameManager::set_arena_difficulty(int difficulty) {
  const int clamped = std::clamp(difficulty, 0, MAX_DIFFICULTY);
  if (!is_difficulty_unlocked(clamped)) return false;
  _store("arena_difficulty", clamped);
  return true;
}

bool GameManager::is_arena_unlocked(const ArenaRow& arena) const {
  return trophies() >= arena.trophies && completed_chapters() >= arena.req_chapter;
}

// Campaign and tournament dictate their arena, whether or not the player has unlocked it. Other
// modes use the player's selection, which falls back to the first arena while its trophy or
// chapter condition is not met, for example after trophies were lost.
const ArenaRow& GameManager::current_arena() const {
  if (_battle_mode == MODE_CAMPAIGN)
    return get_arena(CampaignCatalog::get_stage(_current_campaign_stage, _text).arena_id);
  if (_battle_mode == MODE_TOURNAMENT) {
    const int round = std::clamp(tournament_round(), 1, TOURNAMENT_ROUNDS);
    return get_arena(TOURNAMENT_ARENAS[static_cast<std::size_t>(round - 1)]);
  }
  const ArenaRow& selected = get_arena(_current_arena_id);
  return is_arena_unlocked(selected) ? selected : BattleTables::ARENAS.front();
}

int GameManager::current_arena_index() const { return BattleTables::arena_index(current_arena().id); }

std::int64_t GameManager::arena_win_streak() const {
  return std::max<std::int64_t>(0, _number("arena_win_streak", 0));
}

// --- Leagues ---

const LeagueRow& GameManager::current_league() const { return BattleTables::league_for(trophies()); }

// Empty when the table has no league above the current trophies, so callers must handle the top
// league.
std::optional<LeagueRow> GameManager::next_league() const {
  const LeagueRow* next = BattleTables::next_league_for(trophies());
  if (!next) return std::nullopt;
  return *next;
}

bool GameManager::can_claim_weekly_league() const {
  // Only equality blocks: a clock moved back into an earlier week opens the prize again, on purpose.
  return _number("league_last_claim_week", -1) != week_index();
}

std::optional<LeaguePrize> GameManager::claim_weekly_league() {
  if (!can_claim_weekly_league()) return std::nullopt;
  // The week is stamped before the prize is granted, so a repeated claim in the same week already
  // fails at the check above. The league is the one the trophies give at this moment, not the best
  // one reached during the week.
  _store("league_last_claim_week", week_index());
  const LeagueRow league = current_league();
  add_gold(league.gold);
  add_gems(league.gems);
  if (!league.chest.empty()) add_chest(league.chest);
  return LeaguePrize{league, league.gold, league.gems, std::string(league.chest)};
}

// --- Tournament ---

bool GameManager::is_tournament_active() const { return _flag("tournament_active", false); }

// 0 stands for no run, so code that indexes the round tables clamps it to at least 1 first.
int GameManager::tournament_round() const {
  return static_cast<int>(std::clamp<std::int64_t>(_number("tournament_round", 0), 0, TOURNAMENT_ROUNDS));
}

double GameManager::tournament_hp_ratio() const {
  return std::clamp(save_real(_record(), "tournament_hp_ratio", 1.0), TOURNAMENT_HP_FLOOR, 1.0);
}

bool GameManager::can_free_tournament() const { return _number("tournament_last_free_day", -1) != day_index(); }

// --- Campaign ---

std::int64_t GameManager::campaign_max_stage() const { return std::max<std::int64_t>(1, _number("campaign_max_stage", 1)); }

int GameManager::stage_stars(std::int64_t stage) const {
  return static_cast<int>(std::clamp<std::int64_t>(save_number(_map("stage_stars"), std::to_string(stage), 0), 0, 3));
}

std::int64_t GameManager::total_campaign_stars() const {
  std::int64_t total = 0;
  // Kept in a named local because items() only refers to its json; looping over a temporary's
  // items could leave the loop reading a destroyed object.
  const json best = _map("stage_stars");
  for (const auto& [stage, stars] : best.items())
    total = add_save_numbers(total, std::clamp<std::int64_t>(save_number(stars, 0), 0, 3));
  return total;
}

// Stars are not spent. The target grows with the claimed tier while the total stays: after two
// claims, the third chest needs 3 × STAR_CHEST_STEP stars overall.
StarChestProgress GameManager::star_chest_progress() const {
  const std::int64_t tier = std::max<std::int64_t>(0, _number("star_chest_claimed_tier", 0));
  StarChestProgress progress;
  progress.current = total_campaign_stars();
  progress.needed = clamp_save_number((tier + 1) * STAR_CHEST_STEP);
  progress.ready = progress.current >= progress.needed;
  return progress;
}

// Moves up one tier per call, stored before the rewards. A player with stars enough for two tiers
// can claim twice in a row.
std::optional<StarChestPrize> GameManager::claim_star_chest() {
  if (!star_chest_progress().ready) return std::nullopt;
  const std::int64_t tier = std::max<std::int64_t>(0, _number("star_chest_claimed_tier", 0));
  _store("star_chest_claimed_tier", tier + 1);
  add_gold(STAR_CHEST_GOLD);
  add_gems(STAR_CHEST_GEMS);
  add_booster("hammer", 1);
  add_booster("shuffle", 1);
  add_chest(ChestTypes::RARE);
  return StarChestPrize{STAR_CHEST_GOLD, STAR_CHEST_GEMS, std::string(ChestTypes::RARE)};
}

// --- Results ---

BattleResult GameManager::apply_battle_result(bool won, int earned_stars, std::int64_t bonus_gold, double hp_ratio) {
  if (_battle_mode == MODE_CAMPAIGN) return _apply_campaign_result(won, earned_stars, bonus_gold);
  if (_battle_mode == MODE_TOURNAMENT) return _apply_tournament_result(won, hp_ratio);
  if (_battle_mode == MODE_ONLINE_PVP) return _apply_online_result(won);
  return _apply_arena_result(won);
}

// Gold, the player's XP, the same XP to the current hero, trophies: the order every mode grants in.
void GameManager::_grant_battle(const BattleResult& result) {
  // Gems are left out, so a mode that pays them must add them itself, as the online result does.
  add_gold(result.gold);
  add_xp(result.xp);
  add_hero_xp(_current_hero_id, result.xp);
  add_trophies(result.trophies);
}

// Gold, the gems when there are any, the player's XP and the same XP to the current hero: the order of
// the campaign and the tournament.
void GameManager::_grant_gold_gems_xp(const BattleResult& result) {
  add_gold(result.gold);
  if (result.gems > 0) add_gems(result.gems);
  add_xp(result.xp);
  add_hero_xp(_current_hero_id, result.xp);
}

BattleResult GameManager::_apply_arena_result(bool won) {
  BattleResult result;
  result.mode = _battle_mode;
  result.won = won;
  if (won) record_quest_stat("arena_wins");
  // The new streak includes this win, and a loss resets it to 0. It is stored first, but the gold
  // below uses this local value.
  const std::int64_t streak = won ? add_save_numbers(arena_win_streak(), 1) : 0;
  _store("arena_win_streak", streak);

  const Difficulty difficulty = arena_difficulty();
  const double gold_factor = difficulty == Difficulty::HARD ? 1.35 : difficulty == Difficulty::NORMAL ? 1.0 : 0.85;
  // The first win pays no extra, and each further one adds 10% up to 30%: streak 1 gives 1.0,
  // streak 3 gives 1.2, streak 4 and beyond 1.3. With HARD's 1.35, a third win in a row pays 1.62
  // times the base. A loss ignores the streak but still takes the difficulty factor.
  const double streak_factor =
      won ? 1.0 + std::min(0.3, 0.1 * static_cast<double>(std::max<std::int64_t>(0, streak - 1))) : 1.0;
  const double base = won ? Balance::WIN_GOLD : Balance::LOSE_GOLD;
  result.gold = std::llround(base * gold_factor * streak_factor);
  result.xp = won ? Balance::WIN_XP : Balance::LOSE_XP;
  const int bonus = won && difficulty == Difficulty::HARD ? HARD_WIN_TROPHY_BONUS : 0;
  result.trophies = won ? Balance::WIN_TROPHIES + bonus : Balance::LOSE_TROPHIES;
  _grant_battle(result);

  if (won && _random_real() < (difficulty == Difficulty::HARD ? ARENA_HARD_CHEST_CHANCE : ARENA_CHEST_CHANCE)) {
    // A second, separate draw decides the kind, so chances multiply: an epic comes from 0.5 × 0.05
    // = 2.5% of wins, or 3.25% on HARD.
    const double pick = _random_real();
    result.chest = pick < ARENA_EPIC_BELOW ? ChestTypes::EPIC : pick < ARENA_RARE_BELOW ? ChestTypes::RARE : ChestTypes::COMMON;
    add_chest(result.chest);
  }
  return result;
}

BattleResult GameManager::_apply_campaign_result(bool won, int earned_stars, std::int64_t bonus_gold) {
  const std::int64_t stage_number = std::max<std::int64_t>(1, _current_campaign_stage);
  const StageRecord stage = CampaignCatalog::get_stage(stage_number, _text);
  // Must be read before campaign_max_stage is raised below; afterwards the same test would be
  // false and the first-clear gold, gems, hero and chest would be lost.
  const bool first_clear = stage_number >= campaign_max_stage();

  BattleResult result;
  result.mode = _battle_mode;
  result.won = won;
  result.stage = stage_number;
  // A win is worth at least one star even if the caller passes 0.
  result.stars = won ? std::clamp(earned_stars, 1, 3) : 0;
  if (won) {
    // The bonus is paid for moves or seconds left, so it is never below 0.
    const std::int64_t gold = add_save_numbers(stage.gold, std::max<std::int64_t>(0, bonus_gold));
    // A replay pays 40% of stage gold and bonus together, cut down to whole gold: 100 + 33 gives
    // 53.2, so 53. It pays no gems, but the full XP.
    result.gold = first_clear ? gold : static_cast<std::int64_t>(std::trunc(static_cast<double>(gold) * CAMPAIGN_REPLAY_GOLD_SHARE));
    result.gems = first_clear ? stage.gems : 0;
    result.xp = stage.xp;
  } else {
    result.gold = CAMPAIGN_LOSS_GOLD;
    result.xp = CAMPAIGN_LOSS_XP;
  }

  if (won) {
    record_quest_stat("campaign_wins");
    // Only a better score is written, so a 2-star replay of a 3-star stage changes nothing and the
    // total behind the star chest never falls here.
    if (result.stars > stage_stars(stage_number)) {
      json stars = _map("stage_stars");
      stars[std::to_string(stage_number)] = result.stars;
      _store("stage_stars", std::move(stars));
    }
    if (first_clear) {
      _store("campaign_max_stage", add_save_numbers(stage_number, 1));
      // The name is reported only when this win really unlocked the hero; one already owned leaves
      // the field empty.
      if (!stage.unlock_hero.empty() && !is_hero_unlocked(stage.unlock_hero) && unlock_hero(stage.unlock_hero))
        result.unlocked_hero = _hero_name(stage.unlock_hero);
    }
    // The stage's own chest replaces the random one. A first clear of a stage without a chest
    // still gets the 18% draw, as replays do.
    if (first_clear && !stage.chest.empty())
      result.chest = stage.chest;
    else if (_random_real() < CAMPAIGN_COMMON_CHEST_CHANCE)
      result.chest = ChestTypes::COMMON;
    if (!result.chest.empty()) add_chest(result.chest);
  }

  _grant_gold_gems_xp(result);
  return result;
}

BattleResult GameManager::_apply_tournament_result(bool won, double hp_ratio) {
  // Held in a local because both branches below change the saved round.
  const int round = std::clamp(tournament_round(), 1, TOURNAMENT_ROUNDS);
  const BattlePrize& prize = (won ? TOURNAMENT_WIN : TOURNAMENT_LOSS)[static_cast<std::size_t>(round - 1)];

  BattleResult result = result_of(_battle_mode, won, prize);
  result.tournament_round = round;

  if (won) record_quest_stat("arena_wins");
  if (won && round < TOURNAMENT_ROUNDS) {
    // Health carried on is the share left plus 0.35, capped at full: 0.2 left starts the next
    // round at 0.55 and shows 55%, while 0.65 or more starts it at 1.0. The lower bound covers a
    // negative share.
    const double ratio = std::clamp(finite_or(hp_ratio, 1.0) + TOURNAMENT_HP_CARRY, TOURNAMENT_HP_CARRY, 1.0);
    _store_together({{"tournament_active", true}, {"tournament_round", round + 1}, {"tournament_hp_ratio", ratio}});
    result.tournament_next_round = round + 1;
    result.next_hp_pct = static_cast<int>(std::lround(ratio * 100.0));
  } else {
    // Reached by a loss in any round or by winning the last, so being champion is the same as
    // having won here. The only losing row with a chest is round 3.
    abandon_tournament();
    result.tournament_champion = won;
    if (!result.chest.empty()) add_chest(result.chest);
  }

  _grant_gold_gems_xp(result);
  // The shared grant above leaves trophies out because the campaign pays none, so they are added
  // here.
  add_trophies(result.trophies);
  return result;
}

BattleResult GameManager::_apply_online_result(bool won) {
  BattleResult result = result_of(_battle_mode, won, won ? ONLINE_WIN : ONLINE_LOSS);
  if (won) {
    record_quest_stat("arena_wins");
    record_quest_stat("online_wins");
    // The winning prize already names the rare chest, so the draw takes it away: it stays for
    // draws below 0.4, 40% of wins. This must run before the chest is granted below.
    if (_random_real() >= ONLINE_RARE_CHEST_CHANCE) result.chest.clear();
  }
  _grant_battle(result);
  if (result.gems > 0) add_gems(result.gems);
  if (!result.chest.empty()) add_chest(result.chest);
  return result;
}

}  // namespace vx
