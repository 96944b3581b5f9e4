/*
 * Checks the kit's look and layout arithmetic without drawing anything. One table runs a single
 * base colour through several styles and reads back the box and text that ScreenKit builds for
 * each button state. A second test sends the same values through a real eng::Button, so the path
 * from style to kit to button is covered. The last one pins the free functions that size and place
 * cards.
 */
#include "game/menus/kit/screen_kit.h"

#include "game/menus/kit/modal_card.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using eng::ButtonState;
using eng::Color;

// Shades come out of float arithmetic, so each channel is compared with a small tolerance instead
// of exact equality.
void expect_color(Color got, Color want) {
  EXPECT_NEAR(got.r, want.r, 1e-5f);
  EXPECT_NEAR(got.g, want.g, 1e-5f);
  EXPECT_NEAR(got.b, want.b, 1e-5f);
  EXPECT_NEAR(got.a, want.a, 1e-5f);
}

TEST(ScreenKit, each_variant_draws_its_four_states_from_the_base_colour) {
  const Color base{0.2f, 0.7f, 0.4f, 1.0f};
  // Holds only what differs between styles. Hover is left out because every row expects the same
  // lightening by 0.12, while the pressed shade differs for battle (0.16 instead of 0.15).
  struct Case {
    const char* variant;
    const KitStyle& style;
    Color pressed, disabled;
    float disabled_text_alpha, border_alpha, disabled_border_alpha;
  };
  const Case cases[] = {
      {"menu", kit_styles::MENU, base.darkened(0.15f), {0.26f, 0.28f, 0.36f, 1.0f}, 0.5f, 0.16f, 0.05f},
      {"quests", kit_styles::QUESTS, base.darkened(0.15f), {0.24f, 0.26f, 0.35f, 1.0f}, 0.55f, 0.18f, 0.05f},
      {"onboarding", kit_styles::ONBOARDING, base.darkened(0.15f), base.darkened(0.25f), 1.0f, 0.2f, 0.2f},
      {"lobby", kit_styles::LOBBY, base.darkened(0.15f), base.darkened(0.28f), 1.0f, 0.0f, 0.0f},
      {"battle", kit_styles::BATTLE, base.darkened(0.16f), {0.26f, 0.28f, 0.36f, 1.0f}, 0.45f, 0.16f, 0.05f},
      {"update prompt", kit_styles::UPDATE_PROMPT, base.darkened(0.15f), base, 1.0f, 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variant);
    const ScreenKit kit(c.style);
    expect_color(kit.button_box(base, ButtonState::NORMAL).bg_color, base);
    expect_color(kit.button_box(base, ButtonState::HOVER).bg_color, base.lightened(0.12f));
    expect_color(kit.button_box(base, ButtonState::PRESSED).bg_color, c.pressed);
    expect_color(kit.button_box(base, ButtonState::DISABLED).bg_color, c.disabled);
    EXPECT_FLOAT_EQ(kit.button_text_color(ButtonState::DISABLED).a, c.disabled_text_alpha);
    EXPECT_FLOAT_EQ(kit.button_text_color(ButtonState::NORMAL).a, 1.0f);
    EXPECT_FLOAT_EQ(kit.button_box(base, ButtonState::NORMAL).border_color.a, c.border_alpha);
    // Width follows alpha: a style with border alpha 0, such as lobby, must also report width 0,
    // so an invisible border takes up no room.
    EXPECT_FLOAT_EQ(kit.button_box(base, ButtonState::NORMAL).border_width, c.border_alpha > 0 ? 2.0f : 0.0f);
    EXPECT_FLOAT_EQ(kit.button_box(base, ButtonState::DISABLED).border_color.a, c.disabled_border_alpha);
    // All four states share the radius.
    EXPECT_FLOAT_EQ(kit.button_box(base, ButtonState::DISABLED).corner_radius, c.style.button_radius);
  }
}

TEST(ScreenKit, a_styled_button_shows_the_disabled_box_and_text_of_its_variant) {
  const ScreenKit kit(kit_styles::MENU);
  eng::Button button("CLAIM");
  kit.style_button(button, {0.24f, 0.72f, 0.42f, 1.0f}, 25.0f);
  button.set_disabled(true);
  EXPECT_EQ(button.get_draw_state(), ButtonState::DISABLED);
  expect_color(button.get_style(ButtonState::DISABLED).bg_color, {0.26f, 0.28f, 0.36f, 1.0f});
  EXPECT_FLOAT_EQ(button.get_text_color(ButtonState::DISABLED).a, 0.5f);
  EXPECT_FLOAT_EQ(button.get_text_style().size, 25.0f);

  // Styling a button again must replace what the first call set. The size falls back to 20 instead
  // of keeping the earlier 25.
  kit.style_button(button, {0.9f, 0.5f, 0.1f, 1.0f});  // recoloured, default text size
  expect_color(button.get_style(ButtonState::NORMAL).bg_color, {0.9f, 0.5f, 0.1f, 1.0f});
  EXPECT_FLOAT_EQ(button.get_text_style().size, 20.0f);
}

TEST(ScreenKit, cards_take_the_smaller_width_and_sit_in_the_middle) {
  EXPECT_FLOAT_EQ(card_width({720, 1280}, 32, 620), 620.0f);
  // The margin is taken off once, not per side: 600 - 32 = 568, which is below the limit of 620.
  // On the 720 wide screen 688 would be left, so the limit wins.
  EXPECT_FLOAT_EQ(card_width({600, 1280}, 32, 620), 568.0f);
  // Half of the space left on each axis: (720 - 620) / 2 = 50 and (1280 - 740) / 2 = 270.
  EXPECT_EQ(centred({720, 1280}, {620, 740}), (eng::Vec2{50, 270}));
  EXPECT_EQ(centred({1080, 2400}, {440, 270}), (eng::Vec2{320, 1065}));
}

}  // namespace
}  // namespace vx
