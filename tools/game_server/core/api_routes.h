// The game's own HTTP API on the stand-in server: the configuration and update check, the VK ID
// sign-in and the account, and the cloud saves.
#pragma once

#include "tools/game_server/core/http_router.h"
#include "tools/game_server/core/server_state.h"

#include <string>
#include <string_view>

namespace vxserver {

// The fake VK ID authorize page (what the game opens in the browser when pointed at this server).
inline constexpr std::string_view VK_AUTHORIZE_PATH = "/vkid/authorize";
inline constexpr std::string_view SAVE_V2_PATH = "/api/save/v2";

// GET /api/config?channel=site|rustore|web -> the server config reply for that channel.
void register_config_routes(HttpRouter& router, ServerState& state);
// The authorize step, start, callback, poll, code and plugin exchange, account deletion.
void register_vk_auth_routes(HttpRouter& router, ServerState& state);
// GET and POST /api/save/v2.
void register_save_routes(HttpRouter& router, ServerState& state);

}  // namespace vxserver
