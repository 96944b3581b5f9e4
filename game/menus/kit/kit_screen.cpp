// The screen skeleton.
#include "game/menus/kit/kit_screen.h"

#include "engine/ui/color_rect.h"
#include "engine/ui/viewport.h"
#include "game/scenes/toast_helper.h"

namespace vx {

// Runs the set-up of a menu screen and its shared parts: ready measures the viewport and then
// calls the derived build, which can add the background, top bar and modal layer. The last two
// stay null until added, so closing and the back key check the layer first.
KitScreen::KitScreen(std::string name, ScreenContext& context, const KitStyle& style)
    : Scene(std::move(name)), _context(context), _kit(style) {}

void KitScreen::ready() {
  // Read before build, which lays out with vp(); without a viewport the size stays at its 720 by
  // 1280 default.
  if (const eng::Viewport* viewport = get_viewport()) _vp = viewport->get_size();
  build();
}

void KitScreen::add_background(eng::Color color) {
  auto* bg = create_child<eng::ColorRect>(color, "Background");
  bg->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  bg->set_mouse_filter(eng::MouseFilter::IGNORE);
}

TopBar& KitScreen::add_top_bar(std::string_view title, const TopBarLook& look) {
  _top_bar = std::make_unique<TopBar>(_kit, *this, _vp, title, t("back"), look);
  _top_bar->back_button().pressed.connect(*this, [this] {
    click();
    _context.scenes.goto_scene("menu");
  });
  return *_top_bar;
}

ModalLayer& KitScreen::add_modal_layer() {
  if (!_modal_layer) _modal_layer = create_child<ModalLayer>();
  return *_modal_layer;
}

void KitScreen::close_modal() {
  if (_modal_layer) _modal_layer->clear();
  // Runs even when no layer exists or it was already empty, so an override must cope with that.
  on_modal_closed();
}

bool KitScreen::on_back_pressed() {
  if (!_modal_layer || !_modal_layer->has_modal()) return false;
  click();
  close_modal();
  return true;
}

void KitScreen::show_toast(std::string_view text, eng::Color color) { (void)ToastHelper::show(this, text, color); }

}  // namespace vx
