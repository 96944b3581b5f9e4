// The battle screen's read-outs as texts, from the battle's values: hit points with and without a
// shield, energy, the campaign clock and stars, the boss's intent line, the booster buttons, the
// enemy's name line and the online turn clock. Plain functions over values, so each form is checked
// without a screen; the screen only writes what these give.
#pragma once

#include "game/progress/text_lookup.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vx::hud {

inline constexpr std::string_view HEART = "\xE2\x9D\xA4\xEF\xB8\x8F";    // red heart + U+FE0F
inline constexpr std::string_view SHIELD = "\xF0\x9F\x9B\xA1";             // shield
inline constexpr std::string_view BOLT = "\xE2\x9A\xA1";                   // high voltage
inline constexpr std::string_view STAR = "\xE2\xAD\x90";                   // filled star
inline constexpr std::string_view NO_STAR = "\xE2\x98\x86";                // white star
inline constexpr std::string_view COIN = "\xF0\x9F\x92\xB0";               // money bag
inline constexpr std::string_view TIMES = "\xC3\x97";                      // multiplication sign

using StarScores = std::array<std::int64_t, 3>;
inline constexpr StarScores DEFAULT_STAR_SCORES{300, 500, 750};

// "❤️ 500 / 800", or with a shield above 0 "❤️ 500/800  🛡 120".
std::string hp_text(std::int64_t hp, std::int64_t max_hp, std::int64_t shield);
// "⚡ 40 / 100".
std::string energy_text(std::int64_t energy, std::int64_t max_energy);
// Seconds taken up to the next whole second (never below 0).
std::int64_t whole_seconds_up(double seconds);
// The campaign counter: "time_left" with minutes and seconds on a timed stage, else "moves_left".
std::string campaign_counter(const TextLookup& text, bool timed, double time_left, std::int64_t moves_left);
// Stars reached by a score: 3 at the third threshold, 2 at the second, 1 at the first, else 0.
int stars_reached(std::int64_t score, const StarScores& stars);
// "SCORE: 499 / 750   ⭐☆☆".
std::string score_text(const TextLookup& text, std::int64_t score, const StarScores& stars);

struct BossLine {
  std::string text;
  bool urgent = false;  // red: enraged, or the action comes in 1 move or less
};
// The boss's intent line from its intent record; missing fields take 3 moves, "frost", calm.
BossLine boss_line(const TextLookup& text, const nlohmann::json& intent);

// A booster button's text: "🔨 ×3" with stock, "🔨 120💰" without. `icon` is the button's sign.
std::string booster_text(std::string_view icon, std::int64_t count, std::int64_t price);
// The booster buttons' signs and prices.
struct BoosterLook {
  std::string_view kind;
  std::string_view icon;  // empty for "extra": its sign is a text of the string table
  std::int64_t price;
};
inline constexpr std::array<BoosterLook, 6> BOOSTERS{{
    {"hammer", "\xF0\x9F\x94\xA8", 120},
    {"shuffle", "\xF0\x9F\x94\x80", 100},
    {"extra", "", 150},
    {"rocket", "\xF0\x9F\x9A\x80", 180},
    {"bomb", "\xF0\x9F\x92\xA3", 220},
    {"storm", "\xE2\x98\x84\xEF\xB8\x8F", 260},
}};
const BoosterLook& booster_look(std::string_view kind);

// The enemy panel's name line for each kind of battle.
struct NameLineInput {
  bool campaign = false;
  bool tournament = false;
  bool online = false;
  std::string name;
  std::int64_t level = 1;
  std::int64_t round = 1;
  std::int64_t stage = 1;
};
std::string enemy_name_line(const TextLookup& text, const NameLineInput& in);

// The online turn clock's label: "⏱ 6 · YOUR TURN" (phase 1) or the opponent's (phase 2).
std::string turn_timer_text(const TextLookup& text, double seconds_left, int phase);

}  // namespace vx::hud
