// RingedDisc: a disc under a smaller one of another colour, both about one centre: the badge of a
// collection card and the icon of a shop card. The picture never changes, so it is painted once per
// colours and radii into a cached texture and drawn from it on every frame.
#pragma once

#include "engine/core/math.h"
#include "engine/draw/canvas.h"
#include "engine/draw/color.h"
#include "engine/ui/control.h"

#include <functional>
#include <string>

namespace vx {

class RingedDisc final : public eng::Control {
public:
  struct Look {
    float outer_radius = 0.0f;
    eng::Color outer;
    float inner_radius = 0.0f;
    eng::Color inner;
  };

  // Drawn about `centre`, in this control's coordinates.
  RingedDisc(const Look& look, eng::Vec2 centre, std::string name = "RingedDisc");

  // The cache's name of the picture: one per radii and colours.
  [[nodiscard]] const std::string& art_key() const { return _key; }
  [[nodiscard]] const Look& look() const { return _look; }

protected:
  void draw(eng::Canvas& canvas) override;

private:
  Look _look;
  eng::Vec2 _centre;
  std::string _key;
  std::function<void(eng::Canvas&)> _paint;
};

}  // namespace vx
