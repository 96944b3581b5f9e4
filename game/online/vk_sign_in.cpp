// The sign-in roads, sign-out and account deletion.
#include "game/online/vk_sign_in.h"

#include "engine/io/json.h"
#include "engine/net/url.h"
#include "game/core/local_wipe.h"

#include <algorithm>

namespace vx {

namespace {

// Cuts blanks at both ends only: " a b\n" becomes "a b", and a text of blanks alone becomes empty,
// which callers treat as missing.
std::string _trimmed(std::string s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && blank(s.back())) s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && blank(s[i])) ++i;
  return s.substr(i);
}

std::string _error_of(const nlohmann::json& body) { return eng::json_string(body, "error", ""); }

}  // namespace

// The references are kept as plain pointers, so http, save and client must outlive this object, as
// must cloud when it is given. The reply callbacks capture this, so the object must still exist
// when one of them runs. Nothing is read from the save here; load() does that.
VkSignIn::VkSignIn(OnlineHttp& http, SaveManager& save, VkAuthClient& client, Settings settings, Hooks hooks,
                   CloudSync* cloud, std::filesystem::path data_folder)
    : _http(&http), _save(&save), _client(&client), _settings(std::move(settings)), _hooks(std::move(hooks)),
      _cloud(cloud), _folder(std::move(data_folder)) {}

// Call this before use_session_token(): it overwrites the token in memory, so a session token
// given earlier would be lost.
void VkSignIn::load() {
  // The save store is the one owner of the token: it reads the secret store, and moved any token an
  // older save file held into it when the file was loaded.
  _auth_token = eng::json_string(_save->get_value(SaveManager::TOKEN_KEY, ""), "");
  _user_profile = eng::json_object(_save->get_value("vk_profile", nlohmann::json::object()));
}

void VkSignIn::use_session_token(const std::string& token) {
  // Kept in memory only. A token already held wins, whether it came from the store or from a
  // finished sign-in.
  if (_auth_token.empty()) _auth_token = token;
}

// Picks one of three roads: the native SDK if the client has it, else the browser if the server is
// enabled and an app id is set, else only an address for show. The returned "ok" tells that a road
// was started, not that the player is signed in; the outcome comes later through the hooks.
nlohmann::json VkSignIn::start_vk_login() {
  if (_client->has_native_vkid_sdk()) {
    _client->plugin()->start_auth([this](const std::string& access_token, const std::string&) {
      const std::string token = _trimmed(access_token);
      // The plugin's token is not the game's own: login_with_vk() exchanges it at the server. A
      // blank one ends the sign-in as failed without a request.
      if (!token.empty()) login_with_vk(token);
      else if (_hooks.auth_completed) _hooks.auth_completed(false, nlohmann::json::object());
    });
    return nlohmann::json{{"mode", "native"}, {"ok", true}};
  }
  const std::string app_id = _trimmed(_settings.app_id);
  if (_settings.server_enabled && !app_id.empty()) {
    // Ends any earlier attempt first. This raises _session_id, so the number must be copied after
    // the call; copied before it, the new attempt's own reply would be dropped as stale.
    _stop_polling();
    const std::uint64_t attempt = _session_id;
    const AuthorizeRequest r = _client->build_authorize_url(app_id, _settings.redirect_uri);
    // Set before the request goes out, so is_vk_polling() already answers true while the server
    // has not replied to the start.
    _start_in_flight = true;
    _poll_state = r.state;
    _pending_auth_url = r.url;
    if (_hooks.status_changed) _hooks.status_changed("starting", "");
    // The tab is prepared now, within the player's tap, but gets its address only once the server
    // has accepted the start.
    if (_hooks.prepare_tab) _hooks.prepare_tab();
    _http->send("POST", "/api/auth/vk/start", nlohmann::json{{"state", r.state}, {"code_verifier", r.code_verifier}},
                "", [this, attempt](int status, const nlohmann::json& body) { _on_start_reply(attempt, status, body); });
    return nlohmann::json{{"mode", "browser"}, {"ok", true}, {"url", r.url}, {"state", r.state}};
  }
  // Nothing is sent or polled on this road. It is also taken when an app id is set but the server
  // is disabled, and the address then carries the real id.
  const AuthorizeRequest r = _client->build_authorize_url(app_id.empty() ? "000000" : app_id, _settings.redirect_uri);
  return nlohmann::json{{"mode", "needs_config"}, {"ok", false}, {"url", r.url}, {"state", r.state}};
}

