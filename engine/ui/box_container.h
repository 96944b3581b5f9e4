// BoxContainer: lays its child controls out in a row (HBoxContainer) or a column (VBoxContainer),
// each at its minimum size along the axis and filling the box across it; children marked to expand
// share what is left over. Hidden children take no room.
#pragma once

#include "engine/ui/control.h"

namespace eng {

enum class BoxAxis { HORIZONTAL, VERTICAL };
enum class BoxAlign { BEGIN, CENTER, END };

class BoxContainer : public Control {
public:
  std::string_view get_type_name() const override { return "BoxContainer"; }
  explicit BoxContainer(BoxAxis axis, std::string name = {});

  void set_separation(float s) { _separation = s; }
  // Where the children sit along the axis when none expands and there is room to spare.
  void set_alignment(BoxAlign a) { _align = a; }

  float get_separation() const { return _separation; }
  BoxAxis get_axis() const { return _axis; }

  void layout_children() override;

protected:
  Vec2 _content_minimum_size() const override;

private:
  BoxAxis _axis;
  BoxAlign _align = BoxAlign::BEGIN;
  float _separation = 8.0f;
};

class VBoxContainer : public BoxContainer {
public:
  std::string_view get_type_name() const override { return "VBoxContainer"; }
  explicit VBoxContainer(std::string name = {}) : BoxContainer(BoxAxis::VERTICAL, std::move(name)) {}
};

class HBoxContainer : public BoxContainer {
public:
  std::string_view get_type_name() const override { return "HBoxContainer"; }
  explicit HBoxContainer(std::string name = {}) : BoxContainer(BoxAxis::HORIZONTAL, std::move(name)) {}
};

}  // namespace eng
