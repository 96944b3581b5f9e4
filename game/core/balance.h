// The tuning table: the board's size, the damage and energy of matches and specials, cascade bonuses,
// arena rewards, hero growth, the computer player's mistakes and the board's animation times.
// Everything is a compile-time constant, so board code reads it without a service instance.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vx {

class I18n;

// Stored and passed as its whole number (the save's "arena_difficulty").
enum class Difficulty : int { EASY = 0, NORMAL = 1, HARD = 2 };

class Balance {
 public:
  static constexpr int BOARD_WIDTH = 8;
  static constexpr int BOARD_HEIGHT = 8;
  static constexpr int PLAYER_MAX_HP = 1000;
  static constexpr int ENEMY_MAX_HP = 1000;

  static constexpr int MATCH3_DAMAGE = 20;
  static constexpr int MATCH4_DAMAGE = 35;
  static constexpr int MATCH5_DAMAGE = 50;
  static constexpr int EXTRA_DAMAGE_PER_PIECE = 6;
  static constexpr int ROCKET_DAMAGE = 60;
  static constexpr int BOMB_DAMAGE = 70;
  static constexpr int RAINBOW_DAMAGE = 55;
  static constexpr int LIGHTNING_DAMAGE = 75;
  static constexpr double COMBO_DAMAGE_STEP = 0.25;
  static constexpr int CRITICAL_DAMAGE_THRESHOLD = 60;

  static constexpr int MAX_ENERGY = 100;
  static constexpr int MATCH3_ENERGY = 10;
  static constexpr int MATCH4_ENERGY = 15;
  static constexpr int MATCH5_ENERGY = 20;
  static constexpr int SPECIAL_ENERGY = 25;
  static constexpr int COMBO_ENERGY_BONUS = 5;

  static constexpr int ABILITY_BASE_DAMAGE = 120;
  static constexpr int ABILITY_COLUMNS_HIT = 3;
  static constexpr int ENEMY_ABILITY_DAMAGE = 145;

  static constexpr int WIN_TROPHIES = 25;
  static constexpr int LOSE_TROPHIES = -15;
  static constexpr int WIN_GOLD = 160;
  static constexpr int LOSE_GOLD = 35;
  static constexpr int WIN_XP = 10;
  static constexpr int LOSE_XP = 4;
  static constexpr int REWARDED_AD_BONUS_GOLD = 60;
  static constexpr double HERO_DAMAGE_PER_LEVEL = 0.05;

  // Seconds.
  static constexpr double AI_MOVE_DELAY = 0.75;
  static constexpr double SWAP_TIME = 0.14;
  static constexpr double FALL_TIME = 0.15;
  static constexpr double DESTROY_TIME = 0.15;
  static constexpr double SPAWN_TIME = 0.14;

  // Base chance that the computer player takes a weaker move, by difficulty.
  static constexpr std::array<std::pair<Difficulty, double>, 3> AI_MISTAKE_CHANCE = {{
      {Difficulty::EASY, 0.45},
      {Difficulty::NORMAL, 0.2},
      {Difficulty::HARD, 0.05},
  }};
  // What the computer player takes for a difficulty that the table lacks.
  static constexpr double AI_MISTAKE_CHANCE_FALLBACK = 0.2;

  // Damage of one match group: 3 -> 20, 4 -> 35, else 50, plus 6 for each piece beyond 5.
  [[nodiscard]] static constexpr int damage_for_match(int count) {
    if (count == 3) return MATCH3_DAMAGE;
    if (count == 4) return MATCH4_DAMAGE;
    // A group never exceeds the board's 64 cells; the cap only keeps absurd counts from overflowing.
    constexpr int MAX_COUNTED = BOARD_WIDTH * BOARD_HEIGHT * 1000;
    const int extra = count > 5 ? (count > MAX_COUNTED ? MAX_COUNTED : count) - 5 : 0;
    return MATCH5_DAMAGE + extra * EXTRA_DAMAGE_PER_PIECE;
  }
  // Energy of one match group: 3 -> 10, 4 -> 15, else 20.
  [[nodiscard]] static constexpr int energy_for_match(int count) {
    if (count == 3) return MATCH3_ENERGY;
    if (count == 4) return MATCH4_ENERGY;
    return MATCH5_ENERGY;
  }
  // The table's chance for a difficulty value, or nothing for a value outside 0 to 2.
  [[nodiscard]] static constexpr std::optional<double> ai_mistake_chance(int difficulty) {
    for (const auto& [d, chance] : AI_MISTAKE_CHANCE)
      if (static_cast<int>(d) == difficulty) return chance;
    return std::nullopt;
  }

  // The text key of a match group's popup word: step is the cascade step (0 for the move's first
  // match, negative counts as very deep); the match count matters only at step 0.
  [[nodiscard]] static constexpr std::string_view combo_label_key(int step, int match_count = 3) {
    switch (step) {
      case 0:
        return match_count >= 5 ? "amazing" : match_count == 4 ? "great" : "nice";
      case 1:
        return "combo_1";
      case 2:
        return "combo_x2";
      case 3:
        return "combo_x3";
      case 4:
        return "amazing";
      default:
        return "unstoppable";
    }
  }
  // The popup word in the player's language.
  [[nodiscard]] static std::string get_combo_label(const I18n& i18n, int step, int match_count = 3);
};

}  // namespace vx