void VkSignIn::_on_start_reply(std::uint64_t attempt, int status, const nlohmann::json& body) {
  // A start that was cancelled or replaced has an older number, so its late reply must not touch
  // the current attempt or close its tab.
  if (attempt != _session_id) return;
  _start_in_flight = false;
  if (is_success(status) && body.is_object() && eng::json_bool(body, "ok", false)) {
    _poll_active = true;
    // The deadline is absolute clock time: a start accepted at 1000 expires once the clock reads
    // 1180, however many frames ran in between.
    _poll_deadline_unix = _now() + VK_POLL_TIMEOUT_SEC;
    _poll_accum = 0.0;
    if (_hooks.status_changed) _hooks.status_changed("waiting", "");
    // The page opens only now, when the server knows the state and the verifier it needs to
    // complete the sign-in.
    if (!_pending_auth_url.empty() && _hooks.navigate_prepared) _hooks.navigate_prepared(_pending_auth_url);
    return;
  }
  // A refused start takes the prepared tab away, since no address will ever be sent to it.
  if (_hooks.close_prepared) _hooks.close_prepared();
  _stop_polling();
  _client->clear_pending();
  const std::string error = _error_of(body);
  if (!error.empty() && _hooks.server_error) _hooks.server_error(error);
  if (_hooks.status_changed) _hooks.status_changed("error", error);
  if (_hooks.auth_completed) _hooks.auth_completed(false, nlohmann::json::object());
}

// Runs each frame. The deadline is checked first, so it also ends an attempt whose request is
// still open.
void VkSignIn::update(double dt) {
  if (!_settings.server_enabled || !_poll_active || _poll_state.empty()) return;
  if (_now() >= _poll_deadline_unix) return _expire();
  if (_poll_in_flight) {
    // A backstop behind the request's own 8-second timeout. After an abort the accumulator is
    // still zero, so the next poll goes out a full interval later.
    if (_now() - _poll_req_started_unix >= POLL_STUCK_SEC) _abort_poll();
    return;
  }
  // Time counts only while no request is open, so polls never overlap. With frames of 0.5 s the
  // fourth one polls; a single frame of 5 s also gives one poll, as the surplus is dropped.
  _poll_accum += dt;
  if (_poll_accum >= VK_POLL_INTERVAL_SEC) {
    _poll_accum = 0.0;
    _poll_once();
  }
}

void VkSignIn::on_resume() {
  if (!_settings.server_enabled || !_poll_active) return;
  if (_now() >= _poll_deadline_unix) return _expire();
  // The limit is shorter here than in update(): a request opened 11 s ago is given up on resume,
  // but would be left alone in a normal frame.
  if (_poll_in_flight && _now() - _poll_req_started_unix >= POLL_STUCK_AT_RESUME_SEC) _abort_poll();
  // Fills the interval instead of sending from here, so the next update() polls at once through
  // its usual checks.
  if (!_poll_in_flight) _poll_accum = VK_POLL_INTERVAL_SEC;
}

// Gives up the open request but not the attempt: _session_id stays, so the next poll carries on
// with the same state and deadline.
void VkSignIn::_abort_poll() {
  if (_poll_in_flight) _http->cancel(_poll_request);
  _poll_in_flight = false;
  _poll_request = 0;
}

void VkSignIn::_poll_once() {
  if (!_poll_active || !_settings.server_enabled || _poll_state.empty() || _poll_in_flight) return;
  if (_now() >= _poll_deadline_unix) return _expire();
  const std::uint64_t attempt = _session_id;
  _poll_in_flight = true;
  _poll_req_started_unix = _now();
  _poll_request = _http->send(
      "GET", "/api/auth/vk/poll?state=" + eng::percent_encode(_poll_state), nullptr, "",
      [this, attempt](int status, const nlohmann::json& body) {
        // Cleared before the reply is judged, so that a "still waiting" answer lets update() count
        // towards the next poll.
        _poll_in_flight = false;
        _poll_request = 0;
        _on_poll_reply(attempt, status, body);
      },
      POLL_REQUEST_TIMEOUT_SEC);
}

