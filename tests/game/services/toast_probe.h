// The text of the newest toast shown on a screen; "" when none is.
#pragma once

#include "engine/ui/label.h"
#include "game/scenes/scene.h"

#include <string>

namespace vx {

inline std::string newest_toast(const Scene* scene) {
  for (int i = scene ? scene->get_child_count() - 1 : -1; i >= 0; --i) {
    const eng::Node* child = scene->get_child(i);
    if (child->get_name() != "Toast" || child->is_queued_for_deletion()) continue;
    if (const auto* label = dynamic_cast<const eng::Label*>(child->find_node("ToastLabel"))) return label->get_text();
  }
  return {};
}

}  // namespace vx
