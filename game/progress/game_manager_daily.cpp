// GameManager's reasons to come back: the seven-day reward row, the repeating quests over the lifetime
// counters, the wheel's free spin each day, the guided first-run tour with its one-time bonus, and the
// seen-flags of hero and chapter stories.
//
// Day claims compare the stored day index with today's for equality only, so moving the device clock
// back opens a claim again. That is deliberate and kept: a backwards clock must never lock a player out.
#include "game/progress/game_manager.h"

#include "engine/io/json.h"
#include "game/core/save_numbers.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace vx {

namespace {

using nlohmann::json;

constexpr std::int64_t DAILY_ROWS = static_cast<std::int64_t>(DailyTables::DAILY_REWARDS.size());

// The chapter stories, newest first, with the highest playable stage that allows each.
struct StoryGate {
  std::string_view id;
  std::int64_t next_stage;  // the stage the story is shown before
};
constexpr std::array<StoryGate, 5> CHAPTER_STORIES = {{
    {"ch5_epilogue", 101},
    {"ch4_to_ch5", 81},
    {"ch3_to_ch4", 61},
    {"ch2_to_ch3", 41},
    {"ch1_to_ch2", 21},
}};

// The gems of the claim at tier t: a quarter of the full rate on average, spread so that the sums of the
// claims so far always round down. (Each division is a real one before the floor.)
std::int64_t quest_gems(std::int64_t tier, std::int64_t full) {
  const auto quarter = [full](std::int64_t t) {
    return static_cast<std::int64_t>(std::floor(static_cast<double>(t) * static_cast<double>(full) / 4.0));
  };
  return quarter(tier + 1) - quarter(tier);
}

}  // namespace

// --- Daily reward ---

bool GameManager::can_claim_daily() const { return _number("daily_last_claim_day", -1) != day_index(); }

bool GameManager::daily_streak_broken() const {
  const std::int64_t last = _number("daily_last_claim_day", -1);
  return last >= 0 && day_index() - last > 1;
}

namespace {
std::int64_t row_of(std::int64_t daily_day) { return ((daily_day % DAILY_ROWS) + DAILY_ROWS) % DAILY_ROWS; }
}  // namespace

bool GameManager::daily_streak_was_reset() const {
  return daily_streak_broken() && row_of(_number("daily_day", 0)) > 0;
}

int GameManager::next_daily_index() const {
  if (daily_streak_broken()) return 0;
  return static_cast<int>(row_of(_number("daily_day", 0)));
}

int GameManager::daily_claimed_count() const {
  if (daily_streak_broken()) return 0;
  const std::int64_t row = row_of(_number("daily_day", 0));
  if (row == 0 && _number("daily_last_claim_day", -1) == day_index()) return static_cast<int>(DAILY_ROWS);
  return static_cast<int>(row);
}

std::optional<ProductReward> GameManager::claim_daily() {
  if (!can_claim_daily()) return std::nullopt;
  const int index = next_daily_index();
  const DailyRewardRow& row = DailyTables::DAILY_REWARDS[static_cast<std::size_t>(index)];
  const json value = row.value_id.empty() ? json(row.value_amount) : json(std::string(row.value_id));
  ProductReward reward = _apply_product_reward(row.kind, value);
  if (!row.booster.empty()) (void)_apply_product_reward("booster", std::string(row.booster));
  _store_together({{"daily_day", (index + 1) % DAILY_ROWS}, {"daily_last_claim_day", day_index()}});
  return reward;
}

// --- Quests ---

