// HudBar: a status bar of the battle screen. Its track and its fill are rounded boxes painted once
// into cached textures; the value only moves the clip that shows part of the fill, so a bar that
// changes every frame tessellates nothing and allocates nothing.
#pragma once

#include "engine/draw/color.h"
#include "engine/draw/style_box.h"
#include "engine/ui/control.h"
#include "engine/ui/style_box_art.h"

#include <string>

namespace vx {

class HudBar final : public eng::Control {
 public:
  static constexpr eng::Color TRACK{0.03f, 0.04f, 0.08f, 0.65f};
  static constexpr float RADIUS = 10.0f;

  HudBar(eng::Color fill, double max_value, std::string name = {});

  std::string_view get_type_name() const override { return "ProgressBar"; }

  void set_max(double max_value) { _max = max_value > 0.0 ? max_value : 1.0; }
  void set_value(double value) { _value = value; }
  void set_fill_color(eng::Color c) { _fill.bg_color = c; }
  void set_track_color(eng::Color c) { _track.bg_color = c; }
  double get_value() const { return _value; }
  double get_max() const { return _max; }
  double ratio() const;
  eng::Color fill_color() const { return _fill.bg_color; }

 protected:
  void draw(eng::Canvas& canvas) override;

 private:
  eng::StyleBox _track;
  eng::StyleBox _fill;
  eng::StyleBoxArt _track_art;
  eng::StyleBoxArt _fill_art;
  double _max = 1.0;
  double _value = 0.0;
};

}  // namespace vx
