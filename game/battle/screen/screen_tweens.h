// Small tween steps of the battle screen's shows: each sets one property of a control that may be
// gone by the time the step runs (the screen left the scene), and then does nothing.
#pragma once

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/draw/color.h"
#include "engine/ui/control.h"
#include "game/battle/battle_view_hooks.h"
#include "game/progress/catalog_color.h"

namespace vx::screen_tweens {

inline auto opacity_of(eng::Control* c) {
  eng::ObjectRef<eng::Control> ref(c);
  return [ref](float a) {
    if (eng::Control* n = ref.get()) n->set_opacity(a);
  };
}
inline auto scale_of(eng::Control* c) {
  eng::ObjectRef<eng::Control> ref(c);
  return [ref](float s) {
    if (eng::Control* n = ref.get()) n->set_scale({s, s});
  };
}
inline auto rotation_of(eng::Control* c) {
  eng::ObjectRef<eng::Control> ref(c);
  return [ref](float r) {
    if (eng::Control* n = ref.get()) n->set_rotation(r);
  };
}
inline auto position_of(eng::Control* c) {
  eng::ObjectRef<eng::Control> ref(c);
  return [ref](eng::Vec2 p) {
    if (eng::Control* n = ref.get()) n->set_position(p);
  };
}
inline auto free_of(eng::Node* n) {
  eng::ObjectRef<eng::Node> ref(n);
  return [ref] {
    if (eng::Node* node = ref.get()) node->queue_free();
  };
}

inline eng::Color to_color(BattleColor c) {
  return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), static_cast<float>(c.a)};
}
inline eng::Color to_color(CatalogColor c) {
  return {static_cast<float>(c.r), static_cast<float>(c.g), static_cast<float>(c.b), 1.0f};
}

}  // namespace vx::screen_tweens
