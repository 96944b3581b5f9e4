// The screens whose cards sit in a scrolling list: a press that became a drag and ends back over a
// card's button buys, equips or opens nothing, while a plain tap on the same button acts.
#include "tests/game/services/screen_fixture.h"

#include "game/menus/rewards_screen.h"

#include <functional>

namespace vx {
namespace {

struct ListDragTest : ScreenFixture {
  // "Card/Button": the button inside the card.
  eng::Control* control(std::string_view path) const {
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos) return named(path);
    const eng::Control* outer = named(path.substr(0, slash));
    return outer ? dynamic_cast<eng::Control*>(outer->find_node(path.substr(slash + 1))) : nullptr;
  }
  eng::Vec2 centre_of(std::string_view path) {
    viewport->layout();
    const eng::Control* c = control(path);
    EXPECT_NE(c, nullptr) << path;
    return c ? c->get_global_rect().center() : eng::Vec2{};
  }
  // Down on the control, 40 px along the list and back, up where it went down.
  void drag_over(std::string_view path) {
    const eng::Vec2 at = centre_of(path);
    press_at(at);
    viewport->push_input(eng::PointerEvent{eng::PointerPhase::MOTION, at + eng::Vec2{0.0f, 40.0f}, true});
    viewport->push_input(eng::PointerEvent{eng::PointerPhase::MOTION, at, true});
    release_at(at);
    frames(0.05);
  }
};

TEST_F(ListDragTest, a_drag_ending_on_a_cards_button_does_nothing_and_a_tap_acts) {
  game->save().data["gold"] = 1000;
  progress().add_chest("rare");
  enter<Scene>("menu");
  const struct {
    const char* scene;
    const char* tab;  // pressed first, or ""
    const char* button;
    std::function<bool(ListDragTest&)> acted;
  } cases[] = {
      {"shop", "ShopTab_boosters", "ShopCard_booster_hammer_3/CardBuyBtn",
       [](ListDragTest& t) { return t.progress().gold() < 1000; }},
      {"collection", "", "CardButton_skin_ray_blue", [](ListDragTest& t) { return t.progress().is_cosmetic_owned("skin_ray_blue"); }},
      {"rewards", "", "OpenButton_0",
       [](ListDragTest& t) { return static_cast<RewardsScreen*>(t.game->scenes().current_scene())->is_opening(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scene);
    game->scenes().goto_scene(c.scene);
    settle();
    if (*c.tab) {
      tap(c.tab);
      frames(0.05);
    }
    drag_over(c.button);
    EXPECT_FALSE(c.acted(*this));
    frames(0.3);
    tap(centre_of(c.button));
    frames(0.05);
    EXPECT_TRUE(c.acted(*this));
  }
}

}  // namespace
}  // namespace vx
