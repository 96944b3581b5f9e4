// GridContainer: lays its child controls out in rows of a fixed number of columns, left to right and
// top to bottom. The columns share the grid's width equally (never narrower than their widest child);
// each row is as tall as its tallest child. Hidden children take no cell.
#pragma once

#include "engine/ui/control.h"

#include <vector>

namespace eng {

class GridContainer : public Control {
public:
  std::string_view get_type_name() const override { return "GridContainer"; }
  explicit GridContainer(int columns = 1, std::string name = {});

  void set_columns(int columns) { _columns = columns < 1 ? 1 : columns; }
  void set_separation(float h, float v) {
    _h_separation = h;
    _v_separation = v;
  }

  int get_columns() const { return _columns; }
  float get_h_separation() const { return _h_separation; }
  float get_v_separation() const { return _v_separation; }

  void layout_children() override;

protected:
  Vec2 _content_minimum_size() const override;

private:
  // The widest minimum width of any child, and each row's tallest minimum height.
  float _widest_child() const;
  float _row_height(int row) const;
  int _visible_count() const;

  int _columns = 1;
  float _h_separation = 8.0f;
  float _v_separation = 8.0f;
  std::vector<float> _tops;
  std::vector<float> _heights;
};

}  // namespace eng
