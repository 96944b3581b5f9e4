// The duel's numbers; see battle_rules.h.
#include "game/battle/battle_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vx {

// Computes the duel's numbers from arguments and fixed constants alone; nothing here keeps state
// or draws random numbers, so equal inputs give equal results. Scaled hit points, damage and heals
// are worked out in doubles and pass through round_to_int. Foes come from level formulas or the
// tournament table, and ultimate builds on ultimate_damage and ultimate_kind. Online duels use
// some of these rules too, so both clients must round at the same steps.
std::int64_t round_half_away(double value) {
  if (!std::isfinite(value)) return 0;
  constexpr double LIMIT = 9.0e18;
  // The limit sits just under the 64-bit maximum of about 9.22e18, because casting a double
  // outside the range is undefined.
  if (value >= LIMIT) return std::numeric_limits<std::int64_t>::max();
  if (value <= -LIMIT) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(std::round(value));  // std::round: halves away from zero
}

int round_to_int(double value) {
  const std::int64_t r = round_half_away(value);
  // Clamps before narrowing: 3e9 becomes 2147483647 instead of wrapping.
  return static_cast<int>(std::clamp<std::int64_t>(r, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

const std::array<std::string_view, 10> BattleRules::FOE_HEROES = {
    "volt", "ray", "mira", "flora", "freya", "samurai", "shadow", "dragon", "aurora", "necromancer"};

// HARD adds a level per three wins, at most two: tier 2 with a streak of 7 gives 6 + 4 + 2 = 12. A
// negative streak counts as 0.
FoeStats BattleRules::arena_foe(int difficulty, int tier, std::int64_t streak) {
  const std::int64_t safe_streak = std::max<std::int64_t>(0, streak);
  int level = 3 + 2 * tier;
  if (difficulty == static_cast<int>(Difficulty::EASY))
    level = 1 + 2 * tier;
  else if (difficulty == static_cast<int>(Difficulty::HARD))
    level = 6 + 2 * tier + static_cast<int>(std::min<std::int64_t>(2, safe_streak / 3));
  return arena_foe_at_level(difficulty, level);
}

// The formulas count from level - 1, so level 1 gives the base values. NORMAL at level 5 has (980
// + 460) × 1.05 = 1512 hit points and a factor of 1.26.
FoeStats BattleRules::arena_foe_at_level(int difficulty, int level) {
  FoeStats foe;
  foe.level = std::max(1, level);
  if (difficulty == static_cast<int>(Difficulty::EASY)) {
    foe.difficulty = Difficulty::EASY;
    foe.max_hp = round_to_int((850.0 + 95.0 * (foe.level - 1)) * 0.86);
    foe.damage_mult = 0.82 + 0.05 * (foe.level - 1);
  } else if (difficulty == static_cast<int>(Difficulty::HARD)) {
    foe.difficulty = Difficulty::HARD;
    foe.max_hp = round_to_int((1150.0 + 135.0 * (foe.level - 1)) * 1.24);
    foe.damage_mult = 1.22 + 0.07 * (foe.level - 1);
  } else {
    foe.difficulty = Difficulty::NORMAL;
    foe.max_hp = round_to_int((980.0 + 115.0 * (foe.level - 1)) * 1.05);
    foe.damage_mult = 1.02 + 0.06 * (foe.level - 1);
  }
  return foe;
}

int BattleRules::clamp_tournament_round(int round) { return std::clamp(round, 1, MAX_TOURNAMENT_ROUND); }

FoeStats BattleRules::tournament_foe(int round) {
  switch (clamp_tournament_round(round)) {
    case 1: return {2, 880, 0.85, Difficulty::EASY};
    case 2: return {5, 1350, 1.15, Difficulty::NORMAL};
    default: return {9, 1950, 1.48, Difficulty::HARD};
  }
}

// The floor of 1 keeps a player with a tiny or zero ratio from starting already beaten.
int BattleRules::tournament_start_hp(int max_hp, double hp_ratio) {
  return std::max(1, round_to_int(static_cast<double>(max_hp) * hp_ratio));
}

double BattleRules::level_damage_mult(int level) { return 1.0 + (level - 1) * Balance::HERO_DAMAGE_PER_LEVEL; }

double BattleRules::tier_damage_factor(int tier) { return tier == 1 ? 1.15 : 1.0; }
double BattleRules::tier_energy_factor(int tier) { return tier == 4 ? 1.25 : 1.0; }

BattleRules::UltimateKind BattleRules::ultimate_kind(std::string_view foe_hero) {
  if (foe_hero == "mira" || foe_hero == "flora" || foe_hero == "necromancer") return UltimateKind::HEAL;
  if (foe_hero == "freya" || foe_hero == "volt") return UltimateKind::FROST;
  if (foe_hero == "dragon" || foe_hero == "samurai" || foe_hero == "shadow") return UltimateKind::CRIT;
  return UltimateKind::SURGE;
}

// Both factors multiply before one rounding: level 5, tier 1, HARD with a base of 145 gives 275 ×
// 1.18 × 1.15 = 373.175, so 373.
int BattleRules::ultimate_damage(int enemy_level, int tier, Difficulty difficulty) {
  const double base = Balance::ENEMY_ABILITY_DAMAGE + (enemy_level - 1) * 28 + tier * 18;
  double factor = difficulty == Difficulty::EASY ? 0.85 : difficulty == Difficulty::HARD ? 1.18 : 1.0;
  if (tier == 1) factor *= 1.15;
  return round_to_int(base * factor);
}

// The share is taken from the already rounded damage, so 373 gives a HEAL hit of 317. Within a
// kind the hero changes only the style, and number fields the kind does not set stay 0.
BattleRules::Ultimate BattleRules::ultimate(std::string_view foe_hero, int enemy_level, int tier,
                                            Difficulty difficulty) {
  const int damage = ultimate_damage(enemy_level, tier, difficulty);
  Ultimate u;
  u.kind = ultimate_kind(foe_hero);
  switch (u.kind) {
    case UltimateKind::HEAL:
      u.style = foe_hero == "necromancer" ? "void" : "heal";
      u.hit = round_to_int(damage * 0.85);
      u.foe_heal = 120 + enemy_level * 22;
      u.popup = "enemy_ult_heal";
      break;
    case UltimateKind::FROST:
      u.style = foe_hero == "freya" ? "frost" : "lightning";
      u.hit = round_to_int(damage * 0.95);
      u.player_energy_loss = 20;
      u.ice = difficulty == Difficulty::EASY ? 1 : 2;
      u.popup = "enemy_ult_frost";
      break;
    case UltimateKind::CRIT:
      u.style = foe_hero == "dragon" ? "fire" : "slash";
      u.hit = round_to_int(damage * 1.2);
      u.popup = "enemy_ult_crit";
      break;
    case UltimateKind::SURGE:
      u.style = (foe_hero == "aurora" || foe_hero == "luna") ? "stars" : "fire";
      u.hit = damage;
      u.foe_energy_gain = 20;
      u.popup = "enemy_ult_surge";
      break;
  }
  return u;
}

std::optional<double> BattleRules::lifesteal_share(std::string_view passive) {
  if (passive == "lifesteal_18") return 0.18;
  if (passive == "lifesteal_22") return 0.22;
  return std::nullopt;
}

int BattleRules::chain_heal(std::string_view passive, int damage) {
  if (passive == "regen_turn") return REGEN_HEAL;
  // The floor of 5 needs some damage: 20 at 0.18 is 3.6, rounds to 4 and heals 5, while 0 damage
  // heals nothing.
  if (const auto share = lifesteal_share(passive); share && damage > 0)
    return std::max(5, round_to_int(damage * *share));
  return 0;
}

int BattleRules::start_shield(std::string_view passive) {
  if (passive == "shield_220") return 220;
  if (passive == "shield_260") return 260;
  return 0;
}

int BattleRules::dodged_hit(int hit) { return std::max(1, round_to_int(hit * DODGE_KEEP)); }
int BattleRules::thorns_reflect(int hit) { return std::max(1, round_to_int(hit * THORNS_SHARE)); }

// Step 2 with a special adds 22 + 36 + 15 = 73 of the 100 a full charge needs.
double BattleRules::fever_gain(int cascade_step, bool is_special) {
  return 22.0 + 18.0 * cascade_step + (is_special ? 15.0 : 0.0);
}

std::optional<int> BattleRules::booster_price(std::string_view kind) {
  if (kind == "hammer") return 120;
  if (kind == "rocket") return 180;
  if (kind == "bomb") return 220;
  if (kind == "storm") return 260;
  if (kind == "shuffle") return 100;
  if (kind == "extra") return 150;
  return std::nullopt;
}

// Together with is_campaign_booster this splits the six priced kinds, so a new kind needs a price
// and a place in one of the two.
bool BattleRules::is_battle_booster(std::string_view kind) {
  return kind == "hammer" || kind == "rocket" || kind == "bomb" || kind == "storm";
}

bool BattleRules::is_campaign_booster(std::string_view kind) { return kind == "shuffle" || kind == "extra"; }

// Below a base damage of 20 the second term is negative: level 1 with base 15 gives -20.
int BattleRules::ability_level_bonus(int level, int base_damage) { return (level - 1) * 15 + (base_damage - 20) * 4; }

}  // namespace vx
