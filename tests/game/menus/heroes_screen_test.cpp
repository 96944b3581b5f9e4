// The heroes screen's prices and rarity colours, and the upgrades and purchases its buttons ask for.
#include "game/menus/heroes_screen.h"

#include <gtest/gtest.h>

#include "game/progress/hero_database.h"
#include "tests/game/progress/economy_fixture.h"

namespace vxtest {
namespace {

using vx::HeroDatabase;
using vx::HeroesScreen;

// The sign in front shows the currency, which differs from hero to hero: gold for some, gems for
// others.
TEST(HeroesScreen, locked_cards_offer_the_catalogue_prices) {
  const struct {
    const char* id;
    const char* price;
  } cases[] = {{"luna", "💰 1500"},   {"mira", "💰 2000"},   {"flora", "💰 2600"},  {"freya", "💰 3400"},
               {"volt", "💰 4200"},   {"aurora", "💎 320"},  {"shadow", "💎 180"},  {"samurai", "💎 220"},
               {"dragon", "💎 380"},  {"necromancer", "💎 450"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(HeroesScreen::price_text(HeroDatabase::get_by_id(c.id)), c.price);
  }
  EXPECT_EQ(HeroesScreen::rarity_color("Legendary"), (eng::Color{1.0f, 0.75f, 0.2f, 1.0f}));
  // A rarity that has no colour of its own falls back to white.
  EXPECT_EQ(HeroesScreen::rarity_color("Mythic"), eng::Color::WHITE);
}

class HeroesFlowTest : public EconomyFixture {};

TEST_F(HeroesFlowTest, upgrades_cost_two_hundred_per_level_up_to_ten) {
  // The nine upgrades cost 200 * (1 + ... + 9) = 9000, so plenty of gold is left and the refusal
  // at the end comes from the level limit.
  put("gold", 100000);
  for (int level = 1; level < 10; ++level) {
    SCOPED_TRACE(level);
    const std::int64_t before = game.gold();
    ASSERT_TRUE(game.upgrade_hero_with_gold("ray"));
    // The price follows the level before the upgrade: 200 from level 1, 1800 from level 9.
    EXPECT_EQ(before - game.gold(), 200 * level);
  }
  EXPECT_EQ(game.hero_level("ray"), 10);
  EXPECT_FALSE(game.upgrade_hero_with_gold("ray"));
}

TEST_F(HeroesFlowTest, buying_aurora_needs_her_gems_and_refuses_with_the_reason) {
  // One gem short of the price of 320.
  put("gems", 319);
  EXPECT_EQ(game.buy_hero_direct("aurora").reason, "insufficient_gems");
  put("gems", 320);
  EXPECT_TRUE(game.buy_hero_direct("aurora").success);
  EXPECT_EQ(game.gems(), 0);
  // The gems are at 0 by now, yet the reason is ownership, so that check has to come before the
  // one for gems.
  EXPECT_EQ(game.buy_hero_direct("aurora").reason, "already_owned");
}

}  // namespace
}  // namespace vxtest
