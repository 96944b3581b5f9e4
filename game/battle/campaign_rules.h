// The campaign's numbers as plain functions: the boss's action cycle, attack interval, shield, hazards,
// drain and enrage by stage and chapter; the boss's figure; score, end bonuses and stars.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace vx {

enum class BossAction { FROST, SLIME, SHIELD, CRATE, DRAIN };

// "frost", "slime", "shield", "crate" or "drain".
[[nodiscard]] std::string_view boss_action_name(BossAction action);
// The popup of the action: "boss_hazard", "boss_act_slime", ...
[[nodiscard]] std::string_view boss_action_popup(BossAction action);

// How a won stage pays its end: points added and bonus gold.
struct CampaignEndBonus {
  std::int64_t score = 0;
  std::int64_t gold = 0;
  bool operator==(const CampaignEndBonus&) const = default;
};

class CampaignRules {
 public:
  CampaignRules() = delete;

  static constexpr int GEM_SCORE = 15;
  static constexpr int TREASURE_SCORE = 120;
  static constexpr int CHAIN_SCORE_PER_DAMAGE = 4;
  static constexpr int ABILITY_SCORE_PER_DAMAGE = 3;
  static constexpr int SHIELD_BREAK_ENERGY = 15;
  static constexpr std::array<std::int64_t, 3> DEFAULT_STAR_SCORES{300, 500, 750};

  // clamp(whole part of (stage - 1) / 20, 0, 4).
  [[nodiscard]] static int chapter_of(std::int64_t stage);
  [[nodiscard]] static std::vector<BossAction> boss_cycle(std::int64_t stage);
  // 2 from stage 100 on, 3 before; an enraged boss acts every 2 moves.
  [[nodiscard]] static int attack_interval(std::int64_t stage);
  [[nodiscard]] static int frost_count(int chapter, bool enraged);
  [[nodiscard]] static int slime_count(int chapter, bool enraged);
  [[nodiscard]] static int crate_count(int chapter, bool enraged);
  [[nodiscard]] static std::int64_t shield_points(std::int64_t stage, bool enraged);
  [[nodiscard]] static int drain_energy(int chapter, bool enraged);
  // The boss enrages at or below this many hit points (whole part of maximum × share).
  [[nodiscard]] static std::int64_t enrage_threshold(std::int64_t max_hp, int chapter);
  // max(40, whole part of maximum × share).
  [[nodiscard]] static std::int64_t enrage_heal(std::int64_t max_hp, int chapter);
  // The figure a boss stage shows.
  [[nodiscard]] static std::string_view boss_figure_id(std::int64_t stage);

  // The end of a won stage: 20 points and 1 gold per whole second left on a timed stage, else 35 points
  // and 2 gold per move left.
  [[nodiscard]] static CampaignEndBonus end_bonus(bool timed, double seconds_left, std::int64_t moves_left);
  // 3, 2 or 1 by the stage's three star scores.
  [[nodiscard]] static int stars_for(std::int64_t score, const std::array<std::int64_t, 3>& star_scores);
};

}  // namespace vx
