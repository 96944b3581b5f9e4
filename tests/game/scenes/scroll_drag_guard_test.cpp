// The scroll-drag guard: taps against drags by travel and by scrolling, per press, and its lifetime.
#include "game/scenes/scroll_drag_guard.h"

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/viewport.h"

#include <gtest/gtest.h>

#include <vector>

namespace vx {
namespace {

using eng::PointerPhase;

// Sends pointer events straight into a viewport that holds a scroll list of buttons, then asks the
// guard attached to the list whether the press was a drag. Sending an event runs no frame, so
// tests step the tree themselves, and they ask before that step because the end of a frame clears
// the measurement. Travel and scrolling are first tried apart, then together with a button's
// pressed signal. The members build on each other in order of declaration: the list needs the
// screen, and the guard needs the list.
struct ScrollDragGuardTest : ::testing::Test {
  eng::ManualClock clock;
  eng::SceneTree tree{clock, eng::ClockDrive::BY_TREE};
  eng::Viewport* viewport = tree.get_root().create_child<eng::Viewport>(eng::Vec2{720.0f, 1280.0f});
  eng::Control* screen = viewport->create_child<eng::Control>("Screen");
  eng::ScrollList* list = make_list();
  ScrollDragGuardRef guard = ScrollDragGuard::attach(list);

