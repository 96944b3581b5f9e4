// The game's own HTTP API on the stand-in server: the configuration and update check.
#pragma once

#include "tools/game_server/core/http_router.h"
#include "tools/game_server/core/server_state.h"

namespace vxserver {

// GET /api/config?channel=site|rustore|web -> the server config reply for that channel.
void register_config_routes(HttpRouter& router, ServerState& state);

}  // namespace vxserver
