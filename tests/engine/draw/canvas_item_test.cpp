#include "engine/draw/canvas_item.h"

#include "engine/draw/canvas.h"
#include "tests/support/software_target.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace eng {
namespace {

struct Seen {
  std::string name;
  Vec2 origin;
  Color modulate;
};

// Notes where and how tinted it was asked to draw.
class Probe : public CanvasItem {
public:
  Probe(std::string name, std::vector<Seen>& log) : CanvasItem(std::move(name)), _log(log) {}

protected:
  void draw(Canvas& canvas) override { _log.push_back({get_name(), canvas.transform().origin, canvas.modulate()}); }

private:
  std::vector<Seen>& _log;
};

// A 20 x 20 square from its origin.
class Square : public CanvasItem {
public:
  explicit Square(Color color) : CanvasItem("Square"), _color(color) {}

protected:
  void draw(Canvas& canvas) override { canvas.draw_rect({0, 0, 20, 20}, _color); }

private:
  Color _color;
};

class CanvasItemTest : public ::testing::Test {
protected:
  CanvasItemTest() {
    canvas.begin_frame(nullptr);
    parent = root.add_child(std::make_unique<Probe>("parent", log));
    parent->set_position({100, 50});
    parent->set_scale({2, 2});
    parent->set_modulate(Color{1.0f, 0.5f, 1.0f, 1.0f});
    parent->set_self_modulate(Color{0.0f, 1.0f, 1.0f, 1.0f});
    child = parent->add_child(std::make_unique<Probe>("child", log));
    child->set_position({10, 0});
    child->set_modulate(Color{1.0f, 1.0f, 1.0f, 0.5f});
  }

  Node root;
  Canvas canvas;
  std::vector<Seen> log;
  Probe* parent = nullptr;
  Probe* child = nullptr;
};

TEST_F(CanvasItemTest, children_draw_in_the_parent_transform_with_inherited_modulate_but_not_self_modulate) {
  CanvasItem::draw_tree(canvas, root);
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].name, "parent");
  EXPECT_EQ(log[0].modulate, Color(0.0f, 0.5f, 1.0f, 1.0f));
  EXPECT_EQ(log[1].name, "child");
  EXPECT_EQ(log[1].origin, Vec2(120, 50));  // 10 px in the parent's 2x scale
  EXPECT_EQ(log[1].modulate, Color(1.0f, 0.5f, 1.0f, 0.5f));
  EXPECT_EQ(child->get_global_transform().apply({0, 0}), Vec2(120, 50));
  EXPECT_EQ(child->get_global_modulate(), Color(1.0f, 0.5f, 1.0f, 0.5f));
  EXPECT_EQ(canvas.transform().origin, Vec2(0, 0));  // everything pushed was popped
}

TEST_F(CanvasItemTest, hidden_items_skip_their_subtree) {
  parent->hide();
  CanvasItem::draw_tree(canvas, root);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(child->is_visible_in_tree());
  EXPECT_TRUE(child->is_visible());
}

TEST_F(CanvasItemTest, z_index_orders_siblings_and_keeps_child_order_on_ties) {
  auto* a = root.add_child(std::make_unique<Probe>("a", log));
  auto* b = root.add_child(std::make_unique<Probe>("b", log));
  a->set_z_index(1);
  b->set_z_index(1);
  parent->set_z_index(2);
  CanvasItem::draw_tree(canvas, root);
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[0].name, "a");
  EXPECT_EQ(log[1].name, "b");
  EXPECT_EQ(log[2].name, "parent");
  EXPECT_EQ(log[3].name, "child");
}

TEST_F(CanvasItemTest, the_draw_order_goes_on_the_end_of_a_list_and_leaves_what_is_there) {
  // Children at z 1, -1, 0, -1, 1 after what an outer level left on the list.
  Node node;
  const int zs[5] = {1, -1, 0, -1, 1};
  std::vector<Node*> kids;
  for (int i = 0; i < 5; ++i) {
    auto* c = node.add_child(std::make_unique<Probe>(std::to_string(i), log));
    c->set_z_index(zs[i]);
    kids.push_back(c);
  }
  std::vector<Node*> order{parent, child};
  CanvasItem::append_draw_order(node, order);
  const std::vector<Node*> expected{parent, child, kids[1], kids[3], kids[2], kids[0], kids[4]};
  EXPECT_EQ(order, expected);
}

TEST(CanvasItemClip, an_item_is_drawn_within_its_clip_rect_wherever_it_moves_and_its_children_too) {
  // The clip is a window in the parent: a square that falls through its top edge shows only below it.
  vx_test::SoftwareTarget target(100, 100);
  Node root;
  auto* board = root.add_child(std::make_unique<CanvasItem>("Board"));
  board->set_position({0, 20});
  auto* piece = board->add_child(std::make_unique<Square>(Color{1.0f, 0.0f, 0.0f, 1.0f}));
  piece->set_clip_rect(Rect2{0, 30, 100, 1000});  // from y = 30 of the board, 50 on the screen
  piece->set_position({10, 10});
  piece->set_scale({2, 2});
  auto* spark = piece->add_child(std::make_unique<Square>(Color{0.0f, 1.0f, 0.0f, 1.0f}));
  spark->set_position({15, 0});
  auto* burst = board->add_child(std::make_unique<Square>(Color{0.0f, 0.0f, 1.0f, 1.0f}));
  burst->set_position({80, 0});  // a sibling without a clip

  Canvas canvas;
  canvas.begin_frame(target.renderer());
  CanvasItem::draw_tree(canvas, root);
  canvas.end_frame();
  // The piece covers screen x 10..30, y 30..70; only y 50..70 shows. Its child is clipped with it.
  EXPECT_EQ(target.rgb(20, 45)[0], 0);
  EXPECT_EQ(target.rgb(20, 55)[0], 255);
  EXPECT_EQ(target.rgb(45, 45)[1], 0);
  EXPECT_EQ(target.rgb(45, 55)[1], 255);
  EXPECT_EQ(target.rgb(85, 25)[2], 255);
  EXPECT_EQ(piece->get_clip_rect()->position.y, 30.0f);
}

}  // namespace
}  // namespace eng
