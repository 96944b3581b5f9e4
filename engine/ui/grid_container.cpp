// The grid's cells.
#include "engine/ui/grid_container.h"

#include <algorithm>

namespace eng {

namespace {

// The visible child controls in child order, one after the other; calls fn(control, cell index).
template <class Fn>
void each_cell(const Node& node, Fn fn) {
  // The index advances for visible controls alone, so a hidden child or a child that is no Control
  // leaves no gap, and the indexes run from 0 to _visible_count() - 1.
  int cell = 0;
  for (int i = 0; i < node.get_child_count(); ++i) {
    auto* c = dynamic_cast<Control*>(node.get_child(i));
    if (!c || !c->is_visible()) continue;
    fn(*c, cell++);
  }
}

}  // namespace

GridContainer::GridContainer(int columns, std::string name) : Control(std::move(name)) {
  set_columns(columns);
  set_mouse_filter(MouseFilter::PASS);
}

int GridContainer::_visible_count() const {
  int n = 0;
  each_cell(*this, [&n](Control&, int) { ++n; });
  return n;
}

float GridContainer::_widest_child() const {
  float widest = 0.0f;
  each_cell(*this, [&widest](Control& c, int) { widest = std::max(widest, c.get_combined_minimum_size().x); });
  return widest;
}

// Goes through the children again for each row asked about. With 3 columns, cells 3, 4 and 5
// divide to row 1.
float GridContainer::_row_height(int row) const {
  float tallest = 0.0f;
  each_cell(*this, [&](Control& c, int cell) {
    if (cell / _columns == row) tallest = std::max(tallest, c.get_combined_minimum_size().y);
  });
  return tallest;
}

Vec2 GridContainer::_content_minimum_size() const {
  const int n = _visible_count();
  if (n == 0) return {};
  const int columns = std::min(n, _columns);
  // Rounds up so that a partly filled last row counts: 7 children in 3 columns give (7 + 2) / 3 =
  // 3 rows. set_columns() keeps _columns at 1 or more, so the division is defined.
  const int rows = (n + _columns - 1) / _columns;
  float height = 0.0f;
  for (int r = 0; r < rows; ++r) height += _row_height(r);
  return {static_cast<float>(columns) * _widest_child() + static_cast<float>(columns - 1) * _h_separation,
          height + static_cast<float>(rows - 1) * _v_separation};
}

void GridContainer::layout_children() {
  const int n = _visible_count();
  if (n == 0) return;
  const int rows = (n + _columns - 1) / _columns;
  // Every column gets a share, even when there are fewer children than columns. A width of 316
  // with 3 columns and a separation of 8 gives (316 - 16) / 3 = 100.
  const float shared = (get_size().x - static_cast<float>(_columns - 1) * _h_separation) / static_cast<float>(_columns);
  // When the widest child needs more than the share, the cells keep that width and the row runs
  // past the grid's right edge.
  const float cell_w = std::max(shared, _widest_child());
  // Kept between passes: the layout runs every frame and allocates nothing once warm.
  std::vector<float>& tops = _tops;
  std::vector<float>& heights = _heights;
  tops.assign(static_cast<std::size_t>(rows), 0.0f);
  heights.assign(static_cast<std::size_t>(rows), 0.0f);
  // Running top of the next row: heights of 20 and 30 with a separation of 8 give tops of 0 and
  // 28.
  float y = 0.0f;
  for (int r = 0; r < rows; ++r) {
    tops[static_cast<std::size_t>(r)] = y;
    heights[static_cast<std::size_t>(r)] = _row_height(r);
    y += heights[static_cast<std::size_t>(r)] + _v_separation;
  }
  each_cell(*this, [&](Control& c, int cell) {
    const int row = cell / _columns, column = cell % _columns;
    c.fit_rect({{static_cast<float>(column) * (cell_w + _h_separation), tops[static_cast<std::size_t>(row)]},
                {cell_w, heights[static_cast<std::size_t>(row)]}});
    // Has to follow fit_rect(), because the child places its own children against the size it has
    // just been given.
    c.layout_children();
  });
}

}  // namespace eng
