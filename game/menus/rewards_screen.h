// RewardsScreen: the scene "rewards", the player's chests in a two-column grid, each with its open
// button, or an empty state leading to the shop. Opening a chest plays over the whole screen:
//
//   0 s      dim fades in, the large chest shakes, "chest"
//   0.5 s    the shake stops, the halo rises for 0.32 s
//   0.82 s   flash, "reward", the lid flies open, and the chest is opened: removed and its contents
//            granted in one step
//   +0.22 s  the first reward row, then one every 0.1 s; 0.1 s after the last, the collect button
//
// A chest is used up only together with its grant, in one step at the lid. When the screen leaves the
// scene before the lid, the chest stays stored untouched; after it, the chest is gone and paid whether
// or not its rows and the collect button are ever shown.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_list.h"
#include "game/menus/chest_icon.h"
#include "game/menus/kit/kit_screen.h"
#include "game/progress/chest_types.h"
#include "game/scenes/scroll_drag_guard.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vx {

class RewardsScreen final : public KitScreen {
public:
  static constexpr eng::Color BACKGROUND{0.09f, 0.11f, 0.2f, 1.0f};
  static constexpr float BODY_TOP = 106.0f;
  static constexpr float CARD_HEIGHT = 248.0f;
  static constexpr float GAP = 12.0f;
  static constexpr double SHAKE_SECONDS = 0.5;
  static constexpr double GLOW_SECONDS = 0.32;
  static constexpr double LID_AT = SHAKE_SECONDS + GLOW_SECONDS;
  static constexpr double FIRST_ROW_DELAY = 0.22;
  static constexpr double ROW_STEP = 0.1;

  struct RewardRow {
    std::string name;
    std::string value;
    eng::Color color;
  };

  explicit RewardsScreen(ScreenContext& context);

  // The rows shown for a roll, in order: gold, gems, experience, a new hero, each only when present.
  [[nodiscard]] std::vector<RewardRow> reward_rows(const ChestRoll& roll) const;
  // Seconds after the tap at which reward row k (from 0) comes, and the collect button after n rows.
  [[nodiscard]] static double row_time(int k) { return LID_AT + FIRST_ROW_DELAY + ROW_STEP * k; }
  [[nodiscard]] static double collect_time(int rows) { return rows > 0 ? row_time(rows - 1) + ROW_STEP : row_time(0); }

  // Starts the opening of chest i; false when ignored (a drag, an opening under way, no such chest).
  bool open(std::int64_t index);
  // Ends the opening view: only once the collect button exists.
  void collect();
  [[nodiscard]] bool is_opening() const { return _modal_open; }
  [[nodiscard]] ChestIcon* opening_chest() const { return _big_chest; }
  [[nodiscard]] eng::Button* collect_button() const { return _collect; }
  [[nodiscard]] int shown_rows() const { return _rows_shown; }

  [[nodiscard]] bool on_back_pressed() override;

protected:
  void build() override;
  void process(double dt) override;
  void exit_tree() override;

private:
  void _refresh_count();
  void _rebuild();
  void _build_grid(const std::vector<ChestEntry>& chests);
  void _build_empty();
  void _lid();
  void _add_row(int k);
  void _add_collect();

  eng::Label* _count = nullptr;
  eng::Control* _content = nullptr;
  ScrollDragGuardRef _guard;

  // The opening under way.
  bool _modal_open = false;
  bool _granted = false;
  std::int64_t _index = -1;
  double _elapsed = 0.0;
  ChestIcon* _big_chest = nullptr;
  eng::Button* _collect = nullptr;
  std::vector<RewardRow> _rows;
  int _rows_shown = 0;
};

}  // namespace vx
