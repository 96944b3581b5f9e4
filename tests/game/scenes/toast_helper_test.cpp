// Toasts: their display time, size and place on the screen, their lifetime, and how they look.
#include "game/scenes/toast_helper.h"

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/text/font_chain.h"
#include "engine/ui/label.h"
#include "engine/ui/viewport.h"
#include "tests/support/test_fonts.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vx {
namespace {

// Shows toasts on a full-size screen control in a 720 x 1280 viewport and checks their time, size,
// place and look. The first tests call the helper's calculations directly; the later ones measure
// the panel that show() returns, which already has its size and place before a frame has run.
// Except in the test that loads fonts, text is measured by fixed character and line sizes, so the
// expected numbers can be worked out by hand. Time moves only through run(), which the lifetime
// test uses to step through pop-in, display and fade.
struct ToastHelperTest : ::testing::Test {
  eng::ManualClock clock;
  eng::SceneTree tree{clock, eng::ClockDrive::BY_TREE};
  eng::Viewport* viewport = tree.get_root().create_child<eng::Viewport>(eng::Vec2{720.0f, 1280.0f});
  eng::Control* screen = make_screen();

  eng::Control* make_screen() {
    auto* s = viewport->create_child<eng::Control>("Screen");
    s->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
    return s;
  }
  void run(double seconds) {
    const double until = clock.now() + seconds - 1e-9;
    while (clock.now() < until) tree.frame(0.01);
  }
  static std::string repeat(std::string_view piece, int n) {
    std::string s;
    // Appends whole pieces, so a letter that takes several bytes is never cut.
    for (int i = 0; i < n; ++i) s += piece;
    return s;
  }
};

TEST_F(ToastHelperTest, without_a_parent_nothing_is_shown) {
  EXPECT_EQ(ToastHelper::show(nullptr, "Hello"), nullptr);
}

TEST_F(ToastHelperTest, the_display_time_grows_with_the_characters_between_2_2_and_5_5_s) {
  struct Case {
    const char* name;
    std::string text;
    double seconds;
  };
  // The figures fit 1.8 s plus 0.05 s a character, held between 2.2 and 5.5. Two characters give
  // 1.9, raised to 2.2; ten give 2.3; 73 give 5.45; 74 reach 5.5 exactly; 100 would give 6.8 and
  // are cut. The Cyrillic word has ten letters in twenty bytes, so counting bytes would give 2.8.
  const std::vector<Case> cases = {
      {"empty", "", 2.2},
      {"short", "OK", 2.2},
      {"ten characters", "0123456789", 2.3},
      {"ten Cyrillic letters count as ten", "ПриветМиру", 2.3},
      {"73 characters", repeat("a", 73), 5.45},
      {"the cap at 74", repeat("a", 74), 5.5},
      {"100 characters", repeat("a", 100), 5.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(ToastHelper::display_seconds(c.text), c.seconds, 1e-9);
  }
}

TEST_F(ToastHelperTest, widths_follow_the_screen) {
  struct Case {
    eng::Vec2 viewport;
    float least;
    float greatest;
  };
  // The greatest width is the screen's less 48 px, but at most 620: 500 gives 452, and 720 would
  // give 672 and is cut. The least is 280 unless the greatest is smaller, so at 300 both are 252
  // and the range never turns upside down.
  const std::vector<Case> cases = {
      {{720, 1280}, 280, 620},
      {{500, 900}, 280, 452},
      {{300, 600}, 252, 252},
      {{50, 50}, 280, 620},  // not laid out yet: measured as 720 x 1280
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.viewport.x << " x " << c.viewport.y);
    viewport->set_size(c.viewport);
    const ToastWidths w = ToastHelper::widths(ToastHelper::screen_size(screen));
    EXPECT_FLOAT_EQ(w.least, c.least);
    EXPECT_FLOAT_EQ(w.greatest, c.greatest);
  }
}

// Without fonts a character is 11 px wide and a line 24 px high (size 20).
TEST_F(ToastHelperTest, a_toast_is_as_wide_as_its_text_and_sits_80_px_below_the_middle) {
  struct Case {
    const char* name;
    std::string text;
    float width;
    float height;
  };
  const std::vector<Case> cases = {
      {"short: the least width", "Saved", 280, 52},
      {"Cyrillic measured by letters, not bytes", repeat("Ж", 30), 378, 52},
      {"the widest line decides", "short\n" + repeat("w", 30) + "\nmid", 378, 100},
      {"too wide: wraps and grows", repeat("x", 60), 620, 76},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::PanelContainer* toast = ToastHelper::show(screen, c.text);
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->get_parent(), screen);
    EXPECT_FLOAT_EQ(toast->get_size().x, c.width);
    EXPECT_FLOAT_EQ(toast->get_size().y, c.height);
    EXPECT_FLOAT_EQ(toast->get_position().x, (720.0f - c.width) / 2.0f);
    // For a toast 52 px high this is 640 - 26 + 80 = 694. The earlier toasts are still on the
    // screen here and do not push the new one aside.
    EXPECT_FLOAT_EQ(toast->get_position().y, 640.0f - c.height / 2.0f + 80.0f);
    EXPECT_FLOAT_EQ(toast->get_pivot_offset().x, c.width / 2.0f);
  }
}

TEST_F(ToastHelperTest, on_a_taller_screen_the_toast_still_sits_80_px_below_its_middle) {
  viewport->set_size({720.0f, 1600.0f});
  eng::PanelContainer* toast = ToastHelper::show(screen, "Saved");
  ASSERT_NE(toast, nullptr);
  EXPECT_FLOAT_EQ(toast->get_position().x, (720.0f - 280.0f) / 2.0f);
  // The middle is taken from the real height: 800 - 26 + 80 = 854, where a fixed 1280 would give
  // 694.
  EXPECT_FLOAT_EQ(toast->get_position().y, 800.0f - 52.0f / 2.0f + 80.0f);
}

