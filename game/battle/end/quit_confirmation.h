// QuitConfirmation: "LEAVE STAGE?" over the battle, opened by the menu button and the back key. The
// battle goes on behind it (it pauses nothing). Its two buttons only report; the owner acts.
//
//   ┌──────── 440 × 270 ────────┐
//   │       LEAVE STAGE?        │
//   │  Current round progress   │
//   │      will be lost.        │
//   │ [ QuitNoBtn ] [QuitYesBtn]│
//   └───────────────────────────┘
#pragma once

#include "engine/core/math.h"
#include "engine/core/signal.h"
#include "engine/ui/control.h"
#include "game/core/i18n.h"

namespace vx {

class QuitConfirmation final : public eng::Control {
public:
  static constexpr eng::Vec2 CARD_SIZE{440.0f, 270.0f};
  static constexpr eng::Vec2 BUTTON_SIZE{186.0f, 58.0f};

  eng::Signal<> no_pressed;
  eng::Signal<> yes_pressed;

  QuitConfirmation(const I18n& i18n, eng::Vec2 vp);

  bool gui_input(const eng::InputEvent& event, eng::Vec2 local) override;

protected:
  void ready() override;

private:
  const I18n& _i18n;
  eng::Vec2 _vp;
};

}  // namespace vx