  eng::ScrollList* make_list() {
    screen->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
    auto* l = screen->create_child<eng::ScrollList>("List");
    l->set_rect({{0, 100}, {720, 600}});
    // Twelve items of 120 px make at least 1440 px of content in a list 600 px high, so there is
    // room to scroll by at least 840 px.
    for (int i = 0; i < 12; ++i) l->get_content().create_child<eng::Button>("Item")->set_custom_minimum_size({0, 120});
    // Without a layout pass the items would have no final rectangles for the presses to hit.
    viewport->layout();
    return l;
  }
  void send(PointerPhase phase, eng::Vec2 at) { viewport->push_input(eng::PointerEvent{phase, at, true}); }
};

TEST_F(ScrollDragGuardTest, without_a_list_or_its_parent_the_guard_never_reports_a_drag) {
  EXPECT_FALSE(ScrollDragGuard::attach(nullptr).was_drag());
  // The guard is placed in the parent of its list, so a list without a parent gets none. The
  // returned reference is empty but can still be asked, and it answers that there was no drag.
  eng::ScrollList loose;
  const ScrollDragGuardRef unattached = ScrollDragGuard::attach(&loose);
  EXPECT_EQ(unattached.get(), nullptr);
  EXPECT_FALSE(unattached.was_drag());
}

TEST_F(ScrollDragGuardTest, it_sits_beside_its_list) {
  ASSERT_NE(guard.get(), nullptr);
  EXPECT_EQ(guard.get()->get_parent(), screen);
}

TEST_F(ScrollDragGuardTest, a_press_that_travels_more_than_14_px_is_a_drag) {
  struct Case {
    const char* name;
    std::vector<eng::Vec2> moves;  // motion steps after the press at (300, 300)
    eng::Vec2 release;
    bool drag;
  };
  // Distances are straight lines: (306, 308) is 10 px from the press and (309, 312) is 15 px. In
  // the jumpy case both points lie within 8 px of the press, but the step between them is 15 px,
  // so one long step is enough. The wobble moves 5, 10, 6 and 1 px, 22 in all, and is still a tap:
  // the steps are not added up.
  const std::vector<Case> cases = {
      {"still tap", {}, {300, 300}, false},
      {"10 px is a tap", {{306, 308}}, {306, 308}, false},
      {"15 px is a drag", {{309, 312}}, {309, 312}, true},
      {"out 20 px and back counts the farthest point", {{300, 320}, {300, 302}}, {300, 300}, true},
      {"a release 15 px away without motion", {}, {315, 300}, true},
      {"one jumpy step past the press", {{292, 300}, {307, 300}}, {300, 300}, true},
      {"a wobble: steps and travel under 14 px", {{305, 300}, {295, 300}, {301, 300}}, {300, 300}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    send(PointerPhase::PRESS, {300, 300});
    for (const eng::Vec2 m : c.moves) send(PointerPhase::MOTION, m);
    send(PointerPhase::RELEASE, c.release);
    // The answer must still hold after the release, since that is when a button reports its press.
    EXPECT_EQ(guard.was_drag(), c.drag);
    tree.frame(0.01);
    // The end of the frame clears the measurement for the next press.
    EXPECT_FALSE(guard.was_drag());
  }
}

TEST_F(ScrollDragGuardTest, a_press_during_which_the_list_scrolled_more_than_4_px_is_a_drag) {
  struct Case {
    float scrolled;
    bool drag;
  };
  for (const Case c : {Case{4.0f, false}, Case{5.0f, true}, Case{40.0f, true}}) {
    SCOPED_TRACE(c.scrolled);
    // Starting at 100 leaves room on both sides, so the list can take the new positions in full.
    // The pointer itself stays still, which leaves scrolling as the only possible cause.
    list->set_v_scroll(100.0f);
    send(PointerPhase::PRESS, {300, 300});
    list->set_v_scroll(100.0f + c.scrolled);  // the wheel, or a fling
    send(PointerPhase::RELEASE, {300, 300});
    EXPECT_EQ(guard.was_drag(), c.drag);
    tree.frame(0.01);
  }
}

TEST_F(ScrollDragGuardTest, the_button_released_after_a_drag_sees_the_drag_that_caused_it) {
  auto* item = static_cast<eng::Button*>(list->get_content().get_child(1));
  std::vector<bool> asked;
  // The question is asked inside the signal, while the release is being handled and before the
  // frame ends, just as a real button handler would ask it.
  item->pressed.connect([&] { asked.push_back(guard.was_drag()); });
  const eng::Vec2 centre = item->get_global_rect().center();

  // A tap on the item: the button fires and it was no drag.
  send(PointerPhase::PRESS, centre);
  send(PointerPhase::RELEASE, centre);
  tree.frame(0.01);
  // A short scroll that starts and ends on the item: the button still fires, the guard says drag.
  send(PointerPhase::PRESS, centre);
  send(PointerPhase::MOTION, centre + eng::Vec2{0, -20});
  send(PointerPhase::MOTION, centre + eng::Vec2{0, -30});
  send(PointerPhase::RELEASE, centre + eng::Vec2{0, -30});
  tree.frame(0.01);
  EXPECT_EQ(asked, (std::vector<bool>{false, true}));
}

TEST_F(ScrollDragGuardTest, a_guarded_tap_acts_only_when_the_press_was_no_drag) {
  auto* item = static_cast<eng::Button*>(list->get_content().get_child(2));
  int taps = 0;
  guard.connect_tap(*item, [&] { ++taps; });
  const eng::Vec2 centre = item->get_global_rect().center();
  send(PointerPhase::PRESS, centre);
  send(PointerPhase::RELEASE, centre);
  tree.frame(0.01);
  send(PointerPhase::PRESS, centre);
  // 20 px is beyond the 14 px limit but still on the item, which reaches 60 px either way from its
  // centre. The button can therefore fire, and it is the guard that holds the action back.
  send(PointerPhase::MOTION, centre + eng::Vec2{0, 20});
  send(PointerPhase::RELEASE, centre + eng::Vec2{0, 20});
  tree.frame(0.01);
  EXPECT_EQ(taps, 1);
}

TEST_F(ScrollDragGuardTest, a_press_anywhere_starts_a_new_measurement) {
  send(PointerPhase::PRESS, {300, 300});
  send(PointerPhase::MOTION, {300, 340});
  // A drag is reported as soon as the pointer has gone far enough, without waiting for the
  // release. No frame runs before the next press, so it is that press which clears the 40 px.
  EXPECT_TRUE(guard.was_drag());
  send(PointerPhase::PRESS, {600, 1200});  // outside the list: a new press all the same
  EXPECT_FALSE(guard.was_drag());
}

TEST_F(ScrollDragGuardTest, the_guard_goes_when_its_list_leaves_the_screen) {
  ASSERT_NE(guard.get(), nullptr);
  list->queue_free();
  // A queued node is freed at the end of a frame. The second frame gives the guard time to follow
  // its list.
  tree.frame(0.01);
  tree.frame(0.01);
  // The reference empties itself when the guard is freed, so code that outlives the list can go on
  // asking it.
  EXPECT_EQ(guard.get(), nullptr);
  EXPECT_FALSE(guard.was_drag());
  EXPECT_EQ(screen->get_child_count(), 0);
}

}  // namespace
}  // namespace vx
