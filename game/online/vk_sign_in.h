// The VK ID sign-in flows of the online hub: the plugin road, the browser road (the server completes
// the sign-in and the game polls for its token) and the pasted code; sign-out and account deletion.
// The token is handed to the save store, which keeps it in the platform's secret store only.
//
// Plain logic on the main loop; the hub forwards its frame time and resume notices, and listens to
// the hooks.
#pragma once

#include "game/core/save_manager.h"
#include "game/online/cloud_sync.h"
#include "game/online/online_http.h"
#include "game/online/vk_auth_client.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace vx {

class VkSignIn {
 public:
  static constexpr double VK_POLL_INTERVAL_SEC = 2.0;
  static constexpr double VK_POLL_TIMEOUT_SEC = 180.0;
  static constexpr double POLL_STUCK_SEC = 12.0;
  static constexpr double POLL_STUCK_AT_RESUME_SEC = 10.0;
  static constexpr double POLL_REQUEST_TIMEOUT_SEC = 8.0;

  struct Settings {
    std::string app_id;        // VK_APP_ID of the build
    std::string redirect_uri;  // the server's VK ID callback
    bool server_enabled = true;
  };

  struct Hooks {
    std::function<double()> now_unix;
    std::function<void(const std::string& status, const std::string& message)> status_changed;
    std::function<void(bool success, const nlohmann::json& profile)> auth_completed;
    std::function<void(const nlohmann::json& profile)> profile_changed;
    std::function<void(const std::string& message)> server_error;
    std::function<void(bool ok, const std::string& message)> friend_action_result;
    std::function<void()> friends_updated;
    // The platform's browser: on the web a tab prepared within the tap, elsewhere the system browser.
    std::function<void()> prepare_tab;
    std::function<void(const std::string& url)> navigate_prepared;
    std::function<void()> close_prepared;
    // Sign-in finished or ended: the hub connects, disconnects, refreshes friends.
    std::function<void()> signed_in;
    std::function<void()> signed_out;
    // The server deleted the account and this device's traces of it are gone: what the rest of the
    // game holds of the old progress (the selected hero, the shown balances) is to follow.
    std::function<void()> account_wiped;
  };

  // cloud may be null; data_folder holds the save backups (empty: none).
  VkSignIn(OnlineHttp& http, SaveManager& save, VkAuthClient& client, Settings settings, Hooks hooks,
           CloudSync* cloud = nullptr, std::filesystem::path data_folder = {});

  // Reads the stored token (moving one an older save file kept).
  void load();
  // A token for this run only, never stored (the test token of a loopback server); ignored while a
  // stored one is held.
  void use_session_token(const std::string& token);

  // {"mode": "native"|"browser"|"needs_config", "ok", "url"?, "state"?}
  nlohmann::json start_vk_login();
  bool complete_vk_pkce_login(const std::string& code, const std::string& device_id = {},
                              const std::string& state_param = {});
  void login_with_vk(const std::string& vk_access_token);
  [[nodiscard]] bool is_vk_polling() const { return _start_in_flight || _poll_active; }
  void cancel_vk_polling(bool emit_cancelled = true);
  void update(double dt);
  void on_resume();

  nlohmann::json link_local_vk_preview(const std::string& display_name = "VK Командор");
  void logout_vk();
  // on_done (ok, reason). On success the account's local traces go too: progress, backups, token.
  void delete_account(std::function<void(bool ok, const std::string& reason)> on_done);

  [[nodiscard]] nlohmann::json get_vk_profile() const;
  [[nodiscard]] bool is_vk_linked() const;
  [[nodiscard]] std::string get_my_friend_code() const;
  [[nodiscard]] const std::string& auth_token() const { return _auth_token; }
  [[nodiscard]] const std::string& pending_auth_url() const { return _pending_auth_url; }

 private:
  void _stop_polling();
  void _on_start_reply(std::uint64_t attempt, int status, const nlohmann::json& body);
  void _poll_once();
  void _on_poll_reply(std::uint64_t attempt, int status, const nlohmann::json& body);
  void _fail(const std::string& status, const std::string& message);
  void _expire();
  void _apply_success(const std::string& token, const nlohmann::json& profile);
  void _abort_poll();
  [[nodiscard]] double _now() const { return _hooks.now_unix ? _hooks.now_unix() : 0.0; }

  OnlineHttp* _http;
  SaveManager* _save;
  VkAuthClient* _client;
  Settings _settings;
  Hooks _hooks;
  CloudSync* _cloud;
  std::filesystem::path _folder;

  std::string _auth_token;
  nlohmann::json _user_profile = nlohmann::json::object();

  bool _start_in_flight = false;
  bool _poll_active = false;
  std::string _poll_state;
  double _poll_deadline_unix = 0.0;
  double _poll_accum = 0.0;
  bool _poll_in_flight = false;
  double _poll_req_started_unix = 0.0;
  eng::HttpRequestId _poll_request = 0;
  std::uint64_t _session_id = 0;
  std::string _pending_auth_url;
};

}  // namespace vx
