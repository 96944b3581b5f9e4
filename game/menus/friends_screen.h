// FriendsScreen: the scene "friends", the player's social page. Its own friend code (a tap copies it),
// the account card, a row to add a friend by code, three tabs (friends, incoming requests, battle
// invites) with their counts, the chosen tab's cards with their actions, and the weekly board of
// friends. Every list and every action belongs to the online hub: the screen reads the lists afresh on
// each change and shows the outcome of each action as a toast. Signed in, the hub's lists are the
// server's and are refreshed quietly every 15 s while the screen is shown.
//
//   ┌ [< BACK]        👥 FRIENDS          [MY ID: VX-A7K2] ┐  14
//   │ account card                                         │ 122
//   │ [ FRIEND ID (E.G. VX-A7K2)        ] [ ➕ ADD ]       │ 290
//   │ [👥 FRIENDS (n)] [📩 REQUESTS (n)] [⚔ INVITES (n)]   │ 378
//   │ [ 🏆 Weekly top among friends                      ] │ 460
//   │ cards of the chosen tab, scrolling                   │ 546
//   └──────────────────────────────────────────────────────┘
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_list.h"
#include "game/menus/kit/kit_screen.h"
#include "game/online/online_pvp.h"
#include "game/scenes/scroll_drag_guard.h"

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace vx {

class FriendsScreen final : public KitScreen {
public:
  static constexpr std::string_view TAB_LIST = "list";
  static constexpr std::string_view TAB_REQUESTS = "requests";
  static constexpr std::string_view TAB_INVITES = "invites";
  static constexpr std::array<std::string_view, 3> TABS = {TAB_LIST, TAB_REQUESTS, TAB_INVITES};
  static constexpr double REFRESH_SECONDS = 15.0;
  static constexpr float LIST_TOP = 546.0f;
  static constexpr std::size_t CODE_MAX_LENGTH = 16;
  static constexpr eng::Color GREEN_TOAST{0.42f, 0.92f, 0.56f, 1.0f};
  static constexpr eng::Color RED_TOAST{1.0f, 0.45f, 0.4f, 1.0f};
  static constexpr eng::Color YELLOW_TOAST{1.0f, 0.84f, 0.28f, 1.0f};
  static constexpr eng::Color BLUE_TOAST{0.55f, 0.9f, 1.0f, 1.0f};

  explicit FriendsScreen(ScreenContext& context);

  void select_tab(std::string_view tab);
  [[nodiscard]] const std::string& current_tab() const { return _current_tab; }
  // Opens the weekly board of friends on the modal layer.
  void open_weekly();
  [[nodiscard]] bool on_back_pressed() override;
  // Rebuilds the list whole; how often it ran (an idle screen rebuilds nothing).
  [[nodiscard]] int rebuilds() const { return _rebuilds; }

protected:
  void build() override;

private:
  void _build_top_bar();
  void _build_account_card();
  void _build_add_row();
  void _on_friends_updated();
  void _refill_tabs();
  void _rebuild_list();
  struct CardSpec {
    std::string name;
    float height = 146.0f;
    float left = 24.0f;  // where the texts start
    std::string title;
    std::string title_name;
    float title_size = 29.0f;
    eng::Color title_color;
    std::string info;
    std::string info_name;
    std::string action_name;
    std::string action_text;
    float action_width = 196.0f;
    eng::Color action_color;
    std::function<void()> action;
    std::string drop_name;
    std::function<void()> drop;
  };
  eng::Panel* _add_card(const CardSpec& spec, float w);
  void _add_friend_card(const nlohmann::json& f, float w);
  void _add_request_card(const nlohmann::json& r, float w);
  void _add_invite_card(const nlohmann::json& inv, float w);
  void _add_empty_box(std::string_view key, float w);
  void _add_friend();
  void _on_action_result(bool ok, const std::string& message);
  void _challenge(const std::string& friend_id);
  void _join(const std::string& room_code);
  [[nodiscard]] nlohmann::json _list_of(std::string_view tab) const;
  [[nodiscard]] bool _weekly_open() const;

  OnlinePvP* _hub = nullptr;
  std::string _current_tab{TAB_LIST};
  std::string _last_code;
  eng::Button* _my_code = nullptr;
  eng::LineEdit* _code_input = nullptr;
  std::array<eng::Button*, 3> _tabs{};
  eng::ScrollList* _list = nullptr;
  ScrollDragGuardRef _guard;
  int _rebuilds = 0;
};

}  // namespace vx
