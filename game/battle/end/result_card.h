// ResultCard: the card at the end of a battle, drawn on the battle screen's overlay over a dim that
// takes every tap. It lays out what result_card_content gives, keeps the bonus (BonusGold) as its
// child and reports the other three buttons; it never closes by itself.
#pragma once

#include "engine/core/signal.h"
#include "engine/ui/button.h"
#include "engine/ui/control.h"
#include "game/battle/end/bonus_gold.h"
#include "game/battle/end/result_card_content.h"

namespace vx {

class ResultCard final : public eng::Control {
public:
  static constexpr float DIM_ALPHA = 0.76f;
  static constexpr double POP_SECONDS = 0.35;

  eng::Signal<> next_pressed;
  eng::Signal<> home_pressed;
  eng::Signal<> share_pressed;

  ResultCard(ResultCardContent content, BonusGold::Services bonus);

  [[nodiscard]] const ResultCardContent& content() const { return _content; }
  [[nodiscard]] BonusGold& bonus() const { return *_bonus; }
  [[nodiscard]] eng::Button* next_button() const { return _next; }

protected:
  void ready() override;

private:
  void _show_bonus(const BonusButton& look);

  ResultCardContent _content;
  BonusGold* _bonus = nullptr;
  eng::Button* _bonus_button = nullptr;
  eng::Button* _next = nullptr;
};

}  // namespace vx
