// What the save store, the back key and the battle hand-off ask of the online services, as small
// interfaces. The online services implement them; until they exist (and in tests) the null objects
// below stand in, answering "nothing open, nothing to do".
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace vx {

// The cloud save synchroniser, as the save store sees it.
class CloudSyncApi {
 public:
  // Save keys that belong to this device: never uploaded, never replaced from the server's copy.
  static constexpr std::array<std::string_view, 8> DEVICE_KEYS = {
      "online_auth_token", "vk_profile",  "local_friends", "friend_requests",
      "battle_invites",    "settings",    "friend_code",   "last_optional_update_prompt_ts",
  };

  virtual ~CloudSyncApi() = default;
  // The player wiped the progress here: the next server reply is not this device's own history,
  // and the server's copy is pulled afresh at the next opportunity.
  virtual void on_local_reset() = 0;
};

// The online service, as the save store and the back key see it.
class OnlinePvPApi {
 public:
  virtual ~OnlinePvPApi() = default;
  [[nodiscard]] virtual bool has_blocking_update_modal() const = 0;
  [[nodiscard]] virtual bool has_optional_update_modal() const = 0;
  virtual void dismiss_optional_update_modal() = 0;
  [[nodiscard]] virtual bool has_cloud_modal() const = 0;
  // The cloud sync child; nullptr until the online service has started it.
  [[nodiscard]] virtual CloudSyncApi* cloud() = 0;
  // The server's frame of the current online match as received (null when there is none).
  [[nodiscard]] virtual nlohmann::json current_match() const = 0;
  // Gives up the running online duel (the quit of a battle); nothing without a duel.
  virtual void forfeit_match() {}
  // The player's friend code, never empty: "VX-0000" until the account has one.
  [[nodiscard]] virtual std::string get_my_friend_code() const { return "VX-0000"; }

  // The account, as the settings screen sees it: signed in means the server is used and a token is
  // held. Without the online service nobody is signed in and a deletion answers "not_logged_in".
  using DeletionDone = std::function<void(bool ok, std::string reason)>;
  [[nodiscard]] virtual bool is_server_enabled() const { return false; }
  [[nodiscard]] virtual std::string auth_token() const { return {}; }
  // Asks the server to delete the account (signing out on success); `done` follows once.
  virtual void delete_account(DeletionDone done) {
    if (done) done(false, "not_logged_in");
  }
};

// The battle-invite popup service, as the back key sees it.
class InviteNotifierApi {
 public:
  virtual ~InviteNotifierApi() = default;
  // Declines the open invite popup and answers true; answers false when none is open.
  [[nodiscard]] virtual bool on_back_pressed() = 0;
};

class NullOnlinePvP final : public OnlinePvPApi {
 public:
  [[nodiscard]] bool has_blocking_update_modal() const override { return false; }
  [[nodiscard]] bool has_optional_update_modal() const override { return false; }
  void dismiss_optional_update_modal() override {}
  [[nodiscard]] bool has_cloud_modal() const override { return false; }
  [[nodiscard]] CloudSyncApi* cloud() override { return nullptr; }
  [[nodiscard]] nlohmann::json current_match() const override { return nullptr; }
};

class NullInviteNotifier final : public InviteNotifierApi {
 public:
  [[nodiscard]] bool on_back_pressed() override { return false; }
};

}  // namespace vx
