// The test-control routes.
#include "tools/game_server/core/test_api.h"

#include <algorithm>

namespace vxserver {

namespace {

// Lets tests steer the server over HTTP: the handlers read a JSON body or a query value, call
// `ServerState` or `PvpHub`, and wrap the result in a JSON reply. Malformed bodies are answered
// with 400 before anything changes. The lambdas hold references to the state and the hub, so both
// must outlive the router. Numbers are clamped while still 64 bits wide and narrowed afterwards.
constexpr std::int64_t MAX_BLOB_BYTES = 8 * 1024 * 1024;

HttpOut _ok(const Json& body) { return json_reply(200, to_text(body)); }

}  // namespace

void register_test_routes(HttpRouter& router, ServerState& state, PvpHub& hub) {
  router.add("POST", "/test/reset", [&state, &hub](const HttpIn&) {
    // The hub lets go of its sockets and matches first, while the user records are still there.
    hub.reset();
    state.reset();
    return _ok(Json{{"ok", true}});
  });

  router.add("POST", "/test/users", [&state](const HttpIn& request) {
    const std::optional<Json> body = parse_object(request.body);
    if (!body) return error_reply(400, "a JSON object is expected");
    ServerState::NewUser user;
    // A missing id counts as 0, which makes `add_user` pick one.
    user.id = int_field(*body, "id", 0);
    user.name = text_field(*body, "name");
    user.friend_code = text_field(*body, "friend_code");
    user.token = text_field(*body, "token");
    const std::optional<UserRecord> made = state.add_user(std::move(user));
    // `add_user` has a single empty result for every refusal, so a negative id or a failed random
    // source also ends up here as 409.
    if (!made) return error_reply(409, "the id or the token is taken");
    return _ok(Json{{"user", made->profile()}, {"token", made->token}});
  });

  router.add("GET", "/test/users", [&state](const HttpIn&) {
    Json users = Json::array();
    // Comes out in rising id order, because the map is sorted by id.
    for (const auto& [id, user] : state.users()) users.push_back(user.profile());
    return _ok(Json{{"users", users}});
  });

  router.add("POST", "/test/config", [&state](const HttpIn& request) {
    const std::optional<Json> body = parse_object(request.body);
    // The order matters: the body is looked into only once it is known to exist, and `[]` on a
    // const object needs the key to be present.
    if (!body || !body->contains("config") || !(*body)["config"].is_object())
      return error_reply(400, "{\"config\": {...}} is expected");
    // Replaces the whole configuration; fields left out are not filled in from the old one.
    state.set_config((*body)["config"], text_field(*body, "channel"));
    return _ok(Json{{"ok", true}});
  });

  router.add("POST", "/test/push", [&hub](const HttpIn& request) {
    const std::optional<Json> body = parse_object(request.body);
    if (!body) return error_reply(400, "a JSON object is expected");
    std::string text;
    // "frame" wins when both are given. It is written out again from parsed JSON, while "text"
    // goes out exactly as received, so a test can push something that is not valid JSON.
    if (body->contains("frame")) {
      text = to_text((*body)["frame"]);
    } else if (body->contains("text") && (*body)["text"].is_string()) {
      text = (*body)["text"].get<std::string>();
    } else {
      return error_reply(400, "\"frame\" or \"text\" is expected");
    }
    return _ok(Json{{"sent", hub.push_to_user(int_field(*body, "user_id", 0), text)}});
  });

  router.add("POST", "/test/close", [&hub](const HttpIn& request) {
    const std::optional<Json> body = parse_object(request.body);
    if (!body) return error_reply(400, "a JSON object is expected");
    return _ok(Json{{"closed", hub.close_user(int_field(*body, "user_id", 0))}});
  });

  router.add("POST", "/test/end_match", [&hub](const HttpIn& request) {
    const std::optional<Json> body = parse_object(request.body);
    if (!body) return error_reply(400, "a JSON object is expected");
    // Stays empty for a missing or null "winner_id", which keeps "no winner named" apart from an
    // id of 0.
    std::optional<std::int64_t> winner;
    if (body->contains("winner_id") && !(*body)["winner_id"].is_null()) winner = int_field(*body, "winner_id", 0);
    return _ok(Json{{"ended", hub.end_match_of(int_field(*body, "user_id", 0), winner)}});
  });

  router.add("POST", "/test/hold", [&hub](const HttpIn& request) {
    const std::optional<Json> body = parse_object(request.body);
    // A body that does not parse is treated like a missing type, so one check answers both.
    const std::string type = body ? text_field(*body, "type") : std::string();
    if (type.empty()) return error_reply(400, "{\"type\": \"battle_invite\", \"count\": n} is expected");
    // Clamped before the cast to int: 5000 becomes 1000 and -3 becomes 0. The template argument is
    // spelled out because the int literals would otherwise clash with the 64-bit value.
    hub.hold_frames(type, static_cast<int>(std::clamp<std::int64_t>(int_field(*body, "count", 1), 0, 1000)));
    return _ok(Json{{"ok", true}});
  });

  router.add("POST", "/test/release", [&hub](const HttpIn&) { return _ok(Json{{"sent", hub.release_held()}}); });

  router.add("POST", "/test/fail", [&state](const HttpIn& request) {
    const std::optional<Json> body = parse_object(request.body);
    const std::string path = body ? text_field(*body, "path") : std::string();
    // Rules are found by the exact path text, so an entry has to look like a request path.
    if (path.empty() || path.front() != '/') return error_reply(400, "{\"path\": \"/api/...\", \"status\": n} is expected");
    FailRule rule;
    rule.status = static_cast<int>(std::clamp<std::int64_t>(int_field(*body, "status", 500), 0, 599));
    // A count of 0 is useful: `set_fail_rule` then removes the rule for this path, which lifts a
    // failure early.
    rule.remaining = static_cast<int>(std::clamp<std::int64_t>(int_field(*body, "count", 1), 0, 1'000'000));
    rule.delay_seconds = std::clamp(real_field(*body, "delay_seconds", 0.0), 0.0, 600.0);
    state.set_fail_rule(path, rule);
    return _ok(Json{{"ok", true}});
  });

  router.add("GET", "/test/log", [&state](const HttpIn& request) {
    const auto since = request.query.find("since");
    std::int64_t after = 0;
    // The query text is wrapped in an object so that `int_field` can read it like a body field.
    // The `false` turns parse exceptions off, so text that is not JSON yields a discarded value
    // instead of throwing out of the handler.
    if (since != request.query.end()) after = int_field(Json{{"n", Json::parse(since->second, nullptr, false)}}, "n", 0);
    return _ok(Json{{"entries", state.log().entries_since(after)}});
  });

  router.add("POST", "/test/vk_token", [&state](const HttpIn& request) {
    const std::optional<Json> body = parse_object(request.body);
    if (!body || text_field(*body, "vk_user_id").empty()) return error_reply(400, "{\"vk_user_id\", \"name\"?} is expected");
    return _ok(Json{{"vk_token", state.vk().make_vk_token({text_field(*body, "vk_user_id"), text_field(*body, "name")})}});
  });

  router.add("GET", "/test/saves", [&state](const HttpIn& request) {
    const auto user = request.query.find("user_id");
    std::int64_t id = 0;
    if (user != request.query.end()) id = int_field(Json{{"n", Json::parse(user->second, nullptr, false)}}, "n", 0);
    Json revisions = Json::array();
    for (const SaveRevision& r : state.saves().revisions(id))
      revisions.push_back(Json{{"rev", r.rev}, {"save", r.save}, {"updated_at", r.updated_at}});
    // An empty revision list alone could mean a user without saves or a deleted account;
    // "user_exists" tells the two apart.
    return _ok(Json{{"revisions", revisions}, {"user_exists", state.user_by_id(id) != nullptr}});
  });

  router.add("GET", "/test/state", [&hub](const HttpIn&) { return _ok(hub.snapshot()); });

  router.add("GET", "/test/blob", [](const HttpIn& request) {
    const auto bytes = request.query.find("bytes");
    std::int64_t n = 0;
    if (bytes != request.query.end()) n = int_field(Json{{"n", Json::parse(bytes->second, nullptr, false)}}, "n", 0);
    HttpOut out;
    out.content_type = "text/plain";
    // Clamped before the cast, since a negative number would turn into a huge size. Asking for
    // 9000000 gives 8388608 bytes, the cap.
    out.body.assign(static_cast<std::size_t>(std::clamp<std::int64_t>(n, 0, MAX_BLOB_BYTES)), 'x');
    return out;
  });
}

}  // namespace vxserver
