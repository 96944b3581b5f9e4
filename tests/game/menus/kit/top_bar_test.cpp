// The top bar's title: centred between the back button and a control at the bar's right end, set
// smaller when it does not fit there, and never reaching under that control.
#include "game/menus/kit/top_bar.h"

#include <gtest/gtest.h>

#include <string>

namespace vx {
namespace {

// Without fonts a label measures 11 px per code point at size 20, so the sizes below are exact.
float text_width(std::size_t code_points, float size) {
  return eng::Label::FALLBACK_CHAR_WIDTH * size / 20.0f * static_cast<float>(code_points);
}

TEST(TopBar, a_title_fitted_left_of_a_right_hand_control_shrinks_only_as_far_as_it_must) {
  constexpr float RIGHT = 438.0f;  // where the campaign's star chest starts on a 720 wide screen
  const struct {
    const char* name;
    std::size_t length;
    float size;
  } cases[] = {
      {"short title keeps its size", 10, TopBar::TITLE_TEXT},
      {"longer title is set smaller", 20, 23.0f},
      {"very long title stops at the smallest size", 60, TopBar::MIN_TITLE_TEXT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScreenKit kit(kit_styles::CAMPAIGN);
    eng::Control root;
    TopBar bar(kit, root, {720.0f, 1280.0f}, std::string(c.length, 'W'), "BACK");
    bar.fit_title(RIGHT);
    const eng::Rect2 room = bar.title_room();
    EXPECT_FLOAT_EQ(room.position.x, TopBar::BACK_SIZE.x + 2 * TopBar::MARGIN);
    EXPECT_FLOAT_EQ(room.position.x + room.size.x, RIGHT - TopBar::MARGIN);
    EXPECT_FLOAT_EQ(bar.title().get_style().size, c.size);
    if (c.size > TopBar::MIN_TITLE_TEXT) {
      EXPECT_LE(text_width(c.length, c.size), room.size.x);
      if (c.size < TopBar::TITLE_TEXT) {
        EXPECT_GT(text_width(c.length, c.size + 1.0f), room.size.x);
      }
    }
    // The room clips, so even the longest title stays left of the control.
    const eng::Control* box = static_cast<const eng::Control*>(bar.title().get_parent());
    EXPECT_TRUE(box->is_clipping_contents());
  }
}

}  // namespace
}  // namespace vx
