// WeeklyModal: the weekly board of friends on the friends screen's modal layer: the rules, the time
// left in the week, one row per player by wins, and the claim of last week's prize chest. It asks the
// hub for the board when it opens and fills itself when the answer comes, if it is still open.
#pragma once

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_list.h"
#include "game/core/audio_manager.h"
#include "game/core/i18n.h"
#include "game/menus/kit/modal_layer.h"
#include "game/menus/kit/screen_kit.h"
#include "game/online/online_pvp.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>

namespace vx {

struct WeeklyModalServices {
  OnlinePvP& hub;
  I18n& i18n;
  AudioManager& audio;
  std::function<void(const std::string&, eng::Color)> toast;
};

class WeeklyModal final : public eng::Control {
public:
  static constexpr float DIM_OPACITY = 0.74f;
  static constexpr float ROW_HEIGHT = 72.0f;
  static constexpr eng::Color CLAIMED_TOAST{0.4f, 1.0f, 0.55f, 1.0f};
  static constexpr eng::Color ERROR_TOAST{1.0f, 0.45f, 0.4f, 1.0f};

  WeeklyModal(const ScreenKit& kit, eng::Vec2 vp, WeeklyModalServices services);

  // Opens a new board on the layer (an open one goes first) and asks the hub for its content.
  static WeeklyModal* open_in(ModalLayer& layer, const ScreenKit& kit, eng::Vec2 vp, const WeeklyModalServices& s);

  // The hub's answer: the info line, the rows, the empty text and the claim button.
  void fill(int status, const std::optional<nlohmann::json>& body);
  void claim();

private:
  void _claimed(int status, const std::optional<nlohmann::json>& body);
  [[nodiscard]] std::string _chest_name(const std::string& chest) const;

  const ScreenKit& _kit;
  WeeklyModalServices _s;
  eng::Label* _info = nullptr;
  eng::ScrollList* _list = nullptr;
  eng::Button* _claim = nullptr;
};

}  // namespace vx
