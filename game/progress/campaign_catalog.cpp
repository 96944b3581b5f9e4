// The campaign stage generator: chapters, goals, limits, obstacles, portals, bosses, stars and rewards.
//
// Sections: saturating arithmetic, tables, chapter and kind, the three kinds' rules, portals, rewards.
// Every division here is a whole-number division of non-negative numbers (stage numbers start at 1).
#include "game/progress/campaign_catalog.h"

#include <algorithm>
#include <limits>

#include "game/progress/hero_database.h"

namespace vx {

namespace {

// ---- Saturating arithmetic ------------------------------------------------------------------------
// A stage number comes from the save and may be anything; products of it saturate instead of wrapping.

constexpr std::int64_t INT64_TOP = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t INT64_BOTTOM = std::numeric_limits<std::int64_t>::min();

std::int64_t _sat_add(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT64_TOP : INT64_BOTTOM;
  return sum;
}

std::int64_t _sat_mul(std::int64_t a, std::int64_t b) {
  std::int64_t product = 0;
  if (__builtin_mul_overflow(a, b, &product)) return (a < 0) != (b < 0) ? INT64_BOTTOM : INT64_TOP;
  return product;
}

// value × num / 100 for a non-negative value, plus `half` hundredths before the cut (0 truncates,
// 50 rounds halves up), exactly: the value is split into hundreds and the rest so that no step wraps.
// Doubles would lose whole units here once stages run into the millions.
std::int64_t _percent(std::int64_t value, std::int64_t num, std::int64_t half) {
  return _sat_add(_sat_mul(value / 100, num), ((value % 100) * num + half) / 100);
}

// ---- Tables -------------------------------------------------------------------------------------------

struct BossLook {
  std::string_view title_ru;
  std::string_view title_en;
  CatalogColor color;
};

// Indexed by (stage / 5 - 1) mod 10: the ten bosses come round every fifty stages.
constexpr std::array<BossLook, 10> BOSSES = {{
    {"Кристальный Страж", "Crystal Guardian", {0.42, 0.78, 1.0}},
    {"Королева Луна", "Queen Luna", {0.55, 0.72, 1.0}},
    {"Огненный Титан", "Fire Titan", {1.0, 0.45, 0.18}},
    {"Хранительница Флора", "Flora the Keeper", {0.35, 0.88, 0.5}},
    {"Ледяной Голем", "Ice Golem", {0.55, 0.9, 1.0}},
    {"Повелитель Вольт", "Lord Volt", {1.0, 0.85, 0.2}},
    {"Теневой Жнец", "Shadow Reaper", {0.65, 0.35, 0.92}},
    {"Мастер Самурай", "Samurai Master", {0.85, 0.88, 0.96}},
    {"Древний Дракон", "Ancient Dragon", {0.96, 0.28, 0.32}},
    {"Архилич Некромант", "Archlich Necromancer", {0.58, 0.28, 0.82}},
}};

constexpr PortalPair PORTAL_LOW{1, 6};
constexpr PortalPair PORTAL_HIGH{2, 5};

// The four goal colours of a stage: an even stage gets 1, 3, 5, 2 and an odd one 4, 0, 2, 5.
struct GoalColors {
  int c1, c2, c3, c4;
};

GoalColors _goal_colors(std::int64_t n) {
  const int c1 = static_cast<int>((3 * (n % 6) + 1) % 6);
  return {c1, (c1 + 2) % 6, (c1 + 4) % 6, (c1 + 1) % 6};
}

// ---- The three kinds --------------------------------------------------------------------------------

// Timed stages keep 22 moves, no clear-all, and no crates, stones, slime or treasures.
void _apply_timed(StageRecord& r, std::int64_t n, GoalColors c) {
  if (n <= 4) {
    r.time_limit = 45.0;
    r.gem_goals = {{c.c1, 18}};
  } else if (n <= 12) {
    r.time_limit = 50.0;
    r.gem_goals = {{c.c1, 16}, {c.c2, 16}};
  } else if (n <= 28) {
    r.time_limit = 55.0;
    r.gem_goals = {{c.c1, 18 + n / 6}, {c.c2, 18 + n / 6}};
    r.ice_count = std::min<std::int64_t>(4, n / 6);
  } else if (n <= 55) {
    r.time_limit = 60.0;
    r.gem_goals = {{c.c1, 18 + n / 8}, {c.c2, 18 + n / 8}, {c.c3, 15 + n / 10}};
    r.ice_count = 5;
  } else {
    r.time_limit = 65.0;
    r.gem_goals = {{c.c1, 20 + n / 10}, {c.c2, 20 + n / 10}, {c.c3, 18}, {c.c4, 18}};
    r.ice_count = 6;
  }
}

// Boss stages have no gem goals and no clear-all; the fight is against the boss's hit points.
void _apply_boss(StageRecord& r, std::int64_t n, int chapter, const TextLookup* text) {
  r.moves_limit = std::clamp<std::int64_t>(21 + n / 10, 21, 31);
  // 520 + 95n + 1.15n², to the nearest whole number. On boss stages the fraction of 1.15n² is .0 or
  // .75, so rounding the exact value 115n²/100 half up is the same rule, and it stays exact for big n.
  r.boss_hp = _sat_add(_sat_add(520, _sat_mul(95, n)), _percent(_sat_mul(n, n), 115, 50));
  r.ice_count = std::min<std::int64_t>(2 + n / 4 + chapter, 12);
  r.crate_count = n >= 10 ? std::min<std::int64_t>(2 + n / 6 + chapter, 9) : 0;
  r.stone_count = n >= 15 ? std::min<std::int64_t>(1 + n / 10 + chapter, 7) : 0;
  r.slime_count = n >= 20 && n % 10 == 0 ? std::min(2 + chapter, 6) : 0;

  const BossLook& boss = BOSSES[static_cast<std::size_t>((n / 5 - 1) % 10)];
  const bool russian = text == nullptr || text->current_lang() == "ru";
  r.enemy_name = std::string(russian ? boss.title_ru : boss.title_en);
  r.enemy_color = boss.color;
}

// The five hand-made stages among the first eight; false for every other stage.
bool _apply_hand_made(StageRecord& r, std::int64_t n, GoalColors c) {
  switch (n) {
    case 1:
      r.gem_goals = {{0, 15}};
      break;
    case 2:
      r.gem_goals = {{1, 12}};
      r.ice_count = 4;
      r.clear_obstacles = true;
      break;
    case 4:
      r.gem_goals = {{c.c1, 12}};
      r.ice_count = 3;
      r.treasure_count = 1;
      break;
    case 6:
      r.gem_goals = {{c.c1, 14}};
      r.slime_count = 3;
      r.ice_count = 2;
      r.crate_count = 2;
      r.clear_obstacles = true;
      break;
    case 8:
      r.gem_goals = {{c.c1, 14}};
      r.ice_count = 4;
      r.treasure_count = 1;
      r.clear_obstacles = true;
      r.portal_pairs = {PORTAL_LOW};
      break;
    default:
      return false;
  }
  r.moves_limit = 22;
  return true;
}

void _apply_early_puzzle(StageRecord& r, std::int64_t n, GoalColors c) {
  r.ice_count = std::min<std::int64_t>(4 + n / 2, 10);
  r.crate_count = std::min<std::int64_t>(2 + n / 3, 7);
  r.stone_count = n >= 9 ? std::min<std::int64_t>(1 + (n - 8) / 2, 4) : 0;
  if (n == 12) r.treasure_count = 1;
  if (n == 13) {
    r.slime_count = 3;
    r.ice_count = std::max<std::int64_t>(2, r.ice_count - 2);
  }
  r.clear_obstacles = true;
  r.gem_goals = {{c.c1, 14 + n / 2}};
  if (n % 2 == 0) r.gem_goals.push_back({c.c2, 12 + n / 3});
}

std::int64_t _late_puzzle_treasures(std::int64_t n) {
  if (n == 16 || n == 24 || n == 32 || n == 36) return 1;
  if (n >= 42 && n % 4 == 0) return n >= 84 && n % 6 == 0 ? 3 : 2;
  return 0;
}

std::int64_t _late_puzzle_slime(std::int64_t n) {
  const bool odd = n % 2 == 1;
  if (n == 19) return 3;
  if (odd && n >= 21 && n <= 40) return 3 + (n - 20) / 8;
  if (n >= 61 && n <= 80 && n % 3 == 1) return 4;
  if (odd && n >= 81) return 4 + (n - 80) / 8;
  return 0;
}

void _apply_late_puzzle(StageRecord& r, std::int64_t n, GoalColors c) {
  r.ice_count = std::min<std::int64_t>(5 + n / 8, 10);
  r.crate_count = std::min<std::int64_t>(3 + n / 10, 7);
  r.stone_count = std::min<std::int64_t>(2 + n / 14, 5);
  r.treasure_count = _late_puzzle_treasures(n);
  r.slime_count = _late_puzzle_slime(n);
  if (r.slime_count > 0) r.ice_count = std::max<std::int64_t>(2, r.ice_count - 3);
  r.clear_obstacles = true;
  r.gem_goals = {{c.c1, 16 + n / 5}, {c.c2, 14 + n / 6}};
}

void _apply_puzzle(StageRecord& r, std::int64_t n, GoalColors c) {
  r.moves_limit = std::clamp<std::int64_t>(24 - n / 18, 16, 24);
  if (_apply_hand_made(r, n, c)) return;
  if (n <= 15) {
    _apply_early_puzzle(r, n, c);
  } else {
    _apply_late_puzzle(r, n, c);
  }
}

// ---- Portals ----------------------------------------------------------------------------------------

// Only the fourth chapter and the even stages from 82 on get portals here; stage 8 keeps its own pair
// and timed stages never have any.
void _apply_portals(StageRecord& r, std::int64_t n) {
  if (r.kind == StageKind::TIMED) return;
  if (n >= 61 && n <= 80) {
    r.portal_pairs = {PORTAL_LOW};
    if (n >= 71) r.portal_pairs.push_back(PORTAL_HIGH);
  } else if (n >= 81 && n % 2 == 0) {
    r.portal_pairs = {PORTAL_LOW};
    if (n == 90 || n == 96 || n == 100) r.portal_pairs.push_back(PORTAL_HIGH);
  }
}

// ---- Rewards, stars, boss tier ----------------------------------------------------------------------

void _apply_rewards(StageRecord& r, std::int64_t n, int chapter) {
  const std::int64_t kind_bonus = r.kind == StageKind::BOSS ? 85 : r.kind == StageKind::TIMED ? 45 : 0;
  r.gold = _sat_add(_sat_add(65, _sat_mul(10, n)), kind_bonus);
  switch (r.kind) {
    case StageKind::BOSS: r.gems = 5 + n / 12; break;
    case StageKind::TIMED: r.gems = 2; break;
    case StageKind::PUZZLE: r.gems = n % 5 == 2 ? 1 : 0; break;
  }
  r.xp = _sat_add(10, _sat_mul(2, n));
  if (r.kind == StageKind::BOSS) r.chest = n % 10 == 0 ? "legendary" : n < 30 ? "rare" : "epic";
  r.unlock_hero = std::string(HeroDatabase::hero_unlocked_by_stage(n));

  // s2 = s1 × 1.55 and s3 = s1 × 2.2, truncated, computed exactly.
  const std::int64_t s1 = _sat_add(250, _sat_mul(40, n));
  r.star_scores = {s1, _percent(s1, 155, 0), _percent(s1, 220, 0)};

  r.boss_tier = chapter + 1;
  r.boss_power = n / 5;
}

}  // namespace

constinit const std::array<ChapterRow, 5> CampaignCatalog::CHAPTERS = {{
    {0, 1, 20, "crystal_valley", "chap_1", {0.32, 0.76, 1.0}, {0.09, 0.16, 0.3}},
    {1, 21, 40, "fire_lands", "chap_2", {1.0, 0.48, 0.18}, {0.24, 0.1, 0.1}},
    {2, 41, 60, "frozen_kingdom", "chap_3", {0.55, 0.9, 1.0}, {0.08, 0.18, 0.28}},
    {3, 61, 80, "shadow_forest", "chap_4", {0.72, 0.42, 1.0}, {0.14, 0.09, 0.24}},
    {4, 81, 100, "dragon_mountain", "chap_5", {1.0, 0.32, 0.36}, {0.24, 0.08, 0.14}},
}};

constinit const std::array<std::string_view, 6> CampaignCatalog::GEM_ICONS = {
    "\u2666", "\U0001F537", "\U0001F49A", "\u2B50", "\U0001F52E", "\U0001F7E0",
};

const ChapterRow& CampaignCatalog::chapter_for_stage(std::int64_t stage) {
  // Tested before subtracting, so that even the lowest 64-bit number cannot wrap.
  if (stage < 1) return CHAPTERS.front();
  const std::int64_t index = std::min<std::int64_t>((stage - 1) / STAGES_PER_CHAPTER, CHAPTERS.size() - 1);
  return CHAPTERS[static_cast<std::size_t>(index)];
}

bool CampaignCatalog::is_boss_stage(std::int64_t stage) { return stage >= 5 && stage % 5 == 0; }

bool CampaignCatalog::is_timed_bonus_stage(std::int64_t stage) {
  if (stage < 1 || is_boss_stage(stage)) return false;
  const std::int64_t step = stage % 15;
  return step == 3 || step == 7 || step == 11 || step == 14;
}

StageRecord CampaignCatalog::get_stage(std::int64_t stage, const TextLookup* text) {
  const std::int64_t n = std::max<std::int64_t>(1, stage);
  const ChapterRow& chapter = chapter_for_stage(n);

  StageRecord r;
  r.stage = n;
  r.kind = is_boss_stage(n) ? StageKind::BOSS : is_timed_bonus_stage(n) ? StageKind::TIMED : StageKind::PUZZLE;
  const GoalColors colors = _goal_colors(n);
  switch (r.kind) {
    case StageKind::TIMED: _apply_timed(r, n, colors); break;
    case StageKind::BOSS: _apply_boss(r, n, chapter.index, text); break;
    case StageKind::PUZZLE: _apply_puzzle(r, n, colors); break;
  }
  _apply_portals(r, n);
  _apply_rewards(r, n, chapter.index);
  r.arena_id = std::string(chapter.arena_id);
  r.chapter = chapter;
  return r;
}

}  // namespace vx
