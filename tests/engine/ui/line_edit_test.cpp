/*
 * Drives a LineEdit only through events pushed into its viewport, as a player would, and reads
 * back text, caret and focus. A tap inside the field starts editing, and text and key events reach
 * it only while it has the focus. The fixture also records each change of the viewport's text
 * input signal, so tests can check the order and number of switches.
 */
#include "engine/ui/line_edit.h"

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/viewport.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

struct Field : ::testing::Test {
  // Members are built in the order they are declared, and each needs the one above: the tree takes
  // the clock, the viewport hangs in the tree and the field in the viewport. Moving one up would
  // use an object not yet built.
  ManualClock clock;
  SceneTree tree{clock, ClockDrive::BY_TREE};
  Viewport* vp = tree.get_root().create_child<Viewport>(Vec2{720, 1280});
  LineEdit* edit = vp->create_child<LineEdit>("NameEdit");
  std::vector<bool> text_input;

  void SetUp() override {
    // The field spans x 100 to 500 and y 100 to 160, so a tap at (200, 130) hits it and one at
    // (200, 600) misses.
    edit->set_rect({{100, 100}, {400, 60}});
    vp->text_input_changed.connect([this](bool on) { text_input.push_back(on); });
  }
  void tap(Vec2 p) {
    vp->push_input(PointerEvent{PointerPhase::PRESS, p, true});
    vp->push_input(PointerEvent{PointerPhase::RELEASE, p, true});
  }
  void type(const char* text) { vp->push_input(TextEvent{text}); }
  void key(Key k) { vp->push_input(KeyEvent{k, true, false}); }
};

TEST_F(Field, a_press_takes_the_focus_and_asks_for_text_input_until_a_press_elsewhere) {
  type("ignored");
  EXPECT_EQ(edit->get_text(), "");

  tap({200, 130});
  EXPECT_TRUE(edit->is_editing());
  type("Вася");
  type(" 7");
  EXPECT_EQ(edit->get_text(), "Вася 7");

  tap({200, 600});
  EXPECT_FALSE(edit->is_editing());
  type("x");
  EXPECT_EQ(edit->get_text(), "Вася 7");
  // One switch on and one off: typing several times in between must not repeat the signal.
  EXPECT_EQ(text_input, (std::vector<bool>{true, false}));
}

TEST_F(Field, backspace_and_the_arrows_move_by_whole_code_points) {
  tap({200, 130});
  type("Ёж🙂");
  key(Key::BACKSPACE);
  EXPECT_EQ(edit->get_text(), "Ёж");
  key(Key::LEFT);
  type("ё");
  // The caret stood between the two letters, so the new one goes in there and the caret moves
  // behind it.
  EXPECT_EQ(edit->get_text(), "Ёёж");
  key(Key::RIGHT);
  key(Key::RIGHT);  // already at the end
  key(Key::BACKSPACE);
  key(Key::BACKSPACE);
  key(Key::BACKSPACE);
  key(Key::BACKSPACE);  // nothing left
  EXPECT_EQ(edit->get_text(), "");
  EXPECT_EQ(edit->get_caret(), 0u);
}

TEST_F(Field, the_limit_counts_code_points_and_control_characters_are_dropped) {
  edit->set_max_length(4);
  tap({200, 130});
  // The tab and the newline go first and do not use up the limit: what remains starts with
  // "Карта", and four letters of it fit.
  type("Ка\tр\nта-карта");
  EXPECT_EQ(edit->get_text(), "Карт");
  edit->set_text("Привет");
  EXPECT_EQ(edit->get_text(), "Прив");
  // The caret counts bytes, not letters: after four Cyrillic letters it stands at 8.
  EXPECT_EQ(edit->get_caret(), edit->get_text().size());
}

TEST_F(Field, enter_submits_and_gives_the_focus_back) {
  std::vector<std::string> submitted, changed;
  edit->text_submitted.connect([&](const std::string& t) { submitted.push_back(t); });
  edit->text_changed.connect([&](const std::string& t) { changed.push_back(t); });
  tap({200, 130});
  type("VX-");
  type("AB12");
  key(Key::ENTER);
  EXPECT_EQ(submitted, (std::vector<std::string>{"VX-AB12"}));
  // The signal comes once for each text event and carries the whole text so far; Enter adds no
  // further change.
  EXPECT_EQ(changed, (std::vector<std::string>{"VX-", "VX-AB12"}));
  EXPECT_FALSE(edit->is_editing());
  EXPECT_FALSE(vp->is_text_input_on());
}

TEST_F(Field, the_caret_blinks_while_editing_and_a_freed_field_stops_the_text_input) {
  tap({200, 130});
  EXPECT_TRUE(edit->is_caret_visible());
  // The extra 0.01 s puts the clock just past the moment when the caret switches off.
  tree.frame(LineEdit::CARET_BLINK_SECONDS + 0.01);
  EXPECT_FALSE(edit->is_caret_visible());
  type("a");  // typing shows the caret again
  EXPECT_TRUE(edit->is_caret_visible());

  edit->queue_free();
  // The field is gone after this frame, so the checks below ask the viewport and the recorded
  // signals, not the field.
  tree.frame(0.01);
  vp->layout();
  EXPECT_FALSE(vp->is_text_input_on());
  EXPECT_EQ(text_input, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace eng