TEST_F(ToastHelperTest, a_tall_toast_keeps_60_px_from_the_top_and_bottom_edges) {
  struct Case {
    const char* name;
    int lines;
    float top;
  };
  // 24 px a line plus 28 px of margins.
  const std::vector<Case> cases = {
      {"centred 80 px low it would pass the bottom edge", 41, 1280.0f - (41 * 24 + 28) - 60.0f},
      {"taller than the screen: the top edge wins", 60, 60.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = "line";
    for (int i = 1; i < c.lines; ++i) text += "\nline";
    eng::PanelContainer* toast = ToastHelper::show(screen, text);
    ASSERT_NE(toast, nullptr);
    EXPECT_FLOAT_EQ(toast->get_position().y, c.top);
  }
}

TEST_F(ToastHelperTest, with_fonts_a_long_text_wraps_at_the_greatest_width_and_grows) {
  eng::FontChain fonts(vx_test::fonts_dir());
  viewport->set_fonts(&fonts);
  eng::PanelContainer* one_line = ToastHelper::show(screen, "Готово");
  eng::PanelContainer* wrapped = ToastHelper::show(
      screen, "Этот текст слишком длинный, чтобы уместиться в одну строку уведомления на экране телефона");
  ASSERT_NE(one_line, nullptr);
  ASSERT_NE(wrapped, nullptr);
  EXPECT_FLOAT_EQ(one_line->get_size().x, 280.0f);
  EXPECT_FLOAT_EQ(wrapped->get_size().x, 620.0f);
  const float line = fonts.line_height({20.0f});
  EXPECT_GE(one_line->get_size().y, 48.0f);
  // One more line must have been added. Asking for 0.9 of a line height allows for rounding, yet
  // still fails if the text stayed on one line.
  EXPECT_GT(wrapped->get_size().y, one_line->get_size().y + line * 0.9f);
  // The viewport belongs to the fixture and outlives `fonts`, so its pointer must be taken back
  // before this test ends.
  viewport->set_fonts(nullptr);
  fonts.clear_textures();
}

TEST_F(ToastHelperTest, a_toast_pops_in_stays_fades_and_removes_itself) {
  const std::string text = "0123456789";  // 2.3 s on screen
  // The toast deletes itself, so the test holds it through a reference that empties at that
  // moment; a plain pointer would be left dangling.
  const eng::ObjectRef<eng::PanelContainer> toast(ToastHelper::show(screen, text));
  ASSERT_TRUE(toast);
  EXPECT_FLOAT_EQ(toast->get_scale().x, 0.0f);

  // The pop-in is over by 0.19 s, with the toast at full size and not yet fading.
  run(0.19);
  EXPECT_FLOAT_EQ(toast->get_scale().x, 1.0f);
  EXPECT_FLOAT_EQ(toast->get_opacity(), 1.0f);
  run(2.3);  // 2.49 s: the fade has begun
  ASSERT_TRUE(toast);
  EXPECT_LT(toast->get_opacity(), 1.0f);
  run(0.35);  // 2.84 s, before the end of the fade
  ASSERT_TRUE(toast);
  run(0.06);  // 2.9 s: 0.58 s more than its display time, and a frame
  EXPECT_FALSE(toast);
  EXPECT_EQ(screen->get_child_count(), 0);
}

TEST_F(ToastHelperTest, a_toast_takes_no_taps_draws_above_the_screen_and_wears_its_colour) {
  const eng::Color gold{1.0f, 0.8f, 0.2f, 1.0f};
  auto* under = screen->create_child<eng::Control>("Under");
  // This control covers the screen beneath the toast, so finding it at the toast's centre proves
  // that taps pass through both the panel and its label.
  under->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  eng::PanelContainer* toast = ToastHelper::show(screen, "Gold!", gold);
  ASSERT_NE(toast, nullptr);
  // Lets the pop-in finish, so the toast is at full scale when the point is looked up.
  run(0.2);
  viewport->layout();
  EXPECT_EQ(viewport->find_control_at(toast->get_global_rect().center()), under);
  EXPECT_EQ(toast->get_z_index(), 100);
  // The border takes the red of the message colour but has its own alpha: 0.55, although gold is
  // fully opaque.
  EXPECT_FLOAT_EQ(toast->get_style().border_color.a, 0.55f);
  EXPECT_FLOAT_EQ(toast->get_style().border_color.r, gold.r);
  // The cast below relies on the label being the panel's only child.
  ASSERT_EQ(toast->get_child_count(), 1);
  const auto* label = static_cast<const eng::Label*>(toast->get_child(0));
  EXPECT_FLOAT_EQ(label->get_style().size, 20.0f);
  EXPECT_FLOAT_EQ(label->get_style().color.g, gold.g);
  EXPECT_EQ(label->get_wrap(), eng::TextWrap::WORDS);
  // The label sits inside the margins, 20 px from each side.
  EXPECT_FLOAT_EQ(label->get_size().x, toast->get_size().x - 40.0f);
}

TEST_F(ToastHelperTest, a_second_toast_stands_on_top_of_the_first) {
  eng::PanelContainer* first = ToastHelper::show(screen, "One");
  eng::PanelContainer* second = ToastHelper::show(screen, "Two");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Both texts are short enough for the least width, so the two toasts have the same size and
  // place. The later one is not moved aside; its higher index puts it in front.
  EXPECT_EQ(first->get_rect().position, second->get_rect().position);
  EXPECT_GT(second->get_index(), first->get_index());
}

}  // namespace
}  // namespace vx
