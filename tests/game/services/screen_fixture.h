// The menu fixture entering one screen of the menus, in English, with the last toast's text at hand.
#pragma once

#include "tests/game/services/menu_fixture.h"
#include "tests/game/services/toast_probe.h"

#include <string>

namespace vx {

struct ScreenFixture : MenuFixture {
  template <class T>
  T& enter(std::string_view key) {
    game->i18n().set_language("en");
    show_menu();
    game->scenes().goto_scene(key);
    settle();
    return *static_cast<T*>(game->scenes().current_scene());
  }
  // The text of the newest toast on the screen; "" when none is shown.
  std::string last_toast() const { return newest_toast(game->scenes().current_scene()); }
  // A tap on a control inside a named ancestor (a card of a list).
  void tap_in(std::string_view ancestor, std::string_view name) {
    eng::Node* a = named(ancestor);
    ASSERT_NE(a, nullptr) << ancestor;
    auto* c = dynamic_cast<eng::Control*>(a->find_node(name));
    ASSERT_NE(c, nullptr) << name;
    tap(c->get_global_rect().center());
  }
  // A control on the invite popup's own layer, above every scene.
  template <class T = eng::Control>
  T* popup(std::string_view name) const {
    for (int i = 0; i < viewport->get_child_count(); ++i)
      if (viewport->get_child(i)->get_name() == "InviteLayer")
        return dynamic_cast<T*>(viewport->get_child(i)->find_node(name));
    return nullptr;
  }
  std::string popup_text(std::string_view name) const {
    const auto* l = popup<eng::Label>(name);
    return l ? l->get_text() : std::string("<none>");
  }
  std::string button_text(std::string_view name) const {
    const auto* b = named<eng::Button>(name);
    return b ? b->get_text() : std::string("<none>");
  }
};

}  // namespace vx
