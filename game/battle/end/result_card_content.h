// What the result card at the end of a battle shows, as a pure function of plain inputs: the card's
// size and place, its title, star line and reward lines, the bonus button, the button that leads on,
// the home button and the challenge button. The card node only lays these out and wires the presses.
//
//   ┌────────── card (852 after a win, 760 after a loss) ──────────┐
//   │                 VICTORY!                       title at 20    │
//   │                 ⭐ ⭐ ☆                         stars (campaign) │
//   │        🏆 +12 TROPHIES / 💰 +40 GOLD / ...      reward lines    │
//   │ [ 🎬 BONUS +60 GOLD ]                           456, 76 high   │
//   │ [ ➡ NEXT STAGE ]                                548, 88 high   │
//   │ [ 🏠 HOME ]                                     652, 80 high   │
//   │ [ 🔥 Challenge a friend ]                       748 (wins only) │
//   └───────────────────────────────────────────────────────────────┘
#pragma once

#include "engine/core/math.h"
#include "engine/draw/color.h"
#include "game/core/i18n.h"
#include "game/progress/battle_tables.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vx {

enum class ResultMode { ARENA, CAMPAIGN, TOURNAMENT, ONLINE };

// What the primary button does.
enum class ResultNext {
  EPILOGUE,    // the campaign's last chapter story, then the map
  NEXT_STAGE,  // the next campaign stage, after its chapter story when one is due
  NEXT_FIGHT,  // the tournament's next fight
  TO_ARENA,    // the arena screen (a tournament won or lost)
  REMATCH,     // an online rematch offer
  REPLAY,      // the same battle mode again
};

// The bonus button's look: a video to watch, the free hourly bonus, its running cooldown, or claimed.
enum class BonusLook { VIDEO, FREE, WAITING, CLAIMED };

struct ResultCardInputs {
  bool won = false;
  BattleResult result;
  bool is_online_pvp = false;
  bool is_web_portal = false;  // the portal build never offers the challenge share
  bool has_rewarded_ads = false;
  std::int64_t free_bonus_cooldown_left = 0;  // seconds
  eng::Vec2 vp{720.0f, 1280.0f};
};

struct BonusButton {
  BonusLook look = BonusLook::FREE;
  std::string text;
  eng::Color color;
  float text_size = 26.0f;
  bool enabled = true;
};

struct ResultCardContent {
  static constexpr float WIN_HEIGHT = 852.0f;
  static constexpr float LOSS_HEIGHT = 760.0f;
  static constexpr float BUTTON_INSET = 36.0f;
  static constexpr float BONUS_TOP = 456.0f, BONUS_HEIGHT = 76.0f;
  static constexpr float NEXT_TOP = 548.0f, NEXT_HEIGHT = 88.0f, NEXT_TEXT = 30.0f;
  static constexpr float HOME_TOP = 652.0f, HOME_HEIGHT = 80.0f, HOME_TEXT = 28.0f;
  static constexpr float SHARE_TOP = 748.0f, SHARE_HEIGHT = 78.0f, SHARE_TEXT = 27.0f;
  static constexpr float LINES_TEXT = 34.0f, STARS_TEXT = 52.0f;
  static constexpr eng::Color NEXT_COLOR{0.24f, 0.72f, 0.42f, 1.0f};
  static constexpr eng::Color HOME_COLOR{0.28f, 0.38f, 0.6f, 1.0f};
  static constexpr eng::Color SHARE_COLOR{0.92f, 0.36f, 0.14f, 1.0f};
  static constexpr eng::Color STARS_COLOR{1.0f, 0.86f, 0.22f, 1.0f};

  ResultMode mode = ResultMode::ARENA;
  eng::Rect2 card;
  std::string title;
  float title_size = 72.0f;
  eng::Color title_color;
  std::string stars;  // empty: no star line
  std::string lines;  // the reward lines joined by line breaks
  eng::Rect2 lines_box;
  BonusButton bonus;
  ResultNext next = ResultNext::REPLAY;
  std::string next_text;
  std::int64_t next_stage = 0;  // the stage NEXT_STAGE starts
  std::string home_text;
  std::string_view home_scene;
  bool has_challenge = false;
  std::string challenge_text;
};

[[nodiscard]] ResultMode result_mode(const BattleResult& result, bool is_online_pvp);
[[nodiscard]] ResultCardContent result_card_content(const ResultCardInputs& in, const I18n& i18n);
// The bonus button as built, and after a claim.
[[nodiscard]] BonusButton bonus_button(bool has_rewarded_ads, std::int64_t cooldown_left, const I18n& i18n);
[[nodiscard]] BonusButton claimed_bonus_button(const I18n& i18n);

}  // namespace vx