std::vector<QuestStatus> GameManager::quest_status_list() const {
  const json claimed = _map("quests_claimed");
  std::vector<QuestStatus> list;
  for (const QuestDef& quest : DailyTables::QUEST_DEFS) {
    if (_web_portal && quest.id == DailyTables::ONLINE_QUEST_ID) continue;
    const std::int64_t tier = std::max<std::int64_t>(0, save_number(claimed, quest.id, 0));
    const std::int64_t base = std::max(1, quest.base_target);
    const std::int64_t counter = quest_stat(quest.stat);
    const std::int64_t capped = std::min(tier, QUEST_TIER_CAP);
    const std::int64_t full_gems = quest.gems + capped / 5;

    QuestStatus status;
    status.id = std::string(quest.id);
    status.icon = std::string(quest.icon);
    status.name_key = std::string(quest.name_key);
    // Tiers are held like every save number, so base × (tier + 1) cannot overflow.
    status.ready = counter >= base * (tier + 1);
    status.current = std::clamp<std::int64_t>(counter - base * tier, 0, base);
    status.target = base;
    status.gold = quest.gold + (capped * 3) / 2;
    status.gems = quest_gems(tier, full_gems);
    status.booster = tier % std::max(1, quest.booster_every) == 0 ? std::string(quest.booster) : std::string();
    list.push_back(std::move(status));
  }
  return list;
}

bool GameManager::has_claimable_quest() const {
  const std::vector<QuestStatus> list = quest_status_list();
  return std::any_of(list.begin(), list.end(), [](const QuestStatus& q) { return q.ready; });
}

std::optional<QuestClaim> GameManager::claim_quest(std::string_view quest_id) {
  const std::vector<QuestStatus> list = quest_status_list();
  const auto it = std::find_if(list.begin(), list.end(), [quest_id](const QuestStatus& q) { return q.id == quest_id; });
  if (it == list.end() || !it->ready) return std::nullopt;
  json claimed = _map("quests_claimed");
  claimed[std::string(quest_id)] = add_save_numbers(std::max<std::int64_t>(0, save_number(claimed, quest_id, 0)), 1);
  _store("quests_claimed", std::move(claimed));
  add_gold(it->gold);
  add_gems(it->gems);
  if (!it->booster.empty()) add_booster(it->booster, 1);
  quests_changed.emit();
  return QuestClaim{it->gold, it->gems, it->booster};
}

// --- Free wheel spin ---

bool GameManager::can_free_spin() const { return _number("wheel_last_free_day", -1) != day_index(); }

void GameManager::mark_free_spin_used() { _store("wheel_last_free_day", day_index()); }

// --- First-run tour ---

bool GameManager::should_start_onboarding() const { return !_flag("tutorial_v2_done", false); }

void GameManager::start_guided_onboarding() {
  _store("tutorial_v2_done", false);
  _onboarding_step = 1;
  if (MainMenuTour* menu = _scenes->current_main_menu())
    menu->show_onboarding_if_needed();
  else
    _goto(MENU_SCENE);
}

void GameManager::skip_onboarding() {
  _onboarding_step = 0;
  _store_together({{"tutorial_v2_done", true}, {"tutorial_done", true}});
}

std::int64_t GameManager::grant_onboarding_completion_bonus() {
  if (_flag("onboarding_bonus_claimed", false)) return 0;
  _store("onboarding_bonus_claimed", true);
  add_gold(ONBOARDING_BONUS_GOLD);
  return ONBOARDING_BONUS_GOLD;
}

// --- Stories ---

bool GameManager::has_seen_hero_story(std::string_view hero_id) const {
  return _list_has(_list("seen_hero_stories"), hero_id);
}

void GameManager::mark_hero_story_seen(std::string_view hero_id) { (void)_add_to_list("seen_hero_stories", hero_id); }

bool GameManager::has_seen_chapter_story(std::string_view story_id) const {
  return _list_has(_list("seen_chapter_stories"), story_id);
}

void GameManager::mark_chapter_story_seen(std::string_view story_id) {
  (void)_add_to_list("seen_chapter_stories", story_id);
}

std::string_view GameManager::chapter_story_for_transition(std::int64_t next_stage) {
  for (const StoryGate& story : CHAPTER_STORIES)
    if (story.next_stage == next_stage) return story.id;
  return {};
}

std::string GameManager::latest_unseen_chapter_story() const {
  const std::int64_t reached = campaign_max_stage();
  for (const StoryGate& story : CHAPTER_STORIES)
    if (reached >= story.next_stage && !has_seen_chapter_story(story.id)) return std::string(story.id);
  return {};
}

}  // namespace vx
