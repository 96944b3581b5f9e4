// OnlineAccount: the signed-in side of the online hub. It holds the VK ID client, the sign-in roads
// and the cloud save sync, feeds them the hub's frames and notices, and hands the hub the token that
// a sign-in brings (the hub then authenticates its socket with it) or takes it back at sign-out.
//
// The token itself is kept by the save store, the one owner of the secret store entry; this part
// never writes it anywhere else and never logs it.
#pragma once

#include "engine/core/signal.h"
#include "engine/net/http_client.h"
#include "game/core/save_manager.h"
#include "game/online/cloud_sync.h"
#include "game/online/online_http.h"
#include "game/online/vk_auth_client.h"
#include "game/online/vk_sign_in.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace vx {

class OnlinePvP;

// What the game around the account shows and answers.
struct AccountViews {
  std::function<double()> now_unix;
  std::function<bool()> in_battle;
  std::function<void(const CloudChoice&)> open_choice;
  std::function<void()> close_choice;
  std::function<void(const std::string& key)> cloud_toast;
  std::function<void()> record_replaced;  // the cloud's copy became the save record
  std::function<void()> cloud_applied;    // ... and is linked
  std::function<void()> prepare_tab;
  std::function<void(const std::string& url)> open_browser;
  std::function<void()> close_prepared;
  std::function<void()> account_wiped;    // the account was deleted and its local traces with it
};

struct AccountSettings {
  std::string api_base;
  std::string auth_endpoint;  // the VK ID authorize address
  VkSignIn::Settings sign_in;
  std::filesystem::path data_folder;  // empty: no folder (no backups, no link file)
};

class OnlineAccount {
 public:
  eng::Signal<std::string, std::string> vk_login_status_changed;
  eng::Signal<bool, nlohmann::json> auth_completed;
  eng::Signal<nlohmann::json> vk_profile_changed;
  eng::Signal<bool, std::string> friend_action_result;

  OnlineAccount(OnlinePvP& hub, SaveManager& save, eng::HttpClient& http, AccountSettings settings, AccountViews views,
                VkIdPlugin* plugin = nullptr);
  ~OnlineAccount();
  OnlineAccount(const OnlineAccount&) = delete;
  OnlineAccount& operator=(const OnlineAccount&) = delete;

  // After the hub's start: reads the stored token (or takes the hub's test token for the run) and the
  // profile, and starts the cloud sync (its first download follows a few seconds later).
  void start();
  void update(double dt);
  // The game came back or gained focus / is about to lose it.
  void on_resume();
  void on_leave();

  [[nodiscard]] VkSignIn& sign_in() { return *_sign_in; }
  [[nodiscard]] const VkSignIn& sign_in() const { return *_sign_in; }
  [[nodiscard]] CloudSync& cloud() { return *_cloud; }
  [[nodiscard]] VkAuthClient& vk_auth() { return _vk_auth; }
  [[nodiscard]] bool is_signed_in() const { return !_sign_in->auth_token().empty(); }

 private:
  OnlinePvP* _hub;
  SaveManager* _save;
  AccountSettings _settings;
  AccountViews _views;
  OnlineHttp _http;
  VkAuthClient _vk_auth;
  std::unique_ptr<CloudSync> _cloud;
  std::unique_ptr<VkSignIn> _sign_in;
};

}  // namespace vx
