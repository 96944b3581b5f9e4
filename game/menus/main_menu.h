// MainMenu: the hub of the game, the scene of the key "menu". It shows the counters, the profile and
// the quests, wheel and daily buttons with their badges, the selected hero on a pedestal, the arena and
// tutorial line, the four mode buttons and two rows of screens. It opens the quests and lucky wheel
// modals, builds the daily reward calendar and the exit confirmation on its modal layer, and runs the
// menu's steps of the guided tour. It changes no progress itself: every change goes through the
// progress service.
//
// Three layers lie over the content: the modal layer, the tour's layer (drawing order 90, taps pass)
// and, above the toasts, the forced-update layer (120, empty until the update prompt exists). The
// online hub's own prompts lie above every scene, this one included.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/scene_navigator.h"
#include "game/menus/force_update_modal.h"
#include "game/menus/hero_portrait.h"
#include "game/menus/kit/kit_screen.h"
#include "game/menus/kit/modal_card.h"
#include "game/menus/onboarding_overlay.h"

#include <array>
#include <string>
#include <string_view>

namespace vx {

class MainMenu final : public KitScreen, public MainMenuTour {
public:
  static constexpr float HERO_TAP_RADIUS = 125.0f;
  static constexpr int ONBOARDING_LAYER = 90;
  static constexpr int FORCED_UPDATE_LAYER = 120;

  explicit MainMenu(ScreenContext& context);

  // The tour's card of the current step, unless a modal of the menu is open.
  void show_onboarding_if_needed() override;
  // The back key, first match wins: the hub's mandatory prompt swallows it and its optional one is
  // dismissed, the menu's own update prompt swallows it, the tour's guide is skipped, an open modal
  // closed (a spinning wheel stays), else the exit confirmation opens. Always true.
  [[nodiscard]] bool on_back_pressed() override;
  [[nodiscard]] MainMenuTour* main_menu_tour() override { return this; }

  void refresh_counters();
  void refresh_badges();

  // The menu's parts, for the screens and tests that look at it.
  [[nodiscard]] OnboardingOverlay* onboarding() const { return _guide.get(); }
  [[nodiscard]] eng::Control& onboarding_layer() const { return *_onboarding_layer; }
  [[nodiscard]] HeroPortrait* hero_figure() const { return _hero; }
  [[nodiscard]] eng::Vec2 hero_anchor() const { return {vp().x / 2.0f, vp().y * 0.34f}; }
  [[nodiscard]] eng::Button& quests_button() const { return *_quests; }
  [[nodiscard]] eng::Button& wheel_button() const { return *_wheel; }
  [[nodiscard]] eng::Button& daily_button() const { return *_daily; }
  [[nodiscard]] const eng::Label& gold_counter() const { return *_counters[0]; }
  [[nodiscard]] ForceUpdateModal* forced_update() const { return _forced_update.get(); }
  [[nodiscard]] eng::Control& forced_update_layer() const { return *_forced_update_layer; }

  void open_quests();
  void open_wheel();
  void open_daily();
  void open_exit_confirmation();
  void open_tournament();

  // The store or the game server demands an update: whatever the menu has open goes (a spinning
  // wheel stays under the prompt to finish its spin), and a mandatory prompt that nothing dismisses
  // covers the menu.
  void show_forced_update(std::string reason, std::string update_url);
  // The store's update went through: the prompt goes and the menu takes taps again.
  void clear_forced_update();

  bool gui_input(const eng::InputEvent& event, eng::Vec2 local_position) override;

protected:
  void build() override;
  void on_modal_closed() override;

private:
  void _open_online_lobby(OnlinePvP& hub);
  // The arguments of a card built by open_in: its close plays "click", empties the layer and refreshes.
  [[nodiscard]] OpenIn _open_in_args();
  void _connect_update_signals();
  void _build_background();
  void _build_counter_bar();
  void _build_utility_row();
  void _build_logo();
  void _build_pedestal();
  void _build_arena_line();
  void _build_mode_buttons();
  void _build_navigation();
  eng::Button* _nav_button(eng::Rect2 rect, std::string name, std::string_view text, eng::Color base, float size,
                           std::string_view scene_key);
  void _on_next();
  void _on_skip();
  void _free_guide();
  [[nodiscard]] bool _wheel_is_spinning() const;

  std::array<eng::Label*, 4> _counters{};
  eng::Button* _quests = nullptr;
  eng::Button* _wheel = nullptr;
  eng::Button* _daily = nullptr;
  eng::Button* _campaign = nullptr;
  eng::Button* _play = nullptr;
  eng::Button* _tournament = nullptr;
  eng::Button* _heroes = nullptr;
  HeroPortrait* _hero = nullptr;
  eng::Control* _onboarding_layer = nullptr;
  eng::Control* _forced_update_layer = nullptr;
  eng::ObjectRef<OnboardingOverlay> _guide;
  eng::ObjectRef<ForceUpdateModal> _forced_update;
};

}  // namespace vx
