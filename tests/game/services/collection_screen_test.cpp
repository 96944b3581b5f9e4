// The collection: the marks of a fresh save, purchases and equipping, each reaching the save.
#include "tests/game/services/screen_fixture.h"

#include "game/battle/view/hero_display.h"
#include "game/menus/collection_screen.h"
#include "game/menus/hero_portrait.h"

namespace vx {
namespace {

// The helpers work through real taps on controls named after the tab or item, and run a short
// stretch of frames afterwards so the screen has reacted before a test reads it.
struct CollectionScreenTest : ScreenFixture {
  CollectionScreen& open() { return enter<CollectionScreen>("collection"); }
  void show(std::string_view tab) {
    tap(std::string("CollectionTab_") + std::string(tab));
    frames(0.05);
  }
  void press(std::string_view item) {
    tap(std::string("CardButton_") + std::string(item));
    frames(0.05);
  }
  std::string card_button(std::string_view item) const { return button_text(std::string("CardButton_") + std::string(item)); }
};

TEST_F(CollectionScreenTest, a_fresh_save_shows_ray_selected_and_the_free_items_worn_or_owned) {
  CollectionScreen& s = open();
  // The screen opens on the skins tab, which is why the next test can press a skin without
  // choosing a tab first.
  EXPECT_EQ(s.current_tab(), "skins");
  // A button is disabled when nothing is left to do with the item: selected, equipped or owned.
  // Emotes have no worn state here, so both free ones read OWNED.
  const struct {
    const char* tab;
    const char* item;
    const char* text;
    bool disabled;
  } cases[] = {{"heroes", "ray", "SELECTED", true},           {"heroes", "luna", "UNLOCK (💰 1500)", false},
               {"skins", "skin_ray_default", "EQUIPPED ✓", true}, {"skins", "skin_ray_blue", "BUY (💰 450)", false},
               {"emotes", "emote_gg", "OWNED ✓", true},         {"emotes", "emote_fire", "OWNED ✓", true},
               {"avatars", "avatar_flame", "EQUIPPED ✓", true},  {"effects", "fx_classic", "EQUIPPED ✓", true},
               {"effects", "fx_frost", "BUY (💎 30)", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    show(c.tab);
    EXPECT_EQ(card_button(c.item), c.text);
    const auto* b = named<eng::Button>(std::string("CardButton_") + c.item);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->is_disabled(), c.disabled);
  }
}

TEST_F(CollectionScreenTest, a_skin_of_a_locked_hero_bought_is_worn_without_selecting_the_hero) {
  // This is exactly the skin's price, since the gold ends at 0 below. A purchase that spends the
  // last coin must still go through.
  game->save().data["gold"] = 500;
  open();
  press("skin_luna_crimson");
  EXPECT_EQ(last_toast(), "PURCHASE COMPLETE!");
  EXPECT_TRUE(progress().is_cosmetic_owned("skin_luna_crimson"));
  // Skins are worn per hero, so Luna can have one equipped while she is locked and Ray stays the
  // current hero.
  EXPECT_EQ(progress().equipped_skin_for("luna"), "skin_luna_crimson");
  EXPECT_EQ(progress().current_hero_id(), "ray");
  EXPECT_EQ(card_button("skin_luna_crimson"), "EQUIPPED ✓");
  EXPECT_EQ(progress().gold(), 0);
  EXPECT_EQ(named<eng::Label>("GoldLabel")->get_text(), "💰 0");
  // On the heroes tab the locked hero now wears the skin's colour, still tinted as locked.
  show("heroes");
  const eng::Control* luna = named("CollectionCard_luna");
  ASSERT_NE(luna, nullptr);
  const auto* portrait = dynamic_cast<const HeroPortrait*>(luna->find_node("HeroPortrait"));
  // The cast gives null for a missing node as well as for one of another type, so this check
  // covers both before the portrait is used.
  ASSERT_NE(portrait, nullptr);
  ASSERT_NE(portrait->figure(), nullptr);
  const eng::Color worn = portrait->figure()->theme_color();
  EXPECT_NEAR(worn.r, 0.95f, 1e-4f);
  EXPECT_NEAR(worn.g, 0.25f, 1e-4f);
  EXPECT_NEAR(worn.b, 0.45f, 1e-4f);
  // A red factor below 1 darkens the portrait, which is the locked tint. It is separate from the
  // skin's colour, read from the figure above.
  EXPECT_LT(portrait->get_modulate().r, 1.0f);
  show("skins");
  // A second skin with no money left: nothing but the toast.
  press("skin_ray_blue");
  // The blue skin costs 450 and the first purchase left 0.
  EXPECT_EQ(last_toast(), "NOT ENOUGH GOLD");
  EXPECT_FALSE(progress().is_cosmetic_owned("skin_ray_blue"));
  EXPECT_NE(progress().equipped_skin_for("ray"), "skin_ray_blue");
}

TEST_F(CollectionScreenTest, equipping_moves_the_mark_and_buying_a_hero_selects_it) {
  // 350 for the crown avatar leaves 1500, exactly Luna's price. The switch back to the flame
  // avatar must therefore cost nothing, or the hero could not be bought.
  game->save().data["gold"] = 1850;
  open();
  show("avatars");
  press("avatar_crown");  // 350 gold, bought and worn
  EXPECT_EQ(progress().equipped_avatar_id(), "avatar_crown");
  EXPECT_EQ(card_button("avatar_flame"), "EQUIP");
  press("avatar_flame");
  EXPECT_EQ(last_toast(), "EQUIPPED!");
  EXPECT_EQ(progress().equipped_avatar_id(), "avatar_flame");
  EXPECT_EQ(card_button("avatar_crown"), "EQUIP");

  show("emotes");
  game->save().data["gems"] = 40;
  // The gems were written straight into the save while the tab was open, so the tab is chosen
  // again before the purchase.
  show("emotes");
  press("emote_crown");
  // Buying an emote ends at OWNED, unlike the avatar, which is worn as soon as it is bought.
  EXPECT_EQ(card_button("emote_crown"), "OWNED ✓");

  show("heroes");
  press("luna");
  EXPECT_EQ(last_toast(), "HERO UNLOCKED: LUNA!");
  EXPECT_EQ(progress().current_hero_id(), "luna");
  EXPECT_EQ(card_button("luna"), "SELECTED");
  // The selection moved from Ray to Luna with the purchase, so Ray's button is live again and can
  // take it back.
  EXPECT_EQ(card_button("ray"), "SELECT");
  press("ray");
  EXPECT_EQ(progress().current_hero_id(), "ray");
}

}  // namespace
}  // namespace vx
