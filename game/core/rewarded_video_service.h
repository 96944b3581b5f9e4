// Rewarded videos as the rest of the game sees them: whether one can be shown here, starting one for a
// placement, and one outcome signal per request with the failure reason left behind. The platform
// service implements it; where none exists (the desktop) the null one says that no video can be shown.
#pragma once

#include "engine/core/signal.h"

#include <string>
#include <string_view>

namespace vx {

class RewardedVideoService {
 public:
  // The outcome of a request: true only when the reward was earned. It never comes from inside
  // show_rewarded_ad; a listener connected before the call hears it.
  eng::Signal<bool> ads_rewarded_finished;

  virtual ~RewardedVideoService() = default;

  [[nodiscard]] virtual bool has_rewarded_ads() const = 0;
  // Starts a video ("shop_gems", "post_battle_gold", "bonus"); the answer is only whether it started.
  virtual bool show_rewarded_ad(std::string_view placement) = 0;
  // Empty after a reward; "ad_unavailable", "ad_dismissed", "timeout", "no_plugin" or the ad network's
  // own reason after a failure.
  [[nodiscard]] virtual std::string get_last_ad_error_reason() const = 0;
};

// No video service: callers take their free path with a cooldown instead.
class NullRewardedVideoService final : public RewardedVideoService {
 public:
  [[nodiscard]] bool has_rewarded_ads() const override { return false; }
  bool show_rewarded_ad(std::string_view) override { return false; }
  [[nodiscard]] std::string get_last_ad_error_reason() const override { return "ad_unavailable"; }
};

}  // namespace vx
