// The sign-in, account and cloud save routes of the stand-in.
#include "tools/game_server/core/api_routes.h"

#include "engine/net/url.h"

#include <chrono>
#include <ctime>

namespace vxserver {

namespace {

// Registers the sign-in, account deletion and cloud save routes, all working on one shared
// ServerState. Sign-in runs in two ways. A client may post its state and verifier to start, let
// the browser pass through authorize and callback, and fetch the account from poll; or it may post
// a token or an authorization code to /api/auth/vk and get the account in the reply. Both end in
// _sign_in, which finds or makes the account and returns its token. Deletion and saves then find
// their user through the request's headers.
std::string _query(const HttpIn& request, const std::string& key) {
  const auto it = request.query.find(key);
  return it == request.query.end() ? std::string() : it->second;
}

// Gives UTC to the second, in the form 2000-01-02T03:04:05Z. That is 20 characters and the closing
// zero, well within the buffer.
std::string _utc_now() {
  const std::time_t t = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
  return text;
}

// Redirects of the fake authorize step go back to this machine only.
bool _is_local_address(const std::string& uri) {
  for (const char* prefix : {"http://127.0.0.1:", "http://127.0.0.1/", "http://localhost:", "http://localhost/"})
    if (uri.rfind(prefix, 0) == 0) return true;
  return false;
}

// Plain text replies, for the pages a browser shows during sign-in; the other routes answer in
// JSON.
HttpOut _text(int status, std::string text) {
  HttpOut out;
  out.status = status;
  out.content_type = "text/plain; charset=utf-8";
  out.body = std::move(text);
  return out;
}

// The server account of a VK identity, made on first sign-in: {"token", "user"}.
std::optional<Json> _sign_in(ServerState& state, const VkIdentity& who) {
  // The lookup goes from the VK id to the linked user id and then to the record. A link whose user
  // no longer exists also ends in the branch below, which makes a new account and links it.
  const UserRecord* user = state.user_by_id(state.vk().user_of(who.vk_user_id));
  if (!user) {
    ServerState::NewUser fresh;
    // An identity without a name gets one from its id, such as "VK 100".
    fresh.name = who.name.empty() ? "VK " + who.vk_user_id : who.name;
    const std::optional<UserRecord> made = state.add_user(std::move(fresh));
    if (!made) return std::nullopt;
    // Without this link the next sign-in of the same identity would make a second account.
    state.vk().link(who.vk_user_id, made->id);
    // The record is looked up again because made lives only inside this block, and a pointer to it
    // would dangle below.
    user = state.user_by_id(made->id);
  }
  Json profile = user->profile();
  // The VK id is added to this copy for the reply; the stored record is not changed.
  profile["vk_id"] = who.vk_user_id;
  return Json{{"token", user->token}, {"user", profile}};
}

}  // namespace

// The handlers keep a reference to state, so it must outlive the router.
void register_vk_auth_routes(HttpRouter& router, ServerState& state) {
  router.add("GET", std::string(VK_AUTHORIZE_PATH), [&state](const HttpIn& request) {
    if (_query(request, "response_type") != "code" || _query(request, "code_challenge_method") != "S256")
      return _text(400, "response_type=code and code_challenge_method=S256 are required");
    const std::string redirect = _query(request, "redirect_uri");
    if (!_is_local_address(redirect)) return _text(400, "redirect_uri must be an address on this machine");
    VkIdentity who{_query(request, "vk_user_id"), _query(request, "vk_name")};
    // Requests that name no identity all share this id, so they come back to the same account.
    if (who.vk_user_id.empty()) who.vk_user_id = "100";
    const std::string st = _query(request, "state");
    const VkAuthBook::Issued issued = state.vk().authorize(st, _query(request, "code_challenge"), redirect, who);
    // An empty code is how authorize reports a refusal, with the reason in error.
    if (issued.code.empty()) return _text(400, issued.error);
    // A redirect address that already has a query is continued with "&", otherwise "?" opens one.
    // The state is percent-encoded because it is the client's own text and may contain characters
    // such as "&".
    const std::string target = redirect + (redirect.find('?') == std::string::npos ? "?" : "&") +
                               "code=" + issued.code + "&state=" + eng::percent_encode(st) + "&device_id=stand-in-device";
    HttpOut out = _text(302, target);
    out.location = target;
    return out;
  });

  // Has to come before the callback, which receives only the code and the state and so has no
  // verifier of its own.
  router.add("POST", "/api/auth/vk/start", [&state](const HttpIn& request) {
    const std::optional<Json> body = parse_object(request.body);
    if (!body) return error_reply(400, "a JSON object is expected");
    if (!state.vk().start(text_field(*body, "state"), text_field(*body, "code_verifier")))
      return json_reply(400, to_text(Json{{"ok", false}, {"error", "state or code_verifier refused"}}));
    return json_reply(200, to_text(Json{{"ok", true}}));
  });

  // The browser is shown only a short text. The token is left under the state for the game to
  // collect through poll.
  router.add("GET", "/api/auth/vk/callback", [&state](const HttpIn& request) {
    const std::string st = _query(request, "state");
    const std::optional<VkIdentity> who = state.vk().complete_started(_query(request, "code"), st);
    if (!who) return _text(400, "This sign-in link is not valid. Start the sign-in again in the game.");
    const std::optional<Json> signed_in = _sign_in(state, *who);
    if (!signed_in) return _text(500, "The account could not be made.");
    Json reply = *signed_in;
    // poll looks at this field to choose between 200 and 202. It is set before approve, which
    // takes the reply over.
    reply["status"] = "ok";
    state.vk().approve(st, std::move(reply));
    return _text(200, "Signed in. You can return to the game.");
  });

  router.add("GET", "/api/auth/vk/poll", [&state](const HttpIn& request) {
    const std::optional<Json> reply = state.vk().poll(_query(request, "state"));
    if (!reply) return json_reply(404, to_text(Json{{"status", "error"}, {"error", "unknown state"}}));
    // 202 tells the client that its state is known but not yet approved, so it can ask again; an
    // unknown state gets 404.
    return json_reply(text_field(*reply, "status") == "ok" ? 200 : 202, to_text(*reply));
  });

  router.add("POST", "/api/auth/vk", [&state](const HttpIn& request) {
    const std::optional<Json> body = parse_object(request.body);
    if (!body) return error_reply(400, "a JSON object is expected");
    std::optional<VkIdentity> who;
    // A body with both vk_token and grant_type is handled by the token alone.
    if (body->contains("vk_token")) {
      who = state.vk().take_vk_token(text_field(*body, "vk_token"));
    } else if (text_field(*body, "grant_type") == "authorization_code") {
      who = state.vk().exchange(text_field(*body, "code"), text_field(*body, "code_verifier"),
                                text_field(*body, "state"), text_field(*body, "redirect_uri"));
    } else {
      return error_reply(400, "vk_token or grant_type authorization_code is expected");
    }
    // Either branch leaves who empty on refusal, so both end in the same 401.
    if (!who) return error_reply(401, "VK ID code refused");
    const std::optional<Json> signed_in = _sign_in(state, *who);
    if (!signed_in) return error_reply(500, "the account could not be made");
    return json_reply(200, to_text(*signed_in));
  });

  router.add("DELETE", "/api/account", [&state](const HttpIn& request) {
    const UserRecord* user = state.bearer_user(request.headers);
    if (!user) return error_reply(401, "not_logged_in");
    state.remove_user(user->id);
    return json_reply(200, to_text(Json{{"ok", true}}));
  });
}

// Both routes take the user from the request's headers and not from its body or query, so a client
// reaches only the save of the account it is signed in to.
void register_save_routes(HttpRouter& router, ServerState& state) {
  router.add("GET", std::string(SAVE_V2_PATH), [&state](const HttpIn& request) {
    const UserRecord* user = state.bearer_user(request.headers);
    if (!user) return error_reply(401, "not_logged_in");
    return json_reply(200, to_text(state.saves().current(user->id)));
  });

  router.add("POST", std::string(SAVE_V2_PATH), [&state](const HttpIn& request) {
    const UserRecord* user = state.bearer_user(request.headers);
    if (!user) return error_reply(401, "not_logged_in");
    const std::optional<Json> body = parse_object(request.body);
    // The order of the tests matters: the body must have parsed before it is searched, and "save"
    // must exist before its type is read.
    if (!body || !body->contains("save") || !(*body)["save"].is_object())
      return error_reply(400, "{\"save\": {...}, \"base_rev\": n, \"force\": bool} is expected");
    // Without base_rev the write counts as based on revision 0, and without force it is not
    // forced.
    SaveBook::Put put = state.saves().put(user->id, (*body)["save"], int_field(*body, "base_rev", 0),
                                          bool_field(*body, "force", false), _utc_now());
    // A save that was not stored answers 409, and the body comes from the save book in both cases.
    return json_reply(put.stored ? 200 : 409, to_text(put.reply));
  });
}

}  // namespace vxserver
