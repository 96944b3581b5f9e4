// The stand-in server's requests: failure rules, routes and the log.
#include "tools/game_server/core/game_server.h"

#include "engine/sys/random_bytes.h"
#include "tools/game_server/core/api_routes.h"
#include "tools/game_server/core/friends_routes.h"
#include "tools/game_server/core/test_api.h"

#include <chrono>

namespace vxserver {

namespace {

std::uint64_t _seed_or_random(std::uint64_t seed) {
  if (seed != 0) return seed;
  std::uint64_t s = 0;
  if (!eng::random_bytes(reinterpret_cast<std::uint8_t*>(&s), sizeof s)) s = 0x5EEDu;
  return s;
}

}  // namespace

GameServer::GameServer(WsOutbox& outbox, GameServerOptions options)
    : _random(_seed_or_random(options.seed)), _hub(_state, outbox, _random, options.hub) {
  register_config_routes(_router, _state);
  register_vk_auth_routes(_router, _state);
  register_save_routes(_router, _state);
  register_friends_routes(_router, _state, _hub, [] {
    return static_cast<std::int64_t>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count());
  });
  register_test_routes(_router, _state, _hub);
  register_friends_test_routes(_router, _state);
}

HttpOut GameServer::handle_http(const HttpIn& request, double) {
  Json entry{{"kind", "http"}, {"method", request.method}, {"path", request.path}};
  if (!request.query.empty()) entry["query"] = RequestLog::redacted(Json(request.query));
  const auto auth = request.headers.find("authorization");
  if (auth != request.headers.end()) {
    // Only the scheme and whether the token is known: the token itself never reaches the log.
    entry["auth_scheme"] = auth->second.substr(0, auth->second.find(' '));
    const UserRecord* user = _state.bearer_user(request.headers);
    entry["user"] = user ? Json(user->id) : Json(nullptr);
  }
  if (!request.body.empty()) entry["body"] = RequestLog::body_for_log(request.body);

  HttpOut out;
  const bool is_test = request.path.rfind(TEST_PREFIX, 0) == 0;
  const std::optional<FailRule> rule = is_test ? std::nullopt : _state.take_fail_rule(request.path);
  if (rule) {
    out = rule->status == 0 ? HttpOut{} : error_reply(rule->status, "failure set by the test");
    out.drop = rule->status == 0;
    out.delay_seconds = rule->delay_seconds;
    entry["rule"] = true;
  } else {
    out = _router.dispatch(request);
  }
  entry["status"] = out.drop ? 0 : out.status;
  // The log is read through the test API: its own reads are left out, or every read would grow it.
  if (request.path != "/test/log") _state.log().add(std::move(entry));
  return out;
}

}  // namespace vxserver
