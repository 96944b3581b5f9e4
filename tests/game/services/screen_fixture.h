// The menu fixture entering one screen of the menus, in English, with the last toast's text at hand.
#pragma once

#include "tests/game/services/menu_fixture.h"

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
  std::string last_toast() const {
    Scene* scene = game->scenes().current_scene();
    for (int i = scene ? scene->get_child_count() - 1 : -1; i >= 0; --i) {
      eng::Node* child = scene->get_child(i);
      if (child->get_name() != "Toast" || child->is_queued_for_deletion()) continue;
      if (const auto* label = dynamic_cast<const eng::Label*>(child->find_node("ToastLabel"))) return label->get_text();
    }
    return {};
  }
  std::string button_text(std::string_view name) const {
    const auto* b = named<eng::Button>(name);
    return b ? b->get_text() : std::string("<none>");
  }
};

}  // namespace vx
