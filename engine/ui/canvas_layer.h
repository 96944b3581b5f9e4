// CanvasLayer: a numbered drawing layer. Everything below it is drawn in the layer's own pass, higher
// numbers on top of lower ones, and the higher layers get pointer events first. Nodes outside any
// layer belong to layer 0.
#pragma once

#include "engine/core/node.h"

#include <string>

namespace eng {

class CanvasLayer : public Node {
public:
  explicit CanvasLayer(int layer = 1, std::string name = {}) : Node(std::move(name)), _layer(layer) {}

  void set_layer(int layer) { _layer = layer; }
  void set_visible(bool visible) { _visible = visible; }

  int get_layer() const { return _layer; }
  bool is_visible() const { return _visible; }

private:
  int _layer = 1;
  bool _visible = true;
};

}  // namespace eng
