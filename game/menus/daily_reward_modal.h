// The daily reward calendar: seven days in two lines (four, then three), today's cell lit, the days
// taken in this cycle shaded and ticked, the claim and close buttons. The main menu builds it on its
// own modal layer; a claim always ends in a fresh menu, so the calendar is never redrawn in place.
//
//   ┌────────────── DAILY REWARD ──────────────┐
//   │ [DAY 1] [DAY 2] [DAY 3] [DAY 4]           │  grid top 84, or 108 under the missed-day notice
//   │ [DAY 5] [DAY 6] [DAY 7]                   │  cells 140 tall, lines 152 apart
//   │ [    CLAIM REWARD    ] [  CLOSE  ]        │  buttons 38 below the grid, card 100 below them
//   └──────────────────────────────────────────┘
#pragma once

#include "engine/core/math.h"
#include "engine/ui/panel.h"
#include "game/menus/kit/modal_layer.h"
#include "game/menus/kit/screen_context.h"
#include "game/menus/kit/screen_kit.h"
#include "game/progress/daily_tables.h"

#include <functional>
#include <string>
#include <string_view>

namespace vx {

struct DailyLayout {
  float card_width = 0.0f;
  float grid_top = 0.0f;
  float cell_width = 0.0f;
  float cell_height = 0.0f;
  float buttons_top = 0.0f;
  float card_height = 0.0f;

  // The top-left corner of day i's cell (i = 0..6) in the card.
  [[nodiscard]] eng::Vec2 cell_position(int i) const;
};

class DailyRewardModal {
public:
  static constexpr float CELL_HEIGHT = 140.0f;
  static constexpr float LINE_STEP = 152.0f;

  [[nodiscard]] static DailyLayout layout(eng::Vec2 vp, bool streak_was_reset);
  // "💰 70", "💎 6" or "🎁".
  [[nodiscard]] static std::string reward_text(const DailyRewardRow& row);
  // "+" and the icons of a booster list ("hammer:1,rocket:1"); a count only for a single kind above 1.
  [[nodiscard]] static std::string booster_line(std::string_view boosters);

  // Builds the calendar on the layer (emptied first). `on_close` runs after the close button emptied
  // the layer; `on_claimed` after a claim closed it.
  static eng::Panel* open(ModalLayer& layer, eng::Vec2 vp, ScreenContext& context, const ScreenKit& kit,
                          std::function<void()> on_close, std::function<void()> on_claimed);
};

// The confirmation to leave the game, opened by the menu's back key with nothing else open: a press on
// its dim or its "no" closes it (then `on_close`), "yes" quits.
class ExitConfirmation {
public:
  static constexpr eng::Vec2 CARD_SIZE{440.0f, 270.0f};

  static eng::Panel* open(ModalLayer& layer, eng::Vec2 vp, ScreenContext& context, const ScreenKit& kit,
                          std::function<void()> on_close);
};

}  // namespace vx