// Sorts a reply into success, expiry, refusal or keep waiting. Only the first three end the
// attempt.
void VkSignIn::_on_poll_reply(std::uint64_t attempt, int status, const nlohmann::json& body) {
  if (attempt != _session_id || !_poll_active) return;
  const std::string state = body.is_object() ? eng::json_string(body, "status", "") : std::string();
  const std::string error = body.is_object() ? _error_of(body) : std::string();
  const std::string token = eng::json_string(body, "token", "");
  // All three conditions are needed. A 200 with status "ok" but no token matches no branch below
  // either, so polling continues until the deadline.
  if (is_success(status) && state == "ok" && !token.empty())
    return _apply_success(token, eng::json_object(body, "user"));
  if (status == 410 || state == "expired") {
    _stop_polling();
    _client->clear_pending();
    if (_hooks.status_changed) _hooks.status_changed("expired", error);
    if (_hooks.auth_completed) _hooks.auth_completed(false, nlohmann::json::object());
    return;
  }
  // A 404 ends the attempt, while 429 and 503 are taken as passing trouble and retried. A body
  // with status "error" ends it whatever the HTTP status is.
  if (state == "error" || (status >= 400 && status <= 499 && status != 429)) {
    _stop_polling();
    _client->clear_pending();
    if (!error.empty() && _hooks.server_error) _hooks.server_error(error);
    if (_hooks.status_changed) _hooks.status_changed("error", error);
    if (_hooks.auth_completed) _hooks.auth_completed(false, nlohmann::json::object());
  }
  // Anything else (still waiting, 429, 5xx, no answer): polling goes on.
}

// The game's own deadline has passed. The message is "timeout", whereas an expiry told by the
// server carries the server's error text.
void VkSignIn::_expire() {
  _stop_polling();
  _client->clear_pending();
  if (_hooks.status_changed) _hooks.status_changed("expired", "timeout");
  if (_hooks.auth_completed) _hooks.auth_completed(false, nlohmann::json::object());
}

void VkSignIn::_stop_polling() {
  // Raising the number makes replies of the ended attempt stale. The client's pending state is not
  // cleared here; callers that end a sign-in for good call clear_pending() themselves.
  ++_session_id;
  _start_in_flight = false;
  _poll_active = false;
  _poll_state.clear();
  _poll_deadline_unix = 0.0;
  _poll_accum = 0.0;
  _pending_auth_url.clear();
  _abort_poll();
}

void VkSignIn::cancel_vk_polling(bool emit_cancelled) {
  // Must be read before _stop_polling() clears the flags, or "cancelled" would never be reported.
  const bool was_running = is_vk_polling();
  _stop_polling();
  _client->clear_pending();
  if (emit_cancelled && was_running && _hooks.status_changed) _hooks.status_changed("cancelled", "");
}

// Trades a VK access token for the game's own token. A failure is reported through auth_completed
// alone, without the server's error text.
void VkSignIn::login_with_vk(const std::string& vk_access_token) {
  _http->send("POST", "/api/auth/vk", nlohmann::json{{"vk_token", vk_access_token}}, "",
              [this](int status, const nlohmann::json& body) {
                const std::string token = eng::json_string(body, "token", "");
                if (is_success(status) && body.is_object() && !token.empty())
                  return _apply_success(token, eng::json_object(body, "user"));
                if (_hooks.auth_completed) _hooks.auth_completed(false, nlohmann::json::object());
              });
}

// True means that the request was sent; its outcome arrives through the hooks. False means that
// nothing was sent, and auth_completed is not called then.
bool VkSignIn::complete_vk_pkce_login(const std::string& code, const std::string& device_id,
                                      const std::string& state_param) {
  const std::string trimmed = _trimmed(code);
  if (trimmed.empty()) return false;
  if (!_client->verify_state(state_param)) {
    if (_hooks.server_error) _hooks.server_error("VK ID state mismatch");
    return false;
  }
  if (!_settings.server_enabled) {
    if (_hooks.friend_action_result) _hooks.friend_action_result(false, "online_pvp_wait_msg");
    return false;
  }
  // The code is exchanged with the verifier and redirect address held by the client, so they must
  // be read before clear_pending() runs on success.
  const nlohmann::json body{{"grant_type", "authorization_code"},
                            {"code", trimmed},
                            {"code_verifier", _client->pending_verifier()},
                            {"device_id", device_id},
                            {"redirect_uri", _client->pending_redirect_uri()},
                            {"state", state_param.empty() ? _client->pending_state() : state_param}};
  _http->send("POST", "/api/auth/vk", body, "", [this](int status, const nlohmann::json& reply) {
    const std::string token = eng::json_string(reply, "token", "");
    if (is_success(status) && reply.is_object() && !token.empty())
      return _apply_success(token, eng::json_object(reply, "user"));
    const std::string error = _error_of(reply);
    if (!error.empty() && _hooks.server_error) _hooks.server_error(error);
    if (_hooks.auth_completed) _hooks.auth_completed(false, nlohmann::json::object());
  });
  return true;
}

