#include "game/menus/kit/modal_layer.h"

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/button.h"
#include "engine/ui/viewport.h"
#include "game/menus/kit/modal_card.h"
#include "game/menus/kit/modal_dim.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vx {
namespace {

using eng::PointerPhase;
using eng::Vec2;

// A screen with one content button under a modal layer, and a modal made of a dim and a card button.
struct ModalScreen : ::testing::Test {
  eng::ManualClock clock;
  eng::SceneTree tree{clock, eng::ClockDrive::BY_TREE};
  eng::Viewport* vp = tree.get_root().create_child<eng::Viewport>(Vec2{720, 1280});
  eng::Control* root = vp->create_child<eng::Control>("Root");
  eng::Button* content = root->create_child<eng::Button>("Play", "Content");
  ModalLayer* layer = root->create_child<ModalLayer>();
  int content_taps = 0;
  int card_taps = 0;
  int dim_presses = 0;

  void SetUp() override {
    root->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
    content->set_rect({{100, 100}, {520, 120}});
    content->pressed.connect([this] { ++content_taps; });
  }

  // A modal whose dim press runs `on_dim`; its card button sits over the middle of the screen.
  std::unique_ptr<SelfClosingModal> make_modal(std::function<void(SelfClosingModal&)> on_dim) {
    auto modal = std::make_unique<SelfClosingModal>("Modal");
    SelfClosingModal* m = modal.get();
    auto* dim = modal->create_child<ModalDim>(0.74f);
    dim->pressed_down.connect([this, m, on_dim] {
      ++dim_presses;
      if (on_dim) on_dim(*m);
    });
    auto* card_button = modal->create_child<eng::Button>("OK", "CardButton");
    card_button->set_rect({{200, 600}, {320, 80}});
    card_button->pressed.connect([this] { ++card_taps; });
    return modal;
  }
  void press(Vec2 p) { vp->push_input(eng::PointerEvent{PointerPhase::PRESS, p, true}); }
  void release(Vec2 p) { vp->push_input(eng::PointerEvent{PointerPhase::RELEASE, p, true}); }
  void tap(Vec2 p) {
    press(p);
    release(p);
  }
  void frame() { tree.frame(0.016); }
  bool content_takes_a_tap() {
    const int before = content_taps;
    tap({300, 160});
    return content_taps == before + 1;
  }
};

TEST_F(ModalScreen, an_empty_layer_lets_taps_through_and_a_modal_takes_them_all) {
  EXPECT_TRUE(content_takes_a_tap());
  layer->open(make_modal(nullptr));
  EXPECT_TRUE(layer->takes_taps());
  EXPECT_FALSE(content_takes_a_tap());
  EXPECT_EQ(dim_presses, 1);
  tap({360, 640});
  EXPECT_EQ(card_taps, 1);
  EXPECT_EQ(dim_presses, 1);  // the card's button is over the dim
}

TEST_F(ModalScreen, opening_a_second_modal_replaces_the_first) {
  SelfClosingModal* first = layer->open(make_modal(nullptr));
  SelfClosingModal* second = layer->open(make_modal(nullptr));
  EXPECT_EQ(layer->modal(), second);
  EXPECT_FALSE(first->is_visible());
  frame();
  EXPECT_EQ(layer->get_child_count(), 1);
  EXPECT_EQ(layer->get_child(0), second);
}

TEST_F(ModalScreen, taps_reach_the_content_again_after_every_way_of_closing) {
  // Each way ends the modal as its host would: the layer emptied, or the modal's own close followed by
  // the host's close handler letting taps through.
  const struct {
    const char* way;
    std::function<void(ModalScreen&, SelfClosingModal&)> close;
  } ways[] = {
      {"the host empties the layer (back key)", [](ModalScreen& s, SelfClosingModal&) { s.layer->clear(); }},
      {"the modal closes itself (close button)",
       [](ModalScreen& s, SelfClosingModal& m) {
         m.closed.connect([&s] { s.layer->let_taps_through(); });
         m.close();
       }},
      {"a press on a closing dim",
       [](ModalScreen& s, SelfClosingModal&) { s.tap({40, 1200}); }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    SelfClosingModal* m = layer->open(make_modal([this](SelfClosingModal& modal) {
      modal.closed.connect([this] { layer->let_taps_through(); });
      modal.close();
    }));
    way.close(*this, *m);
    EXPECT_FALSE(layer->has_modal());
    EXPECT_TRUE(content_takes_a_tap());  // at once, within the same frame
    frame();
    EXPECT_EQ(layer->get_child_count(), 0);
    EXPECT_TRUE(content_takes_a_tap());
  }
}

TEST_F(ModalScreen, the_dim_acts_on_the_press_and_its_release_over_a_button_below_does_nothing) {
  int closes = 0;
  layer->open(make_modal([&](SelfClosingModal& m) {
    ++closes;
    m.close();
    layer->let_taps_through();
  }));
  press({300, 160});  // over the content button, through the dim
  EXPECT_EQ(closes, 1);  // before any release
  release({300, 160});
  EXPECT_EQ(content_taps, 0);

  // A press on a card button that slides off and is let go over the dim neither fires nor closes.
  layer->open(make_modal([&](SelfClosingModal&) { ++closes; }));
  press({360, 640});
  vp->push_input(eng::PointerEvent{PointerPhase::MOTION, {360, 1000}, true});
  release({360, 1000});
  EXPECT_EQ(card_taps, 0);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(layer->has_modal());
}

TEST_F(ModalScreen, a_modal_closes_once_and_emptying_an_empty_layer_does_nothing) {
  SelfClosingModal* m = layer->open(make_modal(nullptr));
  int closed = 0;
  m->closed.connect([&] { ++closed; });
  m->close();
  m->close();
  EXPECT_EQ(closed, 1);
  frame();
  layer->clear();
  layer->clear();
  EXPECT_FALSE(layer->has_modal());
  EXPECT_FALSE(layer->takes_taps());
}

}  // namespace
}  // namespace vx
