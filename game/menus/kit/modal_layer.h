// ModalLayer: the full-screen layer of a screen that holds at most one modal.
//
//   empty ──open──► holding one modal (takes every tap) ──clear / the modal closes itself──► empty
//
// While it is empty every tap passes through it to the content below. Opening a modal first empties
// it, so a second modal replaces the first. Emptying hides the modal at once (so the very next tap
// already reaches the content) and frees it at the end of the frame, which makes it safe to empty
// the layer from inside a handler of the modal's own buttons.
#pragma once

#include "engine/ui/control.h"

#include <memory>
#include <utility>

namespace vx {

class ModalLayer final : public eng::Control {
public:
  explicit ModalLayer(std::string name = "ModalLayer");

  // Empties the layer, adds the modal, takes taps; the modal, or nullptr when it could not be added.
  template <class T>
  T* open(std::unique_ptr<T> modal) {
    clear();
    T* added = add_child(std::move(modal));
    if (added) take_taps();
    return added;
  }
  // Hides and frees every modal on it and lets taps through again. Nothing happens on an empty layer.
  void clear();
  void take_taps() { set_mouse_filter(eng::MouseFilter::STOP); }
  void let_taps_through() { set_mouse_filter(eng::MouseFilter::IGNORE); }

  // A modal that is not on its way out.
  [[nodiscard]] bool has_modal() const { return modal() != nullptr; }
  [[nodiscard]] eng::Node* modal() const;
  [[nodiscard]] bool takes_taps() const { return get_mouse_filter() != eng::MouseFilter::IGNORE; }
};

}  // namespace vx
