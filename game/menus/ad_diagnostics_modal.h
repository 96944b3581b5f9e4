// AdDiagnosticsModal: the ad diagnostics view that the settings screen opens on ad-test builds, for
// whoever tests the rewarded videos on a device. It shows, for each of the game's two placements (the
// shop's free gems and the result card's bonus gold), the platform's diagnostics line one field a
// line (stage, unit, init, code, description), whether a rewarded video can be shown at all, and the
// reason and code of the last failed one. REFRESH reads them again; CLOSE, a tap on the dim or the
// back key (through its host) ends it.
#pragma once

#include "engine/ui/label.h"
#include "game/menus/kit/modal_card.h"
#include "game/menus/kit/screen_context.h"
#include "game/menus/kit/screen_kit.h"

#include <array>
#include <string>
#include <string_view>

namespace vx {

class AdDiagnosticsModal final : public SelfClosingModal {
public:
  static constexpr std::array<std::string_view, 2> PLACEMENTS{"shop_gems", "post_battle_gold"};
  static constexpr float CARD_HEIGHT = 600.0f;

  explicit AdDiagnosticsModal(ScreenContext& context);

  // The text shown: per placement its name and the diagnostics line's fields one a line, then the
  // rewarded-video line and the last error.
  [[nodiscard]] std::string report() const;
  // Reads the platform again.
  void refresh();

  // The diagnostics line "Stage: A | Unit: B | ..." as one field a line.
  [[nodiscard]] static std::string field_lines(std::string_view line);

protected:
  void ready() override;

private:
  ScreenContext& _context;
  ScreenKit _kit{kit_styles::SETTINGS};
  eng::Label* _text = nullptr;
};

}  // namespace vx
