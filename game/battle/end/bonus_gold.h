// BonusGold: the result card's bonus of 60 gold, once per card. Where the platform shows rewarded
// videos the gold follows a watched video; where it has none, the bonus is free once an hour (the
// cooldown is stamped with the claim and shared by every card).
//
//   built ── press ──► no videos: cooldown running ─► disabled, "⏳ BONUS IN mm:ss" (nothing granted)
//                      no videos: free ─────────────► +60 gold, cooldown stamped, "CLAIMED" (disabled)
//                      videos ─► disabled, video shown ─► rewarded: +60 gold, "CLAIMED"
//                                                    └─► not rewarded: enabled again, the reason's toast
//
// It is a node of the card: the video's outcome listener is bound to it, so an outcome that comes
// after the card (or the whole battle scene) has gone touches nothing.
#pragma once

#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "game/battle/end/result_card_content.h"
#include "game/core/audio_manager.h"
#include "game/core/i18n.h"
#include "game/core/rewarded_video_service.h"
#include "game/progress/game_manager.h"

#include <functional>
#include <string>
#include <string_view>

namespace vx {

class BonusGold final : public eng::Node {
public:
  static constexpr std::string_view PLACEMENT = "post_battle_gold";

  struct Services {
    GameManager& progress;
    RewardedVideoService& videos;
    const I18n& i18n;
    AudioManager& audio;
    // The red toast of a failed video.
    std::function<void(const std::string&)> toast;
    // The diagnostics line of an ad-test build; empty on other builds.
    bool ad_test_build = false;
    std::function<std::string()> diagnostics;
  };

  // After every change of the button's look.
  eng::Signal<const BonusButton&> button_changed;

  explicit BonusGold(Services services);

  void press();

  [[nodiscard]] const BonusButton& button() const { return _button; }
  [[nodiscard]] bool is_claimed() const { return _claimed; }
  [[nodiscard]] bool is_waiting_for_video() const { return _listening; }

private:
  void _on_ad_done(bool rewarded);
  void _grant();
  void _show(BonusButton button);

  Services _s;
  BonusButton _button;
  bool _claimed = false;
  bool _listening = false;
};

}  // namespace vx
