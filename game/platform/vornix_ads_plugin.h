// The Android ads plugin VornixAds as the game uses it: configure the two rewarded units, show a
// rewarded video for a placement, hear its one result, and read the plugin's last error and its
// diagnostics line. Every method but the signal is optional: the game asks has_method first and never
// calls one the plugin does not offer. The Android build registers the real plugin; tests use a fake.
#pragma once

#include "engine/core/signal.h"

#include <string>
#include <string_view>

namespace vx {

class VornixAdsPlugin {
 public:
  enum class Method { CONFIGURE_AD_UNITS, SHOW_REWARDED, GET_LAST_ERROR_REASON, GET_LAST_ERROR_CODE, GET_AD_DIAGNOSTICS };

  // The result of a shown video: true when the reward was earned.
  eng::Signal<bool> rewarded_finished;

  virtual ~VornixAdsPlugin() = default;

  [[nodiscard]] virtual bool has_method(Method method) const = 0;
  // Whether the plugin emits rewarded_finished at all (an old plugin build does not).
  [[nodiscard]] virtual bool has_rewarded_finished() const = 0;

  virtual void configure_ad_units(std::string_view gems_unit, std::string_view gold_unit) = 0;
  virtual void show_rewarded(std::string_view placement) = 0;
  [[nodiscard]] virtual std::string get_last_error_reason() = 0;
  [[nodiscard]] virtual int get_last_error_code() = 0;
  [[nodiscard]] virtual std::string get_ad_diagnostics(std::string_view placement) = 0;
};

}  // namespace vx
