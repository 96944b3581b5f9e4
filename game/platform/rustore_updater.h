// RuStoreUpdater: makes the store build install a new version when RuStore offers one. It asks the
// store's update package for information and, when an update is available or running, starts the
// store's immediate update screen; when that cannot run or does not finish it reports a forced update
// reason with the game's store page, and when the update finishes it says so. It acts only on the
// store channel and only on Android; everywhere else a check returns false and nothing happens.
#pragma once

#include "engine/core/signal.h"
#include "game/core/server_config.h"
#include "game/platform/app_update_client.h"

#include <string>
#include <string_view>
#include <vector>

namespace vx {

class RuStoreUpdater {
 public:
  static constexpr int AVAILABILITY_UNKNOWN = 0;
  static constexpr int AVAILABILITY_NOT_AVAILABLE = 1;
  static constexpr int AVAILABILITY_AVAILABLE = 2;
  static constexpr int AVAILABILITY_IN_PROGRESS = 3;
  static constexpr int FLOW_RESULT_OK = -1;
  static constexpr int FLOW_RESULT_CANCELED = 0;
  static constexpr int FLOW_ACTIVITY_NOT_FOUND = 2;

  // reason ("no_client", "immediate_not_allowed", "canceled", "activity_not_found", "flow_other",
  // "flow_failed"), update_url (always the store catalogue page)
  eng::Signal<std::string, std::string> forced_update_required;
  eng::Signal<> update_completed;

  // is_android: the package exists only there. sources: where the package may be found, in order.
  RuStoreUpdater(const ServerConfig& config, bool is_android, AppUpdateClientSources sources = {});

  // Starts a check; true when the information request was sent (the answer comes through the signals).
  [[nodiscard]] bool check_and_force_update();

  // The flow reason of a flow result code (empty for success).
  [[nodiscard]] static std::string_view flow_reason(int result_code);
  [[nodiscard]] bool is_update_confirmed() const { return _update_confirmed; }

 private:
  AppUpdateClient* _resolve_client() const;
  void _connect(AppUpdateClient& client);
  void _on_get_app_update_info_success(const nlohmann::json& info);
  void _on_start_update_flow_success(int result_code);
  void _on_start_update_flow_failure(const std::string& error);
  void _report(std::string_view reason);

  const ServerConfig* _config;
  bool _is_android = false;
  AppUpdateClientSources _sources;
  std::vector<AppUpdateClient*> _connected;  // clients whose signals are connected, once each
  std::vector<eng::ScopedConnection> _connections;
  bool _update_confirmed = false;
};

}  // namespace vx
