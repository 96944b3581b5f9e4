// The sign-in roads and the cloud sync, tied to the hub.
#include "game/online/online_account.h"

#include "game/online/online_pvp.h"

namespace vx {

// Builds the cloud sync and the sign-in and ties them to the hub and the views through hooks. The
// two do not know the views: their calls pass through lambdas here, which skip a view that was not
// supplied. Sign-in results travel on as signals and into the hub, while the cloud reads its token
// back from the sign-in. start must follow construction, and update drives both parts.
OnlineAccount::OnlineAccount(OnlinePvP& hub, SaveManager& save, eng::HttpClient& http, AccountSettings settings,
                             AccountViews views, VkIdPlugin* plugin)
    : _hub(&hub), _save(&save), _settings(std::move(settings)), _views(std::move(views)),
      _http(http, _settings.api_base), _vk_auth(_settings.auth_endpoint, plugin) {
  CloudSync::Hooks ch;
  // _sign_in does not exist yet at this point. The hook is safe to set because CloudSync's
  // constructor calls no hooks, and it asks for the token anew each time, so sign-in and sign-out
  // need no copying.
  ch.token = [this] { return _sign_in->auth_token(); };
  ch.server_enabled = [this] { return _hub->is_server_enabled(); };
  ch.in_battle = [this] { return _views.in_battle && _views.in_battle(); };
  // Without a clock view the time stays 0: the first unforced download passes the cooldown, later
  // ones fall within it.
  ch.now_unix = [this] { return _views.now_unix ? _views.now_unix() : 0.0; };
  ch.open_choice = [this](const CloudChoice& choice) {
    if (_views.open_choice) _views.open_choice(choice);
  };
  ch.close_choice = [this] {
    if (_views.close_choice) _views.close_choice();
  };
  ch.toast = [this](const std::string& key) {
    if (_views.cloud_toast) _views.cloud_toast(key);
  };
  ch.record_replaced = [this] {
    if (_views.record_replaced) _views.record_replaced();
  };
  ch.applied = [this] {
    if (_views.cloud_applied) _views.cloud_applied();
  };
  // Created before the sign-in, which receives a plain pointer to it below.
  _cloud = std::make_unique<CloudSync>(_http, save, _settings.data_folder, std::move(ch));

  VkSignIn::Hooks sh;
  sh.now_unix = [this] { return _views.now_unix ? _views.now_unix() : 0.0; };
  sh.status_changed = [this](const std::string& status, const std::string& message) {
    vk_login_status_changed.emit(status, message);
  };
  sh.auth_completed = [this](bool success, const nlohmann::json& profile) { auth_completed.emit(success, profile); };
  sh.profile_changed = [this](const nlohmann::json& profile) { vk_profile_changed.emit(profile); };
  // Errors and friend list updates go out through the hub's own signals, unlike the login signals
  // above, which this object emits.
  sh.server_error = [this](const std::string& message) { _hub->server_error.emit(message); };
  sh.friend_action_result = [this](bool ok, const std::string& message) { friend_action_result.emit(ok, message); };
  sh.friends_updated = [this] { _hub->friends_updated.emit(); };
  sh.prepare_tab = [this] {
    if (_views.prepare_tab) _views.prepare_tab();
  };
  sh.navigate_prepared = [this](const std::string& url) {
    if (_views.open_browser) _views.open_browser(url);
  };
  sh.close_prepared = [this] {
    if (_views.close_prepared) _views.close_prepared();
  };
  // The hub gets token and profile together, so it does not hold one without the other from this
  // call.
  sh.signed_in = [this] { _hub->adopt_sign_in(_sign_in->auth_token(), _sign_in->get_vk_profile()); };
  sh.signed_out = [this] { _hub->drop_sign_in(); };
  sh.account_wiped = [this] {
    if (_views.account_wiped) _views.account_wiped();
  };
  _sign_in = std::make_unique<VkSignIn>(_http, save, _vk_auth, _settings.sign_in, std::move(sh), _cloud.get(),
                                        _settings.data_folder);
}

OnlineAccount::~OnlineAccount() = default;

void OnlineAccount::start() {
  // The stored sign-in is loaded first, so that a token the hub already has is applied on top of
  // it and not the other way round.
  _sign_in->load();
  // The loopback server's test token signs this run in without being stored.
  if (_hub->has_token()) _sign_in->use_session_token(_hub->auth_token());
  // Comes last; its first download is due about three seconds later and uses the token valid by
  // then.
  _cloud->start();
}

void OnlineAccount::update(double dt) {
  // Before the cloud, so a token gained or dropped in this step is what the cloud's token hook
  // returns in the same step.
  _sign_in->update(dt);
  _cloud->update(dt);
}

void OnlineAccount::on_resume() {
  _sign_in->on_resume();
  _cloud->on_resume();
}

void OnlineAccount::on_leave() { _cloud->on_leave(); }

}  // namespace vx
