// ArenaScreen: the scene of the key "arena": the player's league with its weekly prize, the computer
// player's difficulty with its campaign gates, the five arenas, and the ways into a duel (an arena
// battle, the online lobby, the tournament card). A locked difficulty or arena explains itself in the
// gate modal, which leads to the campaign. Every rule and stored choice is the progress service's.
#pragma once

#include "engine/ui/scroll_list.h"
#include "game/menus/kit/kit_screen.h"
#include "game/menus/kit/modal_card.h"
#include "game/progress/battle_tables.h"
#include "game/scenes/scroll_drag_guard.h"

#include <array>
#include <string>

namespace vx {

enum class ArenaButton { SELECTED, SELECT, LOCKED_GATE, LOCKED_TROPHIES };

class ArenaScreen final : public KitScreen {
public:
  explicit ArenaScreen(ScreenContext& context);

  // The arena that arena battles use: the stored one while it is open, else the first.
  [[nodiscard]] static std::string_view selected_arena(const GameManager& progress);
  // What an arena card's button offers.
  [[nodiscard]] static ArenaButton arena_button(const GameManager& progress, const ArenaRow& arena);
  // The difficulty shown as current: the stored one, never a locked level.
  [[nodiscard]] static int shown_difficulty(const GameManager& progress);

  void press_difficulty(int difficulty);
  void press_arena(std::size_t index);
  void open_gate(const std::string& body);
  void open_tournament();
  void open_online_lobby();

protected:
  void build() override;

private:
  void _build_league();
  void _build_difficulty();
  void _style_difficulty();
  void _rebuild_arenas();
  void _build_bottom();
  void _refresh_weekly();
  // The arguments of a card built by `open_in` on the emptied modal layer: closing clicks and empties
  // it, messages are the screen's toasts.
  OpenIn _open_in_args();

  eng::Button* _weekly = nullptr;
  std::array<eng::Button*, 3> _difficulty{};
  eng::ScrollList* _list = nullptr;
  ScrollDragGuardRef _guard;
};

}  // namespace vx
