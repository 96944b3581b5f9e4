/*
 * Builds one screen in a live scene tree and checks how screen_dump() describes it. The fixture
 * makes the same nodes afresh for each test, with each oddity placed so that a wrong rule for
 * order, visibility, position or alpha changes the result. The tests then look at the list order,
 * at the full record of chosen controls and at the exact text of screen_dump_text(). Expected
 * rects are in viewport coordinates, while the fixture gives rects relative to the parent, so
 * moving a parent changes the numbers of its children.
 */
#include "engine/backend/headless/screen_dump.h"

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_layer.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/viewport.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

// A card at half opacity over a tall screen, with a hidden label, a control popped to twice its size,
// a self-tinted label, a label held by a plain 2D node and two layers, one of them hidden.
class ScreenDumpTest : public ::testing::Test {
protected:
  // Creates the child with the arguments after the rect, then places it. The parent owns the
  // child, and the returned pointer is only borrowed for further setup.
  template <class T, class... A>
  T* add(Node& parent, Rect2 rect, A&&... args) {
    T* c = parent.create_child<T>(std::forward<A>(args)...);
    c->set_rect(rect);
    return c;
  }

  void SetUp() override {
    // Created before everything else, yet its layer number must put Note last in the dump.
    auto* top = vp->create_child<CanvasLayer>(5, "Top");
    add<Label>(*top, {10, 10, 100, 30}, "Note", "Note");
    auto* gone = vp->create_child<CanvasLayer>(6, "Gone");
    // Only the layer is hidden. GoneLabel itself stays visible, so its absence from the dump shows
    // that the visibility of the layer counts.
    gone->set_visible(false);
    add<Label>(*gone, {10, 10, 100, 30}, "never seen", "GoneLabel");

    auto* card = add<Panel>(*vp, {60, 100, 600, 400}, StyleBox{}, "Card");
    // The children must report this opacity too: Title has none of its own and is expected at
    // alpha 0.5.
    card->set_opacity(0.5f);
    add<Label>(*card, {20, 20, 200, 40}, "Hello", "Title");
    add<Button>(*card, {20, 300, 200, 60}, "PLAY", "Play")->set_disabled(true);
    add<Button>(*card, {300, 300, 200, 60}, "HOLD", "Hold");
    add<Label>(*card, {20, 80, 200, 40}, "secret", "Hidden")->set_visible(false);
    // Added last but with z -1, so it has to be listed before its siblings, though still after
    // Card, its parent.
    add<ColorRect>(*card, {0, 0, 600, 400}, Color{0, 0, 0, 1}, "Shade")->set_z_index(-1);

    auto* pop = add<Control>(*vp, {100, 1000, 100, 50}, "Pop");
    // The pivot is the middle of the 100 x 50 control. Doubling about it moves the corner from
    // (100, 1000) to (100 - 50, 1000 - 25) = (50, 975) and makes the size 200 x 100.
    pop->set_pivot_offset({50, 25});
    pop->set_scale({2, 2});

    auto* tinted = add<Label>(*vp, {0, 1500, 300, 40}, "tinted", "Tinted");
    tinted->set_self_modulate({1, 1, 1, 0.25f});
    add<Label>(*tinted, {0, 40, 300, 40}, "child", "Child");

    // Holder is no control and gets no entry of its own, but its position still shifts the label:
    // (400 + 5, 1200 + 5) = (405, 1205).
    auto* holder = vp->create_child<Node2D>("Holder");
    holder->set_position({400, 1200});
    add<Label>(*holder, {5, 5, 120, 40}, "inside", "Inside");
  }

  static std::vector<std::string> names(const Json& dump) {
    std::vector<std::string> out;
    for (const Json& c : dump.at("controls")) out.push_back(c.at("name").get<std::string>());
    return out;
  }
  // Returns a reference into the dump, so the dump must outlive it. An unknown name gives a static
  // null value, which makes the comparison fail instead of leaving a dangling reference.
  static const Json& control(const Json& dump, const std::string& name) {
    for (const Json& c : dump.at("controls"))
      if (c.at("name") == name) return c;
    static const Json none;
    return none;
  }

  // The order of these members matters: the tree is built on the clock and the viewport inside the
  // tree. Destruction runs the other way, so the clock is still there while the tree goes down.
  ManualClock clock;
  SceneTree tree{clock, ClockDrive::BY_TREE};
  Viewport* vp = tree.get_root().create_child<Viewport>(Vec2{720, 1600});
};

TEST_F(ScreenDumpTest, lists_the_drawn_controls_in_draw_order) {
  const Json dump = screen_dump(*vp);
  EXPECT_EQ(dump.at("viewport"), Json::array({720, 1600}));
  // Lower z first among siblings, hidden ones and hidden layers left out, layer 5 after layer 0.
  EXPECT_EQ(names(dump), (std::vector<std::string>{"Card", "Shade", "Title", "Play", "Hold", "Pop", "Tinted", "Child",
                                                   "Inside", "Note"}));
}

