/*
 * Pushes pointer, wheel and key events into a Viewport and checks which control receives them and
 * what happens when none does. A pointer event goes to the topmost control under it, and the mouse
 * filters decide whether it passes on to the parent. Keys that nothing handles can end as a back
 * request. The last two tests call layout by hand before they read sizes, since scroll limits and
 * anchored rectangles depend on it.
 */
#include "engine/ui/viewport.h"

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_list.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

PointerEvent at(PointerPhase phase, float x, float y) { return {phase, {x, y}, false}; }

struct Screen : ::testing::Test {
  ManualClock clock;
  SceneTree tree{clock, ClockDrive::BY_TREE};
  Viewport* vp = tree.get_root().create_child<Viewport>(Vec2{720, 1280});

  // Creates the child with whatever arguments its constructor takes and then places it. The
  // rectangle is relative to the parent, not to the screen.
  template <class T, class... A>
  T* add(Node& parent, Rect2 rect, A&&... args) {
    T* c = parent.create_child<T>(std::forward<A>(args)...);
    c->set_rect(rect);
    return c;
  }
  void tap(float x, float y) {
    vp->push_input(at(PointerPhase::PRESS, x, y));
    vp->push_input(at(PointerPhase::RELEASE, x, y));
  }
};

TEST_F(Screen, a_button_fires_on_release_inside_only) {
  auto* b = add<Button>(*vp, {100, 100, 200, 80}, "Play", "PlayButton");
  int fired = 0;
  b->pressed.connect([&] { ++fired; });

  tap(150, 140);
  EXPECT_EQ(fired, 1);

  // Pressed on it, dragged off and released outside: no press, and the motion went to the button.
  vp->push_input(at(PointerPhase::PRESS, 150, 140));
  vp->push_input(at(PointerPhase::MOTION, 500, 600));
  // Dragging off already lifts the button, before the pointer is released.
  EXPECT_FALSE(b->is_pressed_down());
  vp->push_input(at(PointerPhase::RELEASE, 500, 600));
  EXPECT_EQ(fired, 1);

  b->set_disabled(true);
  tap(150, 140);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(b->get_draw_state(), ButtonState::DISABLED);
}

TEST_F(Screen, the_top_layer_and_last_child_get_the_pointer_first) {
  auto* under = add<Button>(*vp, {0, 0, 720, 1280}, "", "Under");
  auto* over = add<Button>(*vp, {0, 0, 360, 640}, "", "Over");
  auto* layer = vp->create_child<CanvasLayer>(128);
  // The curtain was created in a layer of its own, so it lies above both buttons although it is
  // not their sibling.
  auto* curtain = add<ColorRect>(*layer, {0, 0, 720, 200}, Color::BLACK);

  EXPECT_EQ(vp->find_control_at({100, 100}), curtain);
  EXPECT_EQ(vp->find_control_at({100, 300}), over);
  EXPECT_EQ(vp->find_control_at({500, 300}), under);

  // An ignoring control is skipped by the search, which goes on to what lies below it.
  curtain->set_mouse_filter(MouseFilter::IGNORE);
  EXPECT_EQ(vp->find_control_at({100, 100}), over);
  layer->set_visible(false);
  // The filter is back at STOP, so only the hidden layer can now keep the curtain from being
  // found.
  curtain->set_mouse_filter(MouseFilter::STOP);
  EXPECT_EQ(vp->find_control_at({100, 100}), over);
}

TEST_F(Screen, pass_hands_an_unaccepted_press_to_the_parent_and_stop_keeps_it) {
  auto* card = add<Button>(*vp, {0, 0, 400, 400}, "", "Card");
  auto* label = add<Label>(*card, {10, 10, 100, 40}, "ignored");
  auto* strip = add<ColorRect>(*card, {0, 300, 400, 100}, Color::BLACK);
  int fired = 0;
  card->pressed.connect([&] { ++fired; });

  tap(20, 20);  // the label ignores the pointer: the card gets it
  EXPECT_EQ(fired, 1);
  (void)label;

  // The strip covers y 300 to 400 of the card, so the taps at y 350 land on it first.
  strip->set_mouse_filter(MouseFilter::PASS);
  tap(20, 350);  // passes through the strip to the card
  EXPECT_EQ(fired, 2);

  strip->set_mouse_filter(MouseFilter::STOP);
  tap(20, 350);  // the strip keeps it
  EXPECT_EQ(fired, 2);
}

