// LuckyWheelModal: the wheel of eight prizes that the main menu opens. One spin a day is free, every
// further spin costs 120 gold, paid before the wheel turns; the wheel turns for 3.2 s, clicking for
// each sector that passes the pointer, and the sector under the pointer at the end is granted.
//
// The prize is drawn and stored as pending in the same write that takes the payment. It is granted
// when the spin ends, or, if the wheel leaves the screen first (a scene change, the game closing),
// as it leaves: a paid spin is never lost, and never paid twice. While it spins nothing closes it.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/menus/kit/modal_card.h"
#include "game/menus/kit/screen_context.h"
#include "game/menus/kit/screen_kit.h"
#include "game/progress/economy_records.h"

#include <array>
#include <numbers>
#include <string_view>

namespace vx {

struct WheelSector {
  std::string_view label;  // the shown text; the chest's comes from its rarity's name
  std::string_view kind;   // "gold", "gems", "booster", "chest"
  int amount = 0;
  std::string_view item;  // booster kind or chest rarity
  eng::Color color;
};

// The wheel's turning: sector i sits at i × 45° − 90° on the disc (sector 0 straight up, angles
// clockwise on screen), and the pointer at the top, so the sector under it at rotation r is the one
// whose angle plus r points up.
namespace wheel_math {
inline constexpr int SECTOR_COUNT = 8;
inline constexpr double TAU = 2.0 * std::numbers::pi;
inline constexpr double SECTOR_ANGLE = TAU / SECTOR_COUNT;
inline constexpr int FULL_TURNS = 5;
inline constexpr double JITTER = 0.16;  // of a sector, either way from its middle

// The rotation at which the spin from `rotation` stops: clockwise more than five full turns, with
// sector `winner` under the pointer, `jitter` (-0.16..0.16) of a sector from its middle.
[[nodiscard]] double end_rotation(double rotation, int winner, double jitter);
// The sector under the pointer at this rotation.
[[nodiscard]] int sector_at_pointer(double rotation);
// The step counted for the clicks: floor(rotation / sector angle).
[[nodiscard]] long long tick_step(double rotation);
}  // namespace wheel_math

class LuckyWheelModal final : public SelfClosingModal {
public:
  static constexpr std::int64_t SPIN_GOLD_COST = 120;
  static constexpr double SPIN_SECONDS = 3.2;
  static constexpr std::array<WheelSector, 8> SECTORS = {{
      {"75 💰", "gold", 75, "", {0.95f, 0.72f, 0.16f, 1.0f}},
      {"🔨 ×1", "booster", 1, "hammer", {0.9f, 0.42f, 0.18f, 1.0f}},
      {"4 💎", "gems", 4, "", {0.24f, 0.66f, 0.96f, 1.0f}},
      {"🔀 ×1", "booster", 1, "shuffle", {0.46f, 0.36f, 0.88f, 1.0f}},
      {"160 💰", "gold", 160, "", {0.86f, 0.56f, 0.14f, 1.0f}},
      {"", "chest", 1, "rare", {0.22f, 0.72f, 0.48f, 1.0f}},
      {"➕ ×1", "booster", 1, "extra", {0.18f, 0.62f, 0.74f, 1.0f}},
      {"12 💎", "gems", 12, "", {0.92f, 0.28f, 0.46f, 1.0f}},
  }};

  explicit LuckyWheelModal(ScreenContext& context);

  // Grants the sector's prize at once (the index clamped to 0..7).
  void grant_sector_reward(int index);
  // The sector's shown text in the current language.
  [[nodiscard]] std::string sector_text(int index) const;
  [[nodiscard]] static WheelPrize prize_of(int index);

  [[nodiscard]] bool is_spinning() const { return _spinning; }
  [[nodiscard]] double rotation() const { return _rotation; }
  [[nodiscard]] int winner() const { return _winner; }
  [[nodiscard]] const eng::Label& result_line() const { return *_result; }
  [[nodiscard]] eng::Button& spin_button() const { return *_spin; }

  // The spin button's press, and the dim's and close button's.
  void spin();
  void try_close();

protected:
  void ready() override;
  void process(double dt) override;
  void exit_tree() override;

private:
  void _refresh_buttons();
  void _spin_end();
  void _set_rotation(double rotation);

  ScreenContext& _context;
  ScreenKit _kit{kit_styles::WHEEL};
  eng::Control* _disc = nullptr;
  eng::Label* _result = nullptr;
  eng::Button* _spin = nullptr;
  eng::Button* _close = nullptr;
  double _rotation = 0.0;
  long long _last_tick = 0;
  int _winner = 0;
  bool _spinning = false;
};

}  // namespace vx
