// QuestsModal: the list of repeating quests that the main menu opens: one row per quest with its name,
// the reward of its current tier, a progress bar with the count, and the percentage reached or, once
// the tier is complete, a collect button. The rules are the progress service's; the modal shows the
// quest records and asks for the claims.
#pragma once

#include "engine/ui/scroll_list.h"
#include "game/menus/kit/modal_card.h"
#include "game/menus/kit/screen_context.h"
#include "game/menus/kit/screen_kit.h"
#include "game/scenes/scroll_drag_guard.h"

#include <cstdint>
#include <string>

namespace vx {

class QuestsModal final : public SelfClosingModal {
public:
  static constexpr float CARD_HEIGHT = 740.0f;
  static constexpr float ROW_HEIGHT = 114.0f;

  explicit QuestsModal(ScreenContext& context);

  // Rebuilds the rows from the current quest records.
  void refresh_list();

  // The percentage a quest short of its target shows: current / target × 100, cut to a whole number
  // and kept to 0..99, so it never reads 100 before the tier is complete.
  [[nodiscard]] static int percent(std::int64_t current, std::int64_t target);
  // "💰 %d", then "   💎 %d" with gems, then "   + %s" with the booster's icon.
  [[nodiscard]] static std::string reward_line(const QuestStatus& quest);

  [[nodiscard]] eng::ScrollList& list() const { return *_list; }

protected:
  void ready() override;

private:
  void _add_row(const QuestStatus& quest);

  ScreenContext& _context;
  ScreenKit _kit{kit_styles::QUESTS};
  eng::Panel* _card = nullptr;
  eng::ScrollList* _list = nullptr;
  ScrollDragGuardRef _guard;
  float _row_width = 0.0f;
};

}  // namespace vx
