// KitScreen: the skeleton that every screen of the menus shares. When it enters the scene it reads the
// viewport size once and builds, in this order (later children draw over earlier ones and get taps
// first): the background, the screen's own controls (`build`), and on demand a top bar and a modal
// layer. Toasts go on the root itself, above all of them.
//
// The back key: with a modal open the screen plays "click", empties the layer and runs its close
// handler; with nothing open it answers false, so the scene manager goes back to the menu. Screens
// that take the key themselves override on_back_pressed.
#pragma once

#include "engine/core/math.h"
#include "engine/draw/color.h"
#include "game/menus/kit/modal_layer.h"
#include "game/menus/kit/screen_context.h"
#include "game/menus/kit/screen_kit.h"
#include "game/menus/kit/top_bar.h"
#include "game/scenes/scene.h"

#include <memory>
#include <string_view>

namespace vx {

class KitScreen : public Scene {
public:
  KitScreen(std::string name, ScreenContext& context, const KitStyle& style);

  [[nodiscard]] bool on_back_pressed() override;

  [[nodiscard]] eng::Vec2 vp() const { return _vp; }
  [[nodiscard]] const ScreenKit& kit() const { return _kit; }
  [[nodiscard]] ScreenContext& context() const { return _context; }
  // The layer, or nullptr on a screen that opens no modal.
  [[nodiscard]] ModalLayer* modal_layer() const { return _modal_layer; }
  [[nodiscard]] TopBar* top_bar() const { return _top_bar.get(); }

  // `show` of the toast helper on this screen's root.
  void show_toast(std::string_view text, eng::Color color = eng::Color::WHITE);
  void click() const { _context.audio.play_sfx("click"); }
  // The text of a key in the current language.
  [[nodiscard]] std::string t(std::string_view key) const { return _context.i18n.t(key); }

protected:
  // The screen's own controls, built once with vp() known.
  virtual void build() = 0;
  // After any modal closed (by its buttons, its dim, its signal or the back key).
  virtual void on_modal_closed() {}

  void ready() override;
  void add_background(eng::Color color = kit_colors::BACKGROUND);
  // A top bar whose back button plays "click" and goes to the menu.
  TopBar& add_top_bar(std::string_view title, const TopBarLook& look = {});
  ModalLayer& add_modal_layer();
  // Empties the modal layer and runs the close handler.
  void close_modal();

private:
  ScreenContext& _context;
  ScreenKit _kit;
  eng::Vec2 _vp{720.0f, 1280.0f};
  ModalLayer* _modal_layer = nullptr;
  std::unique_ptr<TopBar> _top_bar;
};

}  // namespace vx
