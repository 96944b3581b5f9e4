// What every modal shares: its card centred in the viewport and the pop-in that brings it up, and the
// base of the modals that end with a signal and free themselves.
#pragma once

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/draw/color.h"
#include "engine/ui/control.h"
#include "engine/ui/panel.h"
#include "game/menus/kit/screen_kit.h"

#include <functional>
#include <string>

namespace vx {

class ModalLayer;

// The card's width: the smaller of the viewport's width less the margin, and the largest width.
[[nodiscard]] float card_width(eng::Vec2 vp, float margin, float largest);
// The top-left corner that centres a card of that size in the viewport.
[[nodiscard]] eng::Vec2 centred(eng::Vec2 vp, eng::Vec2 size);

// Scales the control from `from` to 1 about its centre with the overshooting ease-out.
void pop_in(eng::Control& control, float from, double seconds);

// A card of the kit at the centre of the viewport, its content clipped.
eng::Panel* centred_card(const ScreenKit& kit, eng::Node& parent, eng::Vec2 vp, eng::Vec2 size,
                         std::string name = "Card");

// The arguments of a modal built by a static `open_in`: it lives on the caller's layer, keeps no
// state, and reports through the two functions (either may be empty: the dim and the close button
// then do nothing, a message shows inside the card instead of a toast).
struct OpenIn {
  ModalLayer& layer;
  eng::Vec2 vp;
  std::function<void()> on_close;
  std::function<void(const std::string&, eng::Color)> on_toast;
};

// The frame of such a modal, in order: the layer emptied and taking taps, a black dim of that
// opacity whose press calls on_close, and the kit's card (centred, clipped) popping in from
// `pop_from` over `pop_seconds`. Returns the card for the builder to fill.
eng::Panel* open_in_frame(const OpenIn& args, const ScreenKit& kit, float dim_opacity, eng::Vec2 card_size,
                          float pop_from, double pop_seconds);

// A modal that builds itself when it enters the scene, fills the viewport, takes every tap and ends
// by emitting `closed` and freeing itself.
class SelfClosingModal : public eng::Control {
public:
  eng::Signal<> closed;

  explicit SelfClosingModal(std::string name);

  // Emits `closed` once, then hides the modal and frees it at the end of the frame.
  void close();
  [[nodiscard]] bool is_closing() const { return _closing; }

private:
  bool _closing = false;
};

}  // namespace vx
