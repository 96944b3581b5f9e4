// The hub's HTTP side: the shared JSON request, the server's configuration and the update prompts.
#include "game/online/online_pvp.h"

#include "engine/core/log.h"
#include "game/online/frame_fields.h"

#include <utility>

namespace vx {

namespace {

constexpr std::string_view TAG = "[OnlinePvP]";
using json = nlohmann::json;

// Letters, digits and "-_.~" pass as they are, and any other byte becomes "%" with two capital
// hexadecimal digits. A space is 0x20, so its halves 2 and 0 give "%20".
std::string percent_encoded(std::string_view text) {
  constexpr std::string_view HEX = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // Where char is signed, a byte above 127 would be negative and index HEX out of range; the
    // cast keeps both halves within 0..15.
    const auto u = static_cast<unsigned char>(c);
    const bool plain = (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' ||
                       u == '_' || u == '.' || u == '~';
    if (plain) {
      out += c;
    } else {
      out += '%';
      out += HEX[u >> 4];
      out += HEX[u & 0x0F];
    }
  }
  return out;
}

std::optional<json> parse_body(const std::string& body) {
  if (body.empty()) return std::nullopt;
  // With exceptions turned off, broken JSON comes back as a discarded value, which becomes "no
  // body" here. The valid text "null" still yields a body, so callers must check its type before
  // reading fields.
  json parsed = json::parse(body, nullptr, false);
  if (parsed.is_discarded()) return std::nullopt;
  return parsed;
}

}  // namespace

// Status 0 stands for a request that got no HTTP answer; any other status is the server's own, and
// a 404 or 500 goes to on_done without a server_error. When the server is not in use, nothing is
// sent and on_done is not called, so the friends methods check their mode first.
void OnlinePvP::http_request(std::string_view method, std::string_view path, std::optional<json> body,
                             HttpDone on_done, bool send_auth) {
  if (!is_server_enabled()) return;
  eng::HttpRequest request;
  request.method = std::string(method);
  request.url = _config->api_base() + std::string(path);
  request.timeout_seconds = HTTP_TIMEOUT_SECONDS;
  request.headers.push_back({"Content-Type", "application/json"});
  // The token never travels in clear to another host than the loopback test server.
  if (send_auth && !_auth_token.empty() && _token_may_travel(request.url))
    request.headers.push_back({"Authorization", "Bearer " + _auth_token});
  if (body) request.body = body->dump();
  if (!_http) {
    server_error.emit("HTTP request error: " + std::to_string(eng::net_error_code(eng::NetError::BACKEND)));
    // With no HTTP backend, on_done runs before http_request returns, unlike the usual case, so
    // callers should have their state ready before the call.
    if (on_done) on_done(0, std::nullopt);
    return;
  }
  _http->request(std::move(request), [this, on_done = std::move(on_done)](const eng::HttpResponse& response) {
    if (response.error != eng::NetError::NONE) {
      // The signal goes out first, then the caller's own handler with status 0.
      server_error.emit("HTTP request error: " + std::to_string(eng::net_error_code(response.error)));
      if (on_done) on_done(0, std::nullopt);
      return;
    }
    if (on_done) on_done(response.status, parse_body(response.body));
  });
}

// Asks for the version configuration at most once per cooldown unless forced. It bypasses
// http_request: no token is attached, and a failure stays silent because the player did not ask
// for this check.
void OnlinePvP::check_server_config(bool force) {
  if (!is_server_enabled() || !_http) return;
  const double now = _host->unix_now();
  if (!force && _last_config_check_unix > 0.0 && now - _last_config_check_unix < CONFIG_CHECK_COOLDOWN_SEC) return;
  // Stamped before sending, so a failed request also uses up the cooldown and an unreachable
  // server is not asked again at once.
  _last_config_check_unix = now;
  eng::HttpRequest request;
  request.url = _config->api_base() + std::string(ServerConfig::CONFIG_PATH) + "?channel=" +
                percent_encoded(_config->get_distribution_channel());
  request.timeout_seconds = CONFIG_TIMEOUT_SECONDS;
  request.headers.push_back({"Accept", "application/json"});
  _http->request(std::move(request), [this](const eng::HttpResponse& response) {
    if (response.status < 200 || response.status > 299) return;
    const json reply = frame::parse_object(response.body);
    if (reply.is_discarded()) return;
    _on_config(reply, false);
  });
}

// Shared by the HTTP reply and the socket's frame. With own code 12, a minimum of 15 gives the
// mandatory prompt; a minimum of 10 and a latest of 14 give the optional one, and only over HTTP.
void OnlinePvP::_on_config(const json& reply, bool from_socket) {
  const ServerVersions v = read_server_versions(reply, _config->is_rustore(),
                                                std::string(ServerConfig::RUSTORE_APP_URL), !from_socket);
  constexpr int OWN = ServerConfig::APP_VERSION_CODE;
  if (OWN < v.min_code) {
    eng::log_info(TAG, "this build (", OWN, ") is below the server's minimum ", v.min_code);
    show_update_modal(true, v.update_url, v.version_name, v.notes);
    min_version_mismatch.emit(v.min_code, v.update_url);
    return;
  }
  // Past this point the build meets the minimum, so only an optional prompt is left to consider.
  // The socket frame and web builds never raise one.
  if (from_socket || OWN >= v.latest_code || _config->is_web_build()) return;
  // The time of the last optional prompt lives in the save, so the interval also holds across
  // restarts. A missing or non-numeric value counts as 0, long ago.
  const json last = _host->save_value(OPTIONAL_PROMPT_KEY);
  const double last_ts = last.is_number() ? last.get<double>() : 0.0;
  const double now = _host->unix_now();
  if (now - last_ts < OPTIONAL_PROMPT_INTERVAL_SEC) return;
  // Stored when the prompt is shown, not when it is dismissed, so closing the game with the prompt
  // open does not bring it back at the next start.
  _host->store_save_value(OPTIONAL_PROMPT_KEY, now);
  show_update_modal(false, v.update_url, v.version_name, v.notes);
}

void OnlinePvP::show_update_modal(bool is_mandatory, std::string update_url, std::string version_name,
                                  std::string notes) {
  // An optional prompt must not replace a mandatory one, or dismissing it would unblock a build
  // below the minimum. Any other prompt replaces the one before it.
  if (_update_prompt && _update_prompt->is_mandatory && !is_mandatory) return;
  _update_prompt = UpdatePrompt{is_mandatory, std::move(update_url), std::move(version_name), std::move(notes)};
  // The host gets a pointer to the hub's own member, valid only while this prompt stands; the next
  // prompt overwrites the same object.
  _host->update_prompt_changed(&*_update_prompt);
}

// A mandatory prompt ignores dismissal and stays. An optional one is cleared before the host is
// told, so a query made from inside the callback already finds none.
void OnlinePvP::on_update_prompt_dismissed() {
  if (!_update_prompt || _update_prompt->is_mandatory) return;
  _update_prompt.reset();
  _host->update_prompt_changed(nullptr);
}

bool OnlinePvP::has_blocking_update_modal() const { return _update_prompt && _update_prompt->is_mandatory; }

bool OnlinePvP::has_optional_update_modal() const { return _update_prompt && !_update_prompt->is_mandatory; }

void OnlinePvP::dismiss_optional_update_modal() { on_update_prompt_dismissed(); }

}  // namespace vx
