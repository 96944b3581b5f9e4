// The store's forced update: one check, the availability answer, the immediate flow and its result.
#include "game/platform/rustore_updater.h"

#include "engine/core/log.h"
#include "engine/io/json.h"

#include <algorithm>

namespace vx {

namespace {

// Runs the forced update as a chain of signals. A check finds an initialized client, connects its
// signals and sends the information request; the answer sets or clears the confirmed flag and, for
// an update, starts the immediate flow or reports a reason. The flow's result then ends in
// update_completed or in another report. The client is looked up again when the answer arrives,
// not remembered from the check.
constexpr std::string_view TAG = "[RuStoreUpdater]";

// The availability of an answer: its "updateAvailability" number, 0 when missing or not a number.
int _availability(const nlohmann::json& info) {
  // An answer that is not an object, such as null or an array, counts as unknown, which the
  // success handler treats as no update.
  if (!info.is_object()) return RuStoreUpdater::AVAILABILITY_UNKNOWN;
  return eng::json_int(info, "updateAvailability", RuStoreUpdater::AVAILABILITY_UNKNOWN);
}

// Calls a method that takes the update information, the way the package's version declares it: not
// at all when it is not listed, with the information when it declares a parameter, else without.
template <class Call>
auto _call_adaptive(const AppUpdateClient& client, AppUpdateClient::Method method, const nlohmann::json& info,
                    Call call) -> std::optional<decltype(call(nullptr))> {
  const std::optional<int> params = client.declared_parameters(method);
  if (!params) return std::nullopt;
  // A declared count of 0 still makes the call, with null; only an empty count skips it. The
  // pointer refers to the caller's info, so it is good only during the call.
  return call(*params >= 1 ? &info : nullptr);
}

}  // namespace

// The configuration is kept by pointer and must outlive the updater.
RuStoreUpdater::RuStoreUpdater(const ServerConfig& config, bool is_android, AppUpdateClientSources sources)
    : _config(&config), _is_android(is_android), _sources(std::move(sources)) {}

bool RuStoreUpdater::check_and_force_update() {
  if (!_config->rustore_forced_update_enabled()) return false;
  AppUpdateClient* client = _resolve_client();
  if (!client) return false;
  // Connecting comes before the request, so an answer given inside the call itself is still heard.
  _connect(*client);
  if (!client->has_method(AppUpdateClient::Method::GET_APP_UPDATE_INFO)) return false;
  client->get_app_update_info();
  return true;
}

std::string_view RuStoreUpdater::flow_reason(int result_code) {
  switch (result_code) {
    case FLOW_RESULT_OK: return {};
    case FLOW_RESULT_CANCELED: return "canceled";
    case FLOW_ACTIVITY_NOT_FOUND: return "activity_not_found";
    default: return "flow_other";
  }
}

AppUpdateClient* RuStoreUpdater::_resolve_client() const {
  if (!_is_android) return nullptr;
  for (const AppUpdateClientSource& source : _sources) {
    if (!source) continue;
    AppUpdateClient* client = source();
    // A package that has not finished starting is passed over for the next place.
    if (client && client->is_initialized()) return client;
  }
  return nullptr;
}

void RuStoreUpdater::_connect(AppUpdateClient& client) {
  // Repeated checks may find the same client; connecting it twice would run the handlers twice for
  // one answer and start the flow twice.
  if (std::find(_connected.begin(), _connected.end(), &client) != _connected.end()) return;
  _connected.push_back(&client);
  _connections.emplace_back(client.on_get_app_update_info_success.connect(
      [this](nlohmann::json info) { _on_get_app_update_info_success(info); }));
  // A failed information request changes nothing: the game runs on.
  _connections.emplace_back(client.on_get_app_update_info_failure.connect(
      [](std::string error) { eng::log_info(TAG, "update info request failed: ", error); }));
  _connections.emplace_back(
      client.on_start_update_flow_success.connect([this](int code) { _on_start_update_flow_success(code); }));
  _connections.emplace_back(client.on_start_update_flow_failure.connect(
      [this](std::string error) { _on_start_update_flow_failure(error); }));
}

void RuStoreUpdater::_on_get_app_update_info_success(const nlohmann::json& info) {
  const int availability = _availability(info);
  // Codes 2 and 3 go on. Any other number, for example 1 or 7, also withdraws a confirmation left
  // by an earlier answer.
  if (availability != AVAILABILITY_AVAILABLE && availability != AVAILABILITY_IN_PROGRESS) {
    _update_confirmed = false;
    return;
  }
  // Set before the client lookup, so the update stays confirmed even when the report is
  // "no_client".
  _update_confirmed = true;
  AppUpdateClient* client = _resolve_client();
  if (!client) {
    _report("no_client");
    return;
  }
  // A client without the permission check counts as allowing the update; one that lists it must
  // answer true.
  bool allowed = true;
  if (client->has_method(AppUpdateClient::Method::CHECK_IS_IMMEDIATE_UPDATE_ALLOWED)) {
    const auto answer = _call_adaptive(*client, AppUpdateClient::Method::CHECK_IS_IMMEDIATE_UPDATE_ALLOWED, info,
                                       [client](const nlohmann::json* arg) {
                                         return client->check_is_immediate_update_allowed(arg);
                                       });
    // Three levels: the outer is empty when the method was not called, the next when the client
    // gave no answer, and the innermost is the permission itself.
    allowed = answer && *answer && **answer;
  }
  if (allowed && client->has_method(AppUpdateClient::Method::START_UPDATE_FLOW_IMMEDIATE)) {
    const auto started = _call_adaptive(*client, AppUpdateClient::Method::START_UPDATE_FLOW_IMMEDIATE, info,
                                        [client](const nlohmann::json* arg) {
                                          client->start_update_flow_immediate(arg);
                                          // The helper wraps the result in an optional, which
                                          // cannot hold void, so the lambda returns a value to
                                          // show that the call was made.
                                          return true;
                                        });
    // This says only that the flow was asked to start; its outcome comes through the two flow
    // signals.
    if (started) return;
  }
  _report("immediate_not_allowed");
}

void RuStoreUpdater::_on_start_update_flow_success(int result_code) {
  if (result_code == FLOW_RESULT_OK) {
    // Cleared before the signal, so listeners already see no pending update. Other result codes
    // leave the flag set.
    _update_confirmed = false;
    update_completed.emit();
    return;
  }
  _report(flow_reason(result_code));
}

void RuStoreUpdater::_on_start_update_flow_failure(const std::string& error) {
  eng::log_info(TAG, "update flow failed: ", error);
  // Without a confirmed update the failure is only logged.
  if (_update_confirmed) _report("flow_failed");
}

void RuStoreUpdater::_report(std::string_view reason) {
  eng::log_info(TAG, "forced update required: ", reason);
  forced_update_required.emit(std::string(reason), std::string(ServerConfig::RUSTORE_APP_URL));
}

}  // namespace vx
