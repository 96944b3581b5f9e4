// The duel's numbers as plain functions: foes by mode, difficulty, tier and streak; the foe's ultimate;
// hero passives; arena tier modifiers; fever; booster prices and the ability's level bonus.
//
// Every scaled value is rounded to the nearest whole number with halves away from zero, computed in
// doubles in the order the rule is written, so the desktop and the browser get the same battle.
#pragma once

#include "game/core/balance.h"
#include "game/core/portal_pair.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

// Nearest whole number, halves away from zero.
[[nodiscard]] std::int64_t round_half_away(double value);
[[nodiscard]] int round_to_int(double value);

// The computer's foe: hero level, hit points and damage factor.
struct FoeStats {
  int level = 1;
  int max_hp = 1000;
  double damage_mult = 1.0;
  Difficulty difficulty = Difficulty::NORMAL;

  bool operator==(const FoeStats&) const = default;
};

class BattleRules {
 public:
  BattleRules() = delete;

  static constexpr double FEVER_LENGTH = 8.0;       // seconds of fever
  static constexpr double FEVER_DECAY = 3.5;        // charge lost per second while no fever runs
  static constexpr double FEVER_FULL = 100.0;
  static constexpr double FEVER_DAMAGE_MULT = 1.5;  // the board's own factor while fever runs
  static constexpr int BOOSTERS_PER_TURN = 1;
  static constexpr double ONLINE_TURN_TIME = 25.0;
  static constexpr int ARENA_FROST_PERIOD = 4;      // tier 2: every 4th hand-back
  static constexpr int ARENA_FROST_COUNT = 2;
  static constexpr int ARENA_TIER_COUNT = 5;
  static constexpr int MAX_TOURNAMENT_ROUND = 3;

  // Arena foe for the difficulty, arena tier (0..4) and win streak; any difficulty value that is not
  // EASY or HARD counts as NORMAL.
  [[nodiscard]] static FoeStats arena_foe(int difficulty, int tier, std::int64_t streak);
  // The same at a given level (at least 1): hit points and factor follow the level.
  [[nodiscard]] static FoeStats arena_foe_at_level(int difficulty, int level);
  // Tournament foe of a round; rounds below 1 count as 1, above 3 as 3.
  [[nodiscard]] static FoeStats tournament_foe(int round);
  [[nodiscard]] static int clamp_tournament_round(int round);
  // The player's starting hit points in a tournament round: at least 1.
  [[nodiscard]] static int tournament_start_hp(int max_hp, double hp_ratio);
  // Damage factor of a hero at a level: 1 + (level - 1) × 0.05.
  [[nodiscard]] static double level_damage_mult(int level);

  // The heroes a computer foe may play, drawn uniformly (luna never).
  static const std::array<std::string_view, 10> FOE_HEROES;

  // --- arena tier modifiers ---
  [[nodiscard]] static double tier_damage_factor(int tier);  // 1.15 at tier 1
  [[nodiscard]] static double tier_energy_factor(int tier);  // 1.25 at tier 4
  [[nodiscard]] static bool tier_has_portal(int tier) { return tier == 3; }
  static constexpr PortalPair TIER_PORTAL{1, 6};

  // --- the foe's ultimate ---
  enum class UltimateKind { HEAL, FROST, CRIT, SURGE };
  struct Ultimate {
    UltimateKind kind = UltimateKind::SURGE;
    std::string_view style;  // the wave's style
    int hit = 0;             // damage to the player
    int foe_heal = 0;
    int player_energy_loss = 0;
    int ice = 0;
    int foe_energy_gain = 0;
    std::string_view popup;
  };
  [[nodiscard]] static UltimateKind ultimate_kind(std::string_view foe_hero);
  // The base before the hero's share: rounded((145 + (level - 1) × 28 + tier × 18) × factor).
  [[nodiscard]] static int ultimate_damage(int enemy_level, int tier, Difficulty difficulty);
  [[nodiscard]] static Ultimate ultimate(std::string_view foe_hero, int enemy_level, int tier, Difficulty difficulty);

  // --- passives ---
  static constexpr double CRIT_CHANCE = 0.2;
  static constexpr double CRIT_MULT = 1.45;
  static constexpr double COMBO_AMP_MULT = 1.3;
  static constexpr double ENERGY_BOOST_MULT = 1.25;
  static constexpr double DODGE_CHANCE = 0.18;
  static constexpr double DODGE_KEEP = 0.4;
  static constexpr double THORNS_SHARE = 0.2;
  static constexpr int REGEN_HEAL = 35;
  static constexpr int START_ENERGY = 30;
  // The life steal share of "lifesteal_18" and "lifesteal_22"; nothing for any other passive.
  [[nodiscard]] static std::optional<double> lifesteal_share(std::string_view passive);
  // The heal after an own chain that dealt `damage`: life steal max(5, rounded(damage × share)) when
  // damage > 0, regeneration 35 always; 0 for other passives.
  [[nodiscard]] static int chain_heal(std::string_view passive, int damage);
  // The starting shield of "shield_220" and "shield_260", else 0.
  [[nodiscard]] static int start_shield(std::string_view passive);
  [[nodiscard]] static int dodged_hit(int hit) ;       // max(1, rounded(hit × 0.4))
  [[nodiscard]] static int thorns_reflect(int hit);   // max(1, rounded(hit × 0.2))

  // --- fever ---
  // The charge a match group of the player adds: 22 + 18 × cascade step, + 15 when it made a special.
  [[nodiscard]] static double fever_gain(int cascade_step, bool is_special);

  // --- boosters and the ability ---
  // Gold price of a booster kind when none is in stock; nothing for an unknown kind.
  [[nodiscard]] static std::optional<int> booster_price(std::string_view kind);
  [[nodiscard]] static bool is_battle_booster(std::string_view kind);    // hammer, rocket, bomb, storm
  [[nodiscard]] static bool is_campaign_booster(std::string_view kind);  // shuffle, extra
  static constexpr int EXTRA_MOVES = 5;
  static constexpr double EXTRA_SECONDS = 12.0;
  // (level - 1) × 15 + (base damage - 20) × 4.
  [[nodiscard]] static int ability_level_bonus(int level, int base_damage);
};

}  // namespace vx
