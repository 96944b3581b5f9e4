// The campaign's numbers; see campaign_rules.h.
#include "game/battle/campaign_rules.h"

#include <algorithm>
#include <cmath>

namespace vx {

// Works out a campaign boss stage's numbers as pure functions that keep no state between calls. A
// stage number becomes a chapter from 0 to 4 through chapter_of; the hazard, drain and enrage
// functions take that chapter as an argument, while shield_points derives it itself. Two switches
// map boss actions to names and popup ids, and the last functions turn a finished stage into
// bonuses and stars.
std::string_view boss_action_name(BossAction action) {
  switch (action) {
    case BossAction::FROST: return "frost";
    case BossAction::SLIME: return "slime";
    case BossAction::SHIELD: return "shield";
    case BossAction::CRATE: return "crate";
    case BossAction::DRAIN: return "drain";
  }
  return "frost";
}

std::string_view boss_action_popup(BossAction action) {
  switch (action) {
    case BossAction::FROST: return "boss_hazard";
    case BossAction::SLIME: return "boss_act_slime";
    case BossAction::SHIELD: return "boss_act_shield";
    case BossAction::CRATE: return "boss_act_crate";
    case BossAction::DRAIN: return "boss_act_drain";
  }
  return "boss_hazard";
}

int CampaignRules::chapter_of(std::int64_t stage) {
  // Stages 1 to 20 give 0, stage 21 gives 20 / 20 = 1, and everything from 81 up stays at 4. The
  // clamp also holds negative stages at 0.
  return static_cast<int>(std::clamp<std::int64_t>((stage - 1) / 20, 0, 4));
}

std::vector<BossAction> CampaignRules::boss_cycle(std::int64_t stage) {
  using A = BossAction;
  if (stage <= 5) return {A::FROST, A::SHIELD, A::DRAIN};
  if (stage <= 15) return {A::FROST, A::SLIME, A::SHIELD, A::DRAIN};
  return {A::FROST, A::SLIME, A::SHIELD, A::CRATE, A::DRAIN};
}

int CampaignRules::attack_interval(std::int64_t stage) { return stage >= 100 ? 2 : 3; }

int CampaignRules::frost_count(int chapter, bool enraged) {
  return std::min(5, (enraged ? 3 : 2) + (chapter >= 2 ? 1 : 0));
}

int CampaignRules::slime_count(int chapter, bool enraged) {
  return std::min(5, (enraged ? 3 : 2) + (chapter >= 3 ? 1 : 0));
}

int CampaignRules::crate_count(int chapter, bool enraged) {
  return std::min(4, (enraged ? 2 : 1) + (chapter >= 2 ? 1 : 0));
}

std::int64_t CampaignRules::shield_points(std::int64_t stage, bool enraged) {
  const int c = chapter_of(stage);
  // Enraged at stage 45, chapter 2: 160 + 990 + 240 + (100 + 80) = 1570.
  return 160 + 22 * stage + 120 * c + (enraged ? 100 + 40 * c : 0);
}

int CampaignRules::drain_energy(int chapter, bool enraged) { return 20 + 8 * chapter + (enraged ? 10 : 0); }

namespace {

struct EnrageShares {
  double at;
  double heal;
};

EnrageShares enrage_shares(int chapter) {
  if (chapter >= 4) return {0.5, 0.18};
  if (chapter >= 2) return {0.45, 0.15};
  return {0.4, 0.12};
}

}  // namespace

std::int64_t CampaignRules::enrage_threshold(std::int64_t max_hp, int chapter) {
  // 1001 hit points in chapter 2 give 450.45, cut to 450.
  return static_cast<std::int64_t>(std::trunc(static_cast<double>(max_hp) * enrage_shares(chapter).at));
}

std::int64_t CampaignRules::enrage_heal(std::int64_t max_hp, int chapter) {
  // The floor of 40 matters for small bosses: 300 hit points in chapter 0 would heal only 36.
  return std::max<std::int64_t>(
      40, static_cast<std::int64_t>(std::trunc(static_cast<double>(max_hp) * enrage_shares(chapter).heal)));
}

std::string_view CampaignRules::boss_figure_id(std::int64_t stage) {
  static constexpr std::array<std::string_view, 10> FIGURES = {"dragon", "luna",   "mira",   "flora",   "freya",
                                                               "volt",   "aurora", "shadow", "samurai", "necromancer"};
  // Stage 5 shows entry 0 and stage 50 entry 9; stage 55 wraps round to 0. Stages below 5 would
  // give -1, so max lifts them to 0 before the remainder is taken.
  const std::int64_t index = std::max<std::int64_t>(0, stage / 5 - 1) % 10;
  return FIGURES[static_cast<std::size_t>(index)];
}

CampaignEndBonus CampaignRules::end_bonus(bool timed, double seconds_left, std::int64_t moves_left) {
  if (timed) {
    // Negative time counts as zero, and a started second does not count: 12.9 seconds pay 240
    // points and 12 gold.
    const auto whole = static_cast<std::int64_t>(std::trunc(std::max(0.0, seconds_left)));
    return {20 * whole, whole};
  }
  const std::int64_t moves = std::max<std::int64_t>(0, moves_left);
  return {35 * moves, 2 * moves};
}

int CampaignRules::stars_for(std::int64_t score, const std::array<std::int64_t, 3>& star_scores) {
  // Tested from the highest down, so the thresholds must ascend. With 300, 500 and 750, a score of
  // 500 earns 2 stars and 499 earns 1.
  if (score >= star_scores[2]) return 3;
  if (score >= star_scores[1]) return 2;
  return 1;
}

}  // namespace vx
