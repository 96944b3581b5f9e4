// ModalDim: the full-screen fill under a modal's card. It takes every tap that misses the card and
// reacts to the press itself (a touch or a mouse button going down), not to the release: buttons act
// on release, so a press that starts on the dim never becomes a button's tap.
#pragma once

#include "engine/core/signal.h"
#include "engine/ui/color_rect.h"

namespace vx {

class ModalDim final : public eng::ColorRect {
public:
  eng::Signal<> pressed_down;

  explicit ModalDim(float opacity, std::string name = "Dim", eng::Color color = eng::Color::BLACK)
      : eng::ColorRect(color.with_alpha(opacity), std::move(name)) {
    set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
    set_mouse_filter(eng::MouseFilter::STOP);
  }

  bool gui_input(const eng::InputEvent& event, eng::Vec2 local) override {
    (void)local;
    const eng::PointerEvent* p = eng::as_pointer(event);
    if (!p) return false;
    if (p->phase == eng::PointerPhase::PRESS) pressed_down.emit();
    return p->phase != eng::PointerPhase::HOVER;
  }
};

}  // namespace vx
