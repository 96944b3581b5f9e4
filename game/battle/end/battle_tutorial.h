// BattleTutorial: Sir Ray's seven-step coaching card in the player's first offline battle, the last
// station of the guided tour. It follows the first matches, fills the energy bar at step 6, points at
// the ability button at step 7 and ends for good when the ability fires (with the one-time bonus of
// 100 gold), when Skip is pressed, or when the result card opens.
//
//   ┌ TutorialCard (14, 198), vp width − 28 × 156 ─────────────────────┐
//   │ (Ray)  ⚔ SIR RAY — STEP 2 / 7                   [ TutorialSkipBtn ]│
//   │        Swipe or tap the two highlighted gems...                     │
//   │                                                 [ TutorialNextBtn ]│
//   └─────────────────────────────────────────────────────────────────────┘
//                                    👇 TutorialArrow (step 7, over the ability button)
//
// Steps move on by Next or by play: a match at step 1 or 2 goes to 3, at 3..5 to 6; nothing moves
// back. Nothing of a running tutorial is saved: leaving the battle in the middle shows it again next
// time. The card lets taps through outside its buttons.
#pragma once

#include "engine/core/math.h"
#include "engine/core/random.h"
#include "engine/core/signal.h"
#include "engine/ui/button.h"
#include "engine/ui/control.h"
#include "engine/ui/label.h"
#include "game/core/audio_manager.h"
#include "game/core/i18n.h"
#include "game/menus/kit/screen_kit.h"
#include "game/progress/game_manager.h"

#include <functional>
#include <optional>
#include <string>

namespace vx {

class BattleTutorial final : public eng::Control {
public:
  static constexpr int STEPS = 7;
  static constexpr int DRAW_ORDER = 60;  // above every other node of the battle screen
  static constexpr eng::Color BONUS_COLOR{1.0f, 0.86f, 0.25f, 1.0f};

  struct Services {
    GameManager& progress;
    const I18n& i18n;
    AudioManager& audio;
    eng::Pcg32& looks;
  };
  // What the tutorial asks of the battle and its screen.
  struct Hooks {
    std::function<void()> highlight_move;  // step 2: the board's move hint
    std::function<void()> grant_energy;    // step 6: the full energy bar
    std::function<std::optional<eng::Rect2>()> ability_button;  // its screen rectangle, when it exists
    std::function<void(const std::string&, eng::Color)> popup;  // the combo popup line
  };

  // Once, when the tutorial ended (and freed itself).
  eng::Signal<> ended;

  // Whether this battle shows the card: offline, while the tour's battle flag is not set.
  [[nodiscard]] static bool should_start(const GameManager& progress, bool is_online_pvp);

  BattleTutorial(Services services, Hooks hooks, eng::Vec2 vp);

  // Builds the card and enters step 1; call once it is in the tree.
  void start();
  void set_step(int step);
  void on_player_matched(int cascade_step);
  void on_ability_used();
  // Sets the save flags, clears the tour's step and removes the card; pays nothing.
  void finish();

  [[nodiscard]] int step() const { return _step; }
  [[nodiscard]] bool is_finished() const { return _finished; }

private:
  void _place_arrow();
  void _remove_arrow();

  Services _s;
  Hooks _hooks;
  eng::Vec2 _vp;
  ScreenKit _kit;
  int _step = 0;
  bool _finished = false;
  eng::Control* _card = nullptr;
  eng::Label* _header = nullptr;
  eng::Label* _body = nullptr;
  eng::Button* _next = nullptr;
  eng::Label* _arrow = nullptr;
};

}  // namespace vx
