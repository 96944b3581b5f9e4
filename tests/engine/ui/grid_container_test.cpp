/*
 * Lays out children of fixed minimum size in a GridContainer and compares their positions and
 * sizes with sums done by hand.
 */
#include "engine/ui/grid_container.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

Control* cell(GridContainer& grid, Vec2 min) {
  auto* c = grid.create_child<Control>();
  c->set_custom_minimum_size(min);
  return c;
}

TEST(GridContainer, cells_fill_rows_left_to_right_and_rows_take_their_tallest_child) {
  GridContainer grid(4);
  grid.set_separation(10, 12);
  Control* cells[7];
  for (int i = 0; i < 7; ++i) cells[i] = cell(grid, {50, i == 5 ? 160.0f : 140.0f});
  // The height given is 0, so the row heights can only come from the children.
  grid.fit_rect({{0, 0}, {610, 0}});
  grid.layout_children();

  // (610 - 3 * 10) / 4 = 145 wide; the second row is as tall as its 160 px cell.
  EXPECT_EQ(cells[0]->get_rect().position, (Vec2{0, 0}));
  // Each column starts 145 + 10 px after the one before: 3 * 155 = 465. The second row starts at
  // 140 + 12 = 152.
  EXPECT_EQ(cells[3]->get_rect().position, (Vec2{465, 0}));
  EXPECT_EQ(cells[4]->get_rect().position, (Vec2{0, 152}));
  EXPECT_EQ(cells[6]->get_rect().position, (Vec2{310, 152}));
  EXPECT_EQ(cells[4]->get_size(), (Vec2{145, 160}));
  // The minimum is built from the 50 px the cells ask for, not the 145 px they were stretched to.
  EXPECT_EQ(grid.get_combined_minimum_size(), (Vec2{4 * 50 + 30, 140 + 12 + 160}));
}

TEST(GridContainer, hidden_children_take_no_cell_and_a_narrow_grid_keeps_its_widest_child) {
  GridContainer grid(2);
  grid.set_separation(0, 0);
  Control* a = cell(grid, {80, 20});
  Control* hidden = cell(grid, {10, 10});
  hidden->set_visible(false);
  Control* b = cell(grid, {120, 20});
  grid.fit_rect({{0, 0}, {100, 0}});
  grid.layout_children();
  // Half of 100 px is too narrow for the 120 px child, so both columns become 120 wide and the
  // grid overflows. Had the hidden child kept a cell, this one would sit in the second row.
  EXPECT_EQ(b->get_rect().position, (Vec2{120, 0}));
  EXPECT_EQ(a->get_size().x, 120.0f);
}

}  // namespace
}  // namespace eng
