// Cards, pop-ins and the self-closing modal.
#include "game/menus/kit/modal_card.h"

#include "engine/core/tween.h"
#include "game/menus/kit/modal_dim.h"
#include "game/menus/kit/modal_layer.h"

#include <algorithm>

namespace vx {

// Places, animates and closes the cards of modals. open_in_frame prepares the caller's layer, adds
// the dim, then has centred_card build the card and pop_in animate it. SelfClosingModal is the
// other route: an object that ends itself through close.
float card_width(eng::Vec2 vp, float margin, float largest) { return std::min(vp.x - margin, largest); }

// A 600 by 800 card in a 720 by 1280 viewport lands at (60, 240); a card larger than the viewport
// gets a negative corner.
eng::Vec2 centred(eng::Vec2 vp, eng::Vec2 size) { return {(vp.x - size.x) / 2.0f, (vp.y - size.y) / 2.0f}; }

void pop_in(eng::Control& control, float from, double seconds) {
  // The pivot is taken from the size at this moment, so the control must be sized before the call.
  control.set_pivot_offset(control.get_size() * 0.5f);
  control.set_scale({from, from});
  eng::Control* target = &control;
  eng::Tween& tween = control.create_tween();
  tween.set_trans(eng::Trans::BACK).set_ease(eng::Ease::OUT);
  tween.tween_vec2([target](eng::Vec2 s) { target->set_scale(s); }, {from, from}, {1.0f, 1.0f}, seconds)
      .bind_to(control);
}

eng::Panel* centred_card(const ScreenKit& kit, eng::Node& parent, eng::Vec2 vp, eng::Vec2 size, std::string name) {
  eng::Panel* card = kit.panel(parent, centred(vp, size), size, {}, std::move(name));
  card->set_clip_contents(true);
  return card;
}

eng::Panel* open_in_frame(const OpenIn& args, const ScreenKit& kit, float dim_opacity, eng::Vec2 card_size,
                          float pop_from, double pop_seconds) {
  args.layer.clear();
  // Must follow clear, which lets taps through again.
  args.layer.take_taps();
  auto* dim = args.layer.create_child<ModalDim>(dim_opacity);
  // The handler captures a copy, because args is only a reference and the press comes after this
  // call has returned.
  std::function<void()> close = args.on_close;
  dim->pressed_down.connect(*dim, [close] {
    if (close) close();
  });
  eng::Panel* card = centred_card(kit, args.layer, args.vp, card_size);
  pop_in(*card, pop_from, pop_seconds);
  return card;
}

SelfClosingModal::SelfClosingModal(std::string name) : eng::Control(std::move(name)) {
  set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  set_mouse_filter(eng::MouseFilter::STOP);
}

void SelfClosingModal::close() {
  if (_closing) return;
  // Set before the signal, so a handler that calls close again returns at once and `closed` is not
  // emitted twice.
  _closing = true;
  closed.emit();
  set_visible(false);
  if (is_inside_tree()) queue_free();
}

}  // namespace vx
