// Chest types: rows, fallbacks, and the roll's bounds and order of draws on a scripted generator.
#include "game/progress/chest_types.h"

#include <gtest/gtest.h>

#include <deque>

#include <nlohmann/json.hpp>

#include "engine/core/random.h"

namespace vx {
namespace {

// Hands out the draws a test lists, in order, and counts what was taken.
class ScriptedDraw final : public RandomDraw {
 public:
  explicit ScriptedDraw(std::deque<std::uint32_t> draws) : _draws(std::move(draws)) {}

  std::uint32_t next() override {
    ++taken;
    if (_draws.empty()) return 0;
    const std::uint32_t draw = _draws.front();
    _draws.pop_front();
    return draw;
  }

  int taken = 0;

 private:
  std::deque<std::uint32_t> _draws;
};

TEST(ChestTypes, rolls_reach_both_ends_of_every_range) {
  struct Case {
    std::string type;
    int gold_lo, gold_hi, gems_lo, gems_hi, xp;
    double hero_chance;
  };
  const std::vector<Case> cases = {
      {"common", 45, 90, 0, 2, 6, 0.0},
      {"rare", 110, 200, 2, 5, 12, 0.0},
      {"epic", 240, 420, 6, 12, 22, 0.0},
      {"legendary", 500, 900, 15, 30, 45, 0.12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::uint32_t gold_width = static_cast<std::uint32_t>(c.gold_hi - c.gold_lo + 1);
    const std::uint32_t gems_width = static_cast<std::uint32_t>(c.gems_hi - c.gems_lo + 1);
    // A zero draw gives the low ends; the last draw below each width gives the high ends; a draw of the
    // top 32-bit value still lands inside the range.
    ScriptedDraw low({0, 0});
    ScriptedDraw high({gold_width - 1, gems_width - 1});
    ScriptedDraw wrap({gold_width, 0xFFFFFFFFu});
    const ChestRoll lo = ChestTypes::roll_reward(c.type, low);
    const ChestRoll hi = ChestTypes::roll_reward(c.type, high);
    const ChestRoll wrapped = ChestTypes::roll_reward(c.type, wrap);
    EXPECT_EQ(lo.gold, c.gold_lo);
    EXPECT_EQ(lo.gems, c.gems_lo);
    EXPECT_EQ(hi.gold, c.gold_hi);
    EXPECT_EQ(hi.gems, c.gems_hi);
    EXPECT_EQ(wrapped.gold, c.gold_lo);
    EXPECT_EQ(wrapped.gems, c.gems_lo + static_cast<int>(0xFFFFFFFFu % gems_width));
    EXPECT_EQ(lo.xp, c.xp);
    EXPECT_EQ(lo.hero_chance, c.hero_chance);
    EXPECT_EQ(lo.type, c.type);
    EXPECT_EQ(low.taken, 2);
  }
}

TEST(ChestTypes, gold_is_drawn_before_gems) {
  ScriptedDraw draws({7, 1});
  const ChestRoll roll = ChestTypes::roll_reward("rare", draws);
  EXPECT_EQ(roll.gold, 117);
  EXPECT_EQ(roll.gems, 3);
}

// The game's generator stands behind a roll unchanged: seeded with 42 it draws 0xa15c02b7 and then
// 0x7b47f409 on every platform, so a common chest gives 45 + 0xa15c02b7 % 46 gold and 0x7b47f409 % 3 gems.
TEST(ChestTypes, rolls_on_the_game_generator_are_the_same_everywhere) {
  eng::Pcg32 generator(42);
  RandomDrawOf<eng::Pcg32> draws(generator);
  const ChestRoll roll = ChestTypes::roll_reward(ChestTypes::COMMON, draws);
  EXPECT_EQ(roll.gold, 50);
  EXPECT_EQ(roll.gems, 0);
  EXPECT_EQ(generator.next(), 0xba1d3330u);  // the roll took exactly its two draws from the game's generator
}

TEST(ChestTypes, unknown_types_are_common_chests) {
  for (const char* id : {"", "golden", "Legendary", "chest_rare"}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(ChestTypes::is_chest_type(id));
    EXPECT_EQ(ChestTypes::info(id), ChestTypes::info(ChestTypes::COMMON));
    EXPECT_EQ(ChestTypes::color_for(id), (CatalogColor{0.7, 0.75, 0.82}));
    EXPECT_EQ(ChestTypes::glow_for(id), (CatalogColor{1.0, 1.0, 1.0}));
    ScriptedDraw high({45, 2});
    const ChestRoll roll = ChestTypes::roll_reward(id, high);
    EXPECT_EQ(roll.type, "common");
    EXPECT_EQ(roll.gold, 90);
    EXPECT_EQ(roll.gems, 2);
    EXPECT_EQ(roll.xp, 6);
  }
}

TEST(ChestTypes, only_the_legendary_chest_can_hold_a_hero) {
  for (const ChestTypeRow& row : ChestTypes::DATA) {
    SCOPED_TRACE(std::string(row.type));
    EXPECT_EQ(row.hero_chance > 0.0, row.type == ChestTypes::LEGENDARY);
    EXPECT_EQ(row.i18n_key, "chest_" + std::string(row.type));
    EXPECT_TRUE(ChestTypes::is_chest_type(row.type));
  }
  EXPECT_EQ(ChestTypes::color_for("epic"), (CatalogColor{0.8, 0.45, 1.0}));
  EXPECT_EQ(ChestTypes::glow_for("legendary"), (CatalogColor{1.0, 0.92, 0.45}));
}

TEST(ChestTypes, json_forms_carry_exactly_their_keys) {
  const nlohmann::json row = ChestTypes::info("rare").to_json();
  EXPECT_EQ(row.size(), 9u);
  EXPECT_EQ(row["gold_min"], 110);
  EXPECT_EQ(row["glow"], nlohmann::json::parse("[0.55, 0.85, 1.0]"));
  EXPECT_FALSE(row.contains("type"));

  ScriptedDraw draws({0, 0});
  ChestRoll roll = ChestTypes::roll_reward("legendary", draws);
  nlohmann::json json = roll.to_json();
  EXPECT_EQ(json, nlohmann::json::parse(R"({"type": "legendary", "gold": 500, "gems": 15, "xp": 45,
                                            "hero_chance": 0.12})"));
  roll.unlocked_hero_name = "Dragon";
  EXPECT_EQ(roll.to_json()["unlocked_hero_name"], "Dragon");
}

TEST(RandomDraw, ranges_cover_both_bounds_and_survive_degenerate_widths) {
  ScriptedDraw draws({5, 9, 123, 0xFFFFFFFFu});
  EXPECT_EQ(draws.range(10, 14), 10);  // 5 % 5
  EXPECT_EQ(draws.range(0, 9), 9);
  EXPECT_EQ(draws.range(4, 4), 4);  // one value: still one draw, whatever it is
  EXPECT_EQ(draws.range(std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()),
            std::numeric_limits<std::int64_t>::min() + 0xFFFFFFFFll);
  EXPECT_EQ(draws.range(8, 3), 8);  // an empty range answers its low end without drawing
  EXPECT_EQ(draws.taken, 4);
}

}  // namespace
}  // namespace vx
