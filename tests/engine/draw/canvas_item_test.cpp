#include "engine/draw/canvas_item.h"

#include "engine/draw/canvas.h"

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

}  // namespace
}  // namespace eng