TEST_F(ScreenDumpTest, reports_each_controls_path_type_text_rect_alpha_and_flags) {
  // Hold covers x 360 to 560 and y 400 to 460 once the position of Card is added, so the point
  // lies inside it. No release follows, so the button is still pressed when the dump is taken.
  vp->push_input(PointerEvent{PointerPhase::PRESS, {460, 430}, false});  // held down on Hold
  const Json dump = screen_dump(*vp);
  struct Case {
    const char* name;
    Json expected;
  };
  const Case cases[] = {
      {"Title",
       {{"path", "/root/Viewport/Card/Title"}, {"name", "Title"}, {"type", "Label"}, {"text", "Hello"},
        {"rect", {80, 120, 200, 40}}, {"alpha", 0.5}, {"disabled", false}, {"pressed", false}}},
      {"Play",
       {{"path", "/root/Viewport/Card/Play"}, {"name", "Play"}, {"type", "Button"}, {"text", "PLAY"},
        {"rect", {80, 400, 200, 60}}, {"alpha", 0.5}, {"disabled", true}, {"pressed", false}}},
      {"Hold",
       {{"path", "/root/Viewport/Card/Hold"}, {"name", "Hold"}, {"type", "Button"}, {"text", "HOLD"},
        {"rect", {360, 400, 200, 60}}, {"alpha", 0.5}, {"disabled", false}, {"pressed", true}}},
      {"Shade",
       {{"path", "/root/Viewport/Card/Shade"}, {"name", "Shade"}, {"type", "ColorRect"}, {"text", ""},
        {"rect", {60, 100, 600, 400}}, {"alpha", 0.5}, {"disabled", false}, {"pressed", false}}},
      {"Pop (drawn at twice its size about its middle)",
       {{"path", "/root/Viewport/Pop"}, {"name", "Pop"}, {"type", "Control"}, {"text", ""},
        {"rect", {50, 975, 200, 100}}, {"alpha", 1}, {"disabled", false}, {"pressed", false}}},
      {"Tinted (its own self_modulate)",
       {{"path", "/root/Viewport/Tinted"}, {"name", "Tinted"}, {"type", "Label"}, {"text", "tinted"},
        {"rect", {0, 1500, 300, 40}}, {"alpha", 0.25}, {"disabled", false}, {"pressed", false}}},
      {"Child (a parent's self_modulate is not inherited)",
       {{"path", "/root/Viewport/Tinted/Child"}, {"name", "Child"}, {"type", "Label"}, {"text", "child"},
        {"rect", {0, 1540, 300, 40}}, {"alpha", 1}, {"disabled", false}, {"pressed", false}}},
      {"Inside (under a 2D node)",
       {{"path", "/root/Viewport/Holder/Inside"}, {"name", "Inside"}, {"type", "Label"}, {"text", "inside"},
        {"rect", {405, 1205, 120, 40}}, {"alpha", 1}, {"disabled", false}, {"pressed", false}}},
      {"Note (on its layer)",
       {{"path", "/root/Viewport/Top/Note"}, {"name", "Note"}, {"type", "Label"}, {"text", "Note"},
        {"rect", {10, 10, 100, 30}}, {"alpha", 1}, {"disabled", false}, {"pressed", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The lookup uses the name inside the expected record, because the case name may carry a
    // remark. Whole records are compared, so an additional or missing key fails as well.
    EXPECT_EQ(control(dump, c.expected.at("name").get<std::string>()), c.expected);
  }
}

TEST_F(ScreenDumpTest, text_form_is_the_same_json_one_control_a_line_in_the_documented_key_order) {
  const std::string text = screen_dump_text(*vp);
  const auto parsed = parse_json(text);
  ASSERT_TRUE(parsed.has_value()) << text;
  // Parsing loses the line breaks and spacing, so the raw start of the text is checked separately
  // below.
  EXPECT_EQ(*parsed, screen_dump(*vp));
  // With a start position of 0, rfind() can match only at the very beginning, which makes this a
  // prefix test.
  EXPECT_EQ(text.rfind("{\"viewport\": [720,1600],\n \"controls\": [\n  {\"path\": \"/root/Viewport/Card\", \"name\": "
                       "\"Card\", \"type\": \"Panel\", \"text\": \"\", \"rect\": [60,100,600,400], \"alpha\": 0.5, "
                       "\"disabled\": false, \"pressed\": false},\n",
                       0),
            0u)
      << text;

  // This viewport is in no tree and has no children. The list must then close on its own line,
  // with the final newline kept.
  Viewport empty(Vec2{720, 1280});
  EXPECT_EQ(screen_dump_text(empty), "{\"viewport\": [720,1280],\n \"controls\": []}\n");
}

}  // namespace
}  // namespace eng
