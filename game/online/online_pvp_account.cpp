// The hub's account side: the sign-in's token reaching the socket, the cloud sync as the save store
// and the back key see it, and the account deletion.
#include "game/online/online_account.h"
#include "game/online/online_pvp.h"

namespace vx {

void OnlinePvP::_update_account(double dt) {
  if (_account) _account->update(dt);
}

void OnlinePvP::on_app_resumed() {
  _config_check_due = true;
  if (_account && is_server_enabled()) _account->on_resume();
}

void OnlinePvP::on_app_leaving() {
  if (_account && is_server_enabled()) _account->on_leave();
}

void OnlinePvP::adopt_sign_in(const std::string& token, const nlohmann::json& profile) {
  _auth_token = token;
  if (profile.is_object()) _user_profile = profile;
  refresh_friends();
  if (_socket && _socket->state() == eng::WsState::OPEN) {
    if (_state == ConnState::CONNECTING) _set_state(ConnState::CONNECTED, "connected");
    _send_auth_frame();
    return;
  }
  (void)connect_to_server();
}

void OnlinePvP::drop_sign_in() {
  disconnect_from_server();
  _auth_token.clear();
  _user_profile = nlohmann::json::object();
  // The server's lists go with the account; invites received in this run stay listed.
  _server_friends = nlohmann::json::array();
  _server_requests = nlohmann::json::array();
}

bool OnlinePvP::has_cloud_modal() const { return _account && _account->cloud().has_modal(); }

CloudSyncApi* OnlinePvP::cloud() { return _account ? &_account->cloud() : nullptr; }

void OnlinePvP::delete_account(DeletionDone done) {
  if (!_account) {
    if (done) done(false, "not_logged_in");
    return;
  }
  _account->sign_in().delete_account([done = std::move(done)](bool ok, const std::string& reason) {
    if (done) done(ok, reason);
  });
}

}  // namespace vx