TEST_F(Screen, the_back_key_is_escape_first_press_or_the_device_request_when_nothing_took_it) {
  int backs = 0;
  vp->back_requested.connect([&] { ++backs; });
  vp->push_input(KeyEvent{Key::ESCAPE, true, false});
  vp->push_input(KeyEvent{Key::ESCAPE, true, true});   // held down: repeats
  vp->push_input(KeyEvent{Key::ESCAPE, false, false}); // release
  vp->push_input(KeyEvent{Key::BACK, true, false});
  // Only the first Escape press and the Back press count; the repeat and the release do not.
  EXPECT_EQ(backs, 2);

  // This signal runs before the back request is decided, so marking the event as handled here
  // stops it and the count stays at 2.
  const Connection c = vp->unhandled_input.connect([&](const InputEvent&) { vp->set_input_as_handled(); });
  vp->push_input(KeyEvent{Key::ESCAPE, true, false});
  EXPECT_EQ(backs, 2);
}

TEST_F(Screen, the_pre_gui_hook_sees_events_the_controls_take) {
  add<Button>(*vp, {0, 0, 720, 1280});
  int seen = 0;
  vp->pre_gui_input.connect([&](const InputEvent&) { ++seen; });
  tap(10, 10);
  // One tap is two events, a press and a release, and the hook sees both although the button
  // covers the whole screen.
  EXPECT_EQ(seen, 2);
}

TEST_F(Screen, a_scroll_list_scrolls_past_its_dead_zone_and_clamps) {
  auto* list = add<ScrollList>(*vp, {0, 100, 720, 500});
  for (int i = 0; i < 10; ++i) {
    auto* item = list->get_content().create_child<Button>("item");
    item->set_custom_minimum_size({0, 100});
  }
  list->get_content().set_separation(0);
  vp->layout();
  // Ten items of 100 px without gaps make 1000 px of content in a 500 px window, which leaves 500
  // to scroll.
  EXPECT_FLOAT_EQ(list->get_max_scroll(), 500);

  vp->push_input(at(PointerPhase::PRESS, 300, 500));
  vp->push_input(at(PointerPhase::MOTION, 300, 490));  // 10 px: still a tap
  EXPECT_FLOAT_EQ(list->get_v_scroll(), 0);
  vp->push_input(at(PointerPhase::MOTION, 300, 400));  // 100 px up: 88 px past the dead zone
  EXPECT_TRUE(list->is_dragging());
  // The dead zone is 12 px and is taken off the drag: 100 - 12 = 88. The list therefore starts
  // moving from 0 without a jump.
  EXPECT_FLOAT_EQ(list->get_v_scroll(), 88);
  vp->push_input(at(PointerPhase::MOTION, 300, -2000));
  // The finger is 2500 px above the press by now, far more than the content allows, so the offset
  // stops at the maximum.
  EXPECT_FLOAT_EQ(list->get_v_scroll(), 500);
  vp->push_input(at(PointerPhase::RELEASE, 300, -2000));

  vp->push_input(WheelEvent{{300, 300}, -100});
  // A hundred steps back would go far below zero; the offset stops at 0.
  EXPECT_FLOAT_EQ(list->get_v_scroll(), 0);
  vp->push_input(WheelEvent{{300, 300}, 1});
  EXPECT_FLOAT_EQ(list->get_v_scroll(), ScrollList::WHEEL_STEP);
  vp->push_input(WheelEvent{{300, 900}, 1});  // outside the list
  EXPECT_FLOAT_EQ(list->get_v_scroll(), ScrollList::WHEEL_STEP);
}

TEST_F(Screen, anchors_follow_the_viewport_and_minimum_size_grows_right_and_down) {
  auto* full = vp->create_child<Control>();
  full->set_anchors_and_offsets_preset(Preset::FULL_RECT, 20);
  auto* centred = full->create_child<Control>();
  // The size is set before the preset, which centres the control by the size it has.
  centred->set_size({200, 100});
  centred->set_anchors_and_offsets_preset(Preset::CENTER);
  auto* small = full->create_child<Control>();
  small->set_rect({10, 10, 5, 5});
  small->set_custom_minimum_size({50, 60});
  vp->layout();
  // A margin of 20 on each side leaves 720 - 40 = 680 by 1280 - 40 = 1240.
  EXPECT_EQ(full->get_rect(), (Rect2{20, 20, 680, 1240}));
  // Centred inside the parent: (680 - 200) / 2 = 240 and (1240 - 100) / 2 = 570.
  EXPECT_EQ(centred->get_rect(), (Rect2{240, 570, 200, 100}));
  // The 5 by 5 rectangle grows to the minimum size while its top left corner stays where it was.
  EXPECT_EQ(small->get_rect(), (Rect2{10, 10, 50, 60}));

  vp->set_size({1000, 1000});
  vp->layout();
  // The new size reaches the child through its parent, now 960 by 960: (960 - 200) / 2 = 380 and
  // (960 - 100) / 2 = 430.
  EXPECT_EQ(centred->get_rect(), (Rect2{380, 430, 200, 100}));
}

}  // namespace
}  // namespace eng
