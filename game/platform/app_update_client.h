// The store's in-app update package (RuStore's update manager) as the game uses it: ask for update
// information, ask whether the immediate update is allowed, start it, and hear the answers through its
// four signals. The package is not part of the game; the Android store build wraps it behind this,
// and tests use a fake. Methods are optional and the two that take the update information say how
// many parameters they declare, as the package's own versions differ in that.
#pragma once

#include "engine/core/signal.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vx {

class AppUpdateClient {
 public:
  enum class Method { GET_APP_UPDATE_INFO, CHECK_IS_IMMEDIATE_UPDATE_ALLOWED, START_UPDATE_FLOW_IMMEDIATE };

  // The update information (an object with "updateAvailability"), or an error text.
  eng::Signal<nlohmann::json> on_get_app_update_info_success;
  eng::Signal<std::string> on_get_app_update_info_failure;
  // The immediate flow's result code (-1 success, 0 cancelled, 2 no update screen, else other).
  eng::Signal<int> on_start_update_flow_success;
  eng::Signal<std::string> on_start_update_flow_failure;

  virtual ~AppUpdateClient() = default;

  // False while the package has not finished its own start (such a client is not used).
  [[nodiscard]] virtual bool is_initialized() const = 0;
  [[nodiscard]] virtual bool has_method(Method method) const = 0;
  // Parameters the method declares in the package's method list; nothing when it is not listed.
  [[nodiscard]] virtual std::optional<int> declared_parameters(Method method) const = 0;

  virtual void get_app_update_info() = 0;
  // Each takes the update information only when the method declares a parameter (info is then set).
  [[nodiscard]] virtual std::optional<bool> check_is_immediate_update_allowed(const nlohmann::json* info) = 0;
  virtual void start_update_flow_immediate(const nlohmann::json* info) = 0;
};

// One place where the package may be found (its registered class, its scripts, its plugin singleton),
// asked in order at each use; nullptr when it is not there.
using AppUpdateClientSource = std::function<AppUpdateClient*()>;
using AppUpdateClientSources = std::vector<AppUpdateClientSource>;

}  // namespace vx