// The common end of every server sign-in. Polling stops first, so a late poll reply cannot apply a
// second result. Token and profile are set and handed to the save before the hooks run, so a
// listener that reads them back gets the new account.
void VkSignIn::_apply_success(const std::string& token, const nlohmann::json& profile) {
  _stop_polling();
  _auth_token = token;
  _user_profile = profile.is_object() ? profile : nlohmann::json::object();
  (void)_save->set_value(SaveManager::TOKEN_KEY, token);
  (void)_save->set_value("vk_profile", _user_profile);
  _client->clear_pending();
  if (_hooks.profile_changed) _hooks.profile_changed(_user_profile);
  if (_hooks.auth_completed) _hooks.auth_completed(true, _user_profile);
  if (_cloud) _cloud->on_auth_completed(true);
  if (_hooks.status_changed) _hooks.status_changed("completed", "");
  if (_hooks.signed_in) _hooks.signed_in();
}

// Makes a profile on the device alone, with no request and no token. The friend code is read
// before the profile is replaced, so repeated calls keep it; without one, vk_id becomes
// "preview_VX-0000". is_vk_linked() then answers true.
nlohmann::json VkSignIn::link_local_vk_preview(const std::string& display_name) {
  const std::string code = get_my_friend_code();
  const std::string name = _trimmed(display_name);
  const nlohmann::json profile{{"vk_id", "preview_" + code},
                               {"display_name", name.empty() ? std::string("VK Командор") : name},
                               {"friend_code", code},
                               {"trophies", std::max<std::int64_t>(0, eng::json_int64(_save->data, "trophies", 0))},
                               {"preview", true}};
  _user_profile = profile;
  (void)_save->set_value("vk_profile", profile);
  if (_hooks.profile_changed) _hooks.profile_changed(profile);
  if (_hooks.friends_updated) _hooks.friends_updated();
  return profile;
}

void VkSignIn::logout_vk() {
  cancel_vk_polling(false);
  // Called while the token is still held, so a listener can read auth_token() for its last work.
  if (_hooks.signed_out) _hooks.signed_out();
  _auth_token.clear();
  _user_profile = nlohmann::json::object();
  (void)_save->set_value(SaveManager::TOKEN_KEY, "");
  (void)_save->set_value("vk_profile", nlohmann::json::object());
  if (_hooks.profile_changed) _hooks.profile_changed(nlohmann::json::object());
  if (_hooks.friends_updated) _hooks.friends_updated();
}

void VkSignIn::delete_account(std::function<void(bool, const std::string&)> on_done) {
  // Without a server or a token no request is made, and the caller hears the reason at once.
  if (!_settings.server_enabled || _auth_token.empty()) {
    if (on_done) on_done(false, "not_logged_in");
    return;
  }
  _http->send("DELETE", "/api/account", nullptr, _auth_token,
              [this, on_done = std::move(on_done)](int status, const nlohmann::json& body) {
                // On failure nothing local is touched and the player stays signed in. An error
                // that is not a string is passed on as its JSON text.
                if (!is_success(status)) {
                  const nlohmann::json* error = eng::json_find(body, "error");
                  if (on_done) on_done(false, error ? (error->is_string() ? error->get<std::string>() : error->dump())
                                                    : std::string("server_unavailable"));
                  return;
                }
                logout_vk();
                // The account is gone on the server: its traces on this device go now, whether or not
                // the screen that asked is still shown: the progress, the token, the backups, the link.
                _save->reset_progress();
                if (!_folder.empty()) (void)remove_local_progress_files(_folder);
                if (_cloud) _cloud->on_account_deleted();
                // Told last, after the save is reset and the backups are handled, so what
                // listeners reload is the fresh progress.
                if (_hooks.account_wiped) _hooks.account_wiped();
                if (on_done) on_done(true, "ok");
              });
}

// The saved profile comes first; the copy in memory serves only when the saved one is empty and it
// has a vk_id.
nlohmann::json VkSignIn::get_vk_profile() const {
  const nlohmann::json saved = eng::json_object(_save->get_value("vk_profile", nlohmann::json::object()));
  if (!saved.empty()) return saved;
  if (!eng::json_string(_user_profile, "vk_id", "").empty()) return _user_profile;
  return nlohmann::json::object();
}

bool VkSignIn::is_vk_linked() const {
  const nlohmann::json p = get_vk_profile();
  return !eng::json_string(p, "vk_id", "").empty() || !eng::json_string(p, "display_name", "").empty();
}

// Looks in the profile, then in the save, then falls back to a fixed code, so the answer is never
// empty. A code of blanks counts as missing.
std::string VkSignIn::get_my_friend_code() const {
  std::string code = _trimmed(eng::json_string(_user_profile, "friend_code", ""));
  if (!code.empty()) return code;
  code = _trimmed(eng::json_string(_save->get_value("friend_code", ""), ""));
  return code.empty() ? std::string("VX-0000") : code;
}

}  // namespace vx
