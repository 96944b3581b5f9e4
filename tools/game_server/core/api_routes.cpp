// The configuration route.
#include "tools/game_server/core/api_routes.h"

namespace vxserver {

// Answers GET /api/config with the state's configuration as JSON, chosen by the request's channel
// parameter, which may be left out.
void register_config_routes(HttpRouter& router, ServerState& state) {
  router.add("GET", "/api/config", [&state](const HttpIn& request) {
    const auto channel = request.query.find("channel");
    return json_reply(200, to_text(state.config_for(channel == request.query.end() ? "" : channel->second)));
  });
}

}  // namespace vxserver
