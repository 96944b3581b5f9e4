// The shop: purchases with gold, gems and the free offer reach the save, every outcome toasts, and
// the free gems countdown steps on the manual clocks.
#include "tests/game/services/screen_fixture.h"

#include "game/menus/shop_screen.h"

namespace vx {
namespace {

// Buys by tapping real cards in the English shop and reads the result from the newest toast, the
// player's progress and the card's button. A product can be bought only while its tab is showing,
// so tests tap the tab first unless the product is on the opening one. Some checks skip the
// tapping: failure texts are tested by emitting the purchase signal, and reward lines by passing
// catalog rows to the screen.
struct ShopScreenTest : ScreenFixture {
  ShopScreen& open() { return enter<ShopScreen>("shop"); }
  // Gives null when the product has no card on the current tab, or when its card has no such
  // button.
  eng::Button* buy_button(std::string_view product) const {
    const eng::Control* card = named(std::string("ShopCard_") + std::string(product));
    return card ? dynamic_cast<eng::Button*>(card->find_node("CardBuyBtn")) : nullptr;
  }
  void buy(std::string_view product) {
    eng::Button* b = buy_button(product);
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(b, nullptr) << product;
    // Lays out the tree before the rectangle is read, so the tap lands where the card now stands.
    viewport->layout();
    tap(b->get_global_rect().center());
    frames(0.05);
  }
};

TEST_F(ShopScreenTest, gold_and_gem_purchases_toast_their_outcome_and_a_shortfall_changes_nothing) {
  // Exactly one purchase of each kind: the hammers take all 300 gold and the bombs all 20 gems, so
  // the second try must fall short.
  game->save().data["gold"] = 300;
  game->save().data["gems"] = 20;
  ShopScreen& s = open();
  EXPECT_EQ(s.current_category(), "hero_packs");
  // Counts are taken beforehand, so the test does not depend on how many boosters a new save
  // holds.
  const std::int64_t hammers = progress().booster_count("hammer"), bombs = progress().booster_count("bomb");
  const struct {
    const char* tab;
    const char* product;
    const char* first;
    const char* second;
  } cases[] = {{"boosters", "booster_hammer_3", "PURCHASE COMPLETE!", "NOT ENOUGH GOLD"},
               {"boosters", "booster_bomb_2", "PURCHASE COMPLETE!", "NOT ENOUGH GEMS"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.product);
    tap(std::string("ShopTab_") + c.tab);
    frames(0.05);
    buy(c.product);
    EXPECT_EQ(last_toast(), c.first);
    buy(c.product);
    EXPECT_EQ(last_toast(), c.second);
    ASSERT_NE(buy_button(c.product), nullptr);
    // A shortfall leaves the button usable, unlike an owned hero or a running countdown.
    EXPECT_FALSE(buy_button(c.product)->is_disabled());
  }
  EXPECT_EQ(progress().gold(), 0);
  EXPECT_EQ(progress().gems(), 0);
  EXPECT_EQ(progress().booster_count("hammer"), hammers + 3);
  EXPECT_EQ(progress().booster_count("bomb"), bombs + 2);
  EXPECT_EQ(named<eng::Label>("GoldLabel")->get_text(), "💰 0");
}

TEST_F(ShopScreenTest, a_hero_bought_toasts_its_name_and_its_card_then_shows_owned) {
  game->save().data["gold"] = 1500;
  open();
  buy("buy_hero_luna");
  EXPECT_EQ(last_toast(), "HERO UNLOCKED: LUNA!");
  EXPECT_TRUE(progress().is_hero_unlocked("luna"));
  // The button is looked up again after the purchase, not kept from before it.
  ASSERT_NE(buy_button("buy_hero_luna"), nullptr);
  EXPECT_EQ(buy_button("buy_hero_luna")->get_text(), "OWNED ✓");
  EXPECT_TRUE(buy_button("buy_hero_luna")->is_disabled());
}

TEST_F(ShopScreenTest, every_failure_reason_has_its_toast_even_for_a_purchase_not_started_here) {
  open();
  const struct {
    const char* reason;
    const char* text;
  } cases[] = {{"insufficient_gold", "NOT ENOUGH GOLD"},
               {"insufficient_gems", "NOT ENOUGH GEMS"},
               {"already_owned", "OWNED"},
               {"timeout", "Ad request timed out"},
               {"ad_dismissed", "Ad dismissed — reward not granted"},
               {"no_plugin", "Ads are not supported on this device"},
               {"", "Ad is currently unavailable, please try later"},
               {"something_else", "Ad is currently unavailable, please try later"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    PurchaseRecord record;
    record.reason = c.reason;
    // Emits the signal directly with a product nobody tapped. An empty reason and an unknown one
    // must both end in the general "unavailable" text.
    progress().purchase_completed.emit("chest_rare", false, record);
    EXPECT_EQ(last_toast(), c.text);
  }
  PurchaseRecord cooldown;
  cooldown.reason = "free_cooldown";
  // 125 seconds are 2 minutes and 5 seconds, hence 02:05.
  cooldown.remaining = 125;
  progress().purchase_completed.emit("gems_ad_free", false, cooldown);
  EXPECT_EQ(last_toast(), "FREE AGAIN IN 02:05");
}

TEST_F(ShopScreenTest, the_free_gems_count_down_an_hour_in_half_second_steps_and_come_back) {
  ShopScreen& s = open();
  tap("ShopTab_gems");
  frames(0.05);
  ASSERT_NE(s.ad_button(), nullptr);
  EXPECT_EQ(s.ad_button()->get_text(), "🎁 +8 💎");
  const std::int64_t gems = progress().gems();
  buy("gems_ad_free");
  EXPECT_EQ(last_toast(), "PURCHASE COMPLETE!");
  EXPECT_EQ(progress().gems(), gems + 8);
  ASSERT_NE(s.ad_button(), nullptr);
  EXPECT_TRUE(s.ad_button()->is_disabled());
  EXPECT_EQ(s.ad_button()->get_text(), "⏳ 1:00:00");
  // Two times meet here: the system clock says how much remains, while frames decide when the
  // label is refreshed. After 0.3 s of frames the old text still stands; another 0.25 s passes the
  // half-second step and shows 3600 - 1 = 3599 s as 59:59.
  system_clock.advance(1.0);
  frames(0.3);
  EXPECT_EQ(s.ad_button()->get_text(), "⏳ 1:00:00");  // not yet refreshed
  frames(0.25);
  EXPECT_EQ(s.ad_button()->get_text(), "⏳ 59:59");
  // Together with the first second this makes 3600, the full hour, so the offer returns.
  system_clock.advance(3599.0);
  frames(0.55);
  EXPECT_FALSE(s.ad_button()->is_disabled());
  EXPECT_EQ(s.ad_button()->get_text(), "🎁 +8 💎");
  // Leaving the gems tab drops the offer's references.
  tap("ShopTab_gold");
  frames(0.05);
  EXPECT_EQ(s.ad_button(), nullptr);
}

TEST_F(ShopScreenTest, reward_lines_and_icon_marks_by_kind) {
  ShopScreen& s = open();
  const struct {
    const char* product;
    const char* reward;
    // Compared exactly: the storm booster's mark ends in U+FE0F, and the same sign without it
    // would not match. Boosters share a reward line but not a mark.
    const char* mark;
  } cases[] = {{"gold_bag", "+3000 GOLD", "💰"},       {"gems_ad_free", "+8 GEMS", "💎"},
               {"chest_epic", "EPIC CHEST", "★"},      {"buy_hero_luna", "Unlock permanently", "★"},
               {"shop_fx_fire", "Add to collection", "🔥"}, {"booster_master", "Battle boosters", "🎁"},
               {"booster_rocket_3", "Battle boosters", "🚀"}, {"booster_storm_2", "Battle boosters", "☄\uFE0F"},
               {"hero_pack_elite", "Random locked hero!", "★"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.product);
    const std::optional<ProductRow> row = ShopCatalog::get_product(c.product);
    // Stops before the empty optional would be dereferenced below.
    ASSERT_TRUE(row);
    EXPECT_EQ(s.reward_text(*row), c.reward);
    EXPECT_EQ(ShopScreen::icon_mark(*row), c.mark);
  }
}

}  // namespace
}  // namespace vx
