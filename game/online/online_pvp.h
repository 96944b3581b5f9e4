// OnlinePvP: the online hub. It keeps at most one websocket to the game server for duels, rooms and
// invites, sends and reads the duel frames, and offers one JSON HTTP request to the other online
// features. It also asks the server which versions it still accepts and decides the update prompts.
//
// Everything runs on the main loop: `update` once per frame pumps the socket. The hub reaches the rest
// of the game only through `OnlineHost`, so tests run it with fake sockets and a fake host.
//
// What the server sends is read field by field: a field of the wrong type counts as missing. The
// sign-in token goes only over https/wss or to the checked loopback test base, and is never logged.
#pragma once

#include "engine/core/signal.h"
#include "engine/net/http_client.h"
#include "engine/net/web_socket.h"
#include "game/core/online_services.h"
#include "game/core/server_config.h"
#include "game/online/send_queue.h"
#include "game/online/update_prompt.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vx {

class OnlineAccount;

enum class ConnState { DISABLED = 0, DISCONNECTED = 1, CONNECTING = 2, CONNECTED = 3, MATCHMAKING = 4, IN_ROOM = 5, IN_MATCH = 6 };

// The player card of the frames that carry one, computed at the moment of sending.
struct PlayerCard {
  std::string hero_id = "ray";
  int hero_level = 1;
  std::int64_t trophies = 0;
};

// What the hub asks of the game around it.
class OnlineHost {
 public:
  virtual ~OnlineHost() = default;
  [[nodiscard]] virtual PlayerCard player_card() const = 0;
  // Starts the duel of a match frame (the battle scene); false when it cannot start now (a change of
  // scene runs), and the hub tries again on a later frame.
  [[nodiscard]] virtual bool start_online_match(const nlohmann::json& match) = 0;
  [[nodiscard]] virtual double unix_now() const = 0;
  [[nodiscard]] virtual nlohmann::json save_value(std::string_view key) const = 0;
  virtual void store_save_value(std::string_view key, nlohmann::json value) = 0;
  // Puts a chest won on the weekly board into the player's inventory (the hub has checked its type).
  virtual void grant_chest(std::string_view chest_type) { (void)chest_type; }
  // The prompt that the hub wants on its update layer changed (nullptr: none).
  virtual void update_prompt_changed(const UpdatePrompt* prompt) = 0;
};

using SocketFactory = std::function<std::unique_ptr<eng::WebSocket>()>;
using HttpDone = std::function<void(int status, const std::optional<nlohmann::json>& body)>;

class OnlinePvP final : public OnlinePvPApi {
 public:
  static constexpr double RECONNECT_SECONDS = 6.0;
  static constexpr double HEARTBEAT_SECONDS = 15.0;
  static constexpr double HTTP_TIMEOUT_SECONDS = 10.0;
  static constexpr double CONFIG_TIMEOUT_SECONDS = 8.0;
  static constexpr double CONFIG_CHECK_COOLDOWN_SEC = 600.0;
  static constexpr double OPTIONAL_PROMPT_INTERVAL_SEC = 86400.0;
  static constexpr std::string_view OPTIONAL_PROMPT_KEY = "last_optional_update_prompt_ts";

  eng::Signal<int, std::string> state_changed;
  eng::Signal<std::string> room_created;
  eng::Signal<nlohmann::json> match_found;
  eng::Signal<nlohmann::json> opponent_move;
  eng::Signal<nlohmann::json> match_ended;
  eng::Signal<std::string> server_error;
  eng::Signal<int, std::string> min_version_mismatch;
  eng::Signal<> friends_updated;
  eng::Signal<nlohmann::json> battle_invite_received;
  eng::Signal<std::string, std::string> invite_declined;
  // A friend request's outcome: a text key of the game's, or the server's own message as plain text.
  eng::Signal<bool, std::string> friend_action_result;

  // http may be null (no requests can then be made: they call back with status 0).
  OnlinePvP(ServerConfig& config, OnlineHost& host, SocketFactory make_socket, eng::HttpClient* http);
  ~OnlinePvP() override;
  OnlinePvP(const OnlinePvP&) = delete;
  OnlinePvP& operator=(const OnlinePvP&) = delete;

  // Start-up: reads the token (the stored one, else the test token of a loopback base) and the
  // profile, sets the first state; the socket and the configuration check follow on the next update.
  void start(std::string stored_token, nlohmann::json stored_profile);
  // The per-frame step.
  void update(double dt);
  // The application came back or gained focus: an unforced configuration check on the next update,
  // and the sign-in and the cloud sync catch up.
  void on_app_resumed();
  // The application loses the focus, pauses or closes: an upload that waits goes out now.
  void on_app_leaving();

  // --- connection and duel operations -----------------------------------------------------------
  [[nodiscard]] bool is_server_enabled() const;
  bool connect_to_server();
  void disconnect_from_server();
  void find_random_match();
  void cancel_matchmaking();
  void create_friend_room();
  void join_friend_room(std::string_view code);
  void send_swap(int x, int y, int dir_x, int dir_y);
  void send_ability(std::string_view ability_id);
  bool send_booster(std::string_view kind, int x, int y);
  bool send_pass();
  void send_emote(std::string_view emote_id);
  void send_invite_decline(std::string_view room_code);
  void send_match_over(bool won);
  void forfeit_match();
  // The shared JSON request; method GET, POST or DELETE, path under the API base.
  void http_request(std::string_view method, std::string_view path, std::optional<nlohmann::json> body,
                    HttpDone on_done, bool send_auth = true);

  // --- friends, requests, invites and the weekly board (online_pvp_friends.cpp) ------------------
  // Signed in, the lists are the server's; otherwise the device's own, kept in the save record.
  [[nodiscard]] bool is_friends_server_mode() const { return is_server_enabled() && !_auth_token.empty(); }
  [[nodiscard]] nlohmann::json get_friends_list() const;
  [[nodiscard]] nlohmann::json get_incoming_requests() const;
  // The invites of this run, newest first, then those kept in the save record.
  [[nodiscard]] nlohmann::json get_battle_invites() const;
  void refresh_friends(bool quiet = false);
  // {"ok": false, "reason"} or {"ok": true, "mode": "server"|"local"[, "friend"]}
  nlohmann::json add_friend_by_code(std::string_view raw_code);
  bool accept_friend_request(std::string_view friend_id);
  bool decline_friend_request(std::string_view friend_id) { return remove_friend(friend_id); }
  bool remove_friend(std::string_view friend_id);
  // {"ok": true, "mode": "ws"} or {"ok": false, "reason": "offline_soon"}
  nlohmann::json invite_friend_to_battle(std::string_view friend_id);
  bool accept_battle_invite(std::string_view room_code);
  // Drops the invite from the lists only: the inviter is told by send_invite_decline.
  void decline_battle_invite(std::string_view room_code);
  void fetch_weekly_leaderboard(HttpDone on_done);
  void claim_weekly_reward(HttpDone on_done);
  [[nodiscard]] std::string get_my_friend_code() const override;

  // --- configuration and update prompts ---------------------------------------------------------
  void check_server_config(bool force = false);
  void show_update_modal(bool is_mandatory, std::string update_url, std::string version_name = {},
                         std::string notes = {});
  // The open prompt was dismissed by its view (the later button, the dim).
  void on_update_prompt_dismissed();
  [[nodiscard]] const std::optional<UpdatePrompt>& update_prompt() const { return _update_prompt; }

  // --- OnlinePvPApi ------------------------------------------------------------------------------
  [[nodiscard]] bool has_blocking_update_modal() const override;
  [[nodiscard]] bool has_optional_update_modal() const override;
  void dismiss_optional_update_modal() override;
  [[nodiscard]] bool has_cloud_modal() const override;
  [[nodiscard]] CloudSyncApi* cloud() override;
  [[nodiscard]] std::string auth_token() const override { return _auth_token; }
  void delete_account(DeletionDone done) override;
  [[nodiscard]] nlohmann::json current_match() const override { return _current_match; }

  // --- the account: sign-in and cloud saves (online_pvp_account.cpp) ----------------------------
  // Attached by the game once the save store exists; null keeps the hub without sign-in.
  void attach_account(OnlineAccount* account) { _account = account; }
  [[nodiscard]] OnlineAccount* account() const { return _account; }
  // A sign-in brought a token and a profile: an open socket authenticates again with it, else one opens.
  void adopt_sign_in(const std::string& token, const nlohmann::json& profile);
  // Signed out: the socket closes; the token and the profile are forgotten.
  void drop_sign_in();

  // --- queries -----------------------------------------------------------------------------------
  [[nodiscard]] ConnState state() const { return _state; }
  [[nodiscard]] const std::string& active_room_code() const { return _active_room_code; }
  [[nodiscard]] const nlohmann::json& user_profile() const { return _user_profile; }
  [[nodiscard]] bool has_token() const { return !_auth_token.empty(); }
  [[nodiscard]] std::size_t queued_frames() const { return _queue.size(); }
  [[nodiscard]] const SendQueue& send_queue() const { return _queue; }
  [[nodiscard]] bool has_socket() const { return _socket != nullptr; }
  [[nodiscard]] bool is_socket_authed() const { return _ws_authed; }
  // A match frame waiting for a change of scene to end before its battle starts.
  [[nodiscard]] bool has_pending_match() const { return _pending_match.has_value(); }

 private:
  void _set_state(ConnState state, std::string_view status);
  void _send_auth_frame();
  void _update_account(double dt);
  bool _send_json(const nlohmann::json& frame);
  bool _write(const nlohmann::json& frame);
  void _connect_if_no_socket();
  [[nodiscard]] nlohmann::json _card_frame(std::string_view type) const;
  [[nodiscard]] bool _token_may_travel(std::string_view url);
  void _pump_socket(double dt);
  void _dispatch(const nlohmann::json& frame);
  void _on_auth_ok(const nlohmann::json& frame);
  void _on_match_found(const nlohmann::json& frame);
  void _on_battle_invite(const nlohmann::json& frame);
  void _on_error(const nlohmann::json& frame);
  void _on_config(const nlohmann::json& reply, bool from_socket);
  void _drop_invite(std::string_view room_code);
  void _on_friends_reply(bool quiet, int status, const std::optional<nlohmann::json>& body);
  void _take_server_lists(const nlohmann::json& reply);
  void _post_list_change(std::string_view path, const std::string& friend_id);
  [[nodiscard]] nlohmann::json _saved_list(std::string_view key) const;
  void _try_start_pending_match();

  ServerConfig* _config;
  OnlineHost* _host;
  SocketFactory _make_socket;
  eng::HttpClient* _http;

  ConnState _state = ConnState::DISABLED;
  bool _started = false;
  std::string _auth_token;
  nlohmann::json _user_profile = nlohmann::json::object();
  std::string _active_room_code;
  nlohmann::json _current_match = nlohmann::json::object();
  nlohmann::json _live_invites = nlohmann::json::array();
  nlohmann::json _server_friends = nlohmann::json::array();
  nlohmann::json _server_requests = nlohmann::json::array();
  std::string _last_friends_sig;

  std::unique_ptr<eng::WebSocket> _socket;
  bool _socket_seen_open = false;
  bool _ws_authed = false;
  SendQueue _queue;
  double _reconnect_timer = 0.0;
  double _heartbeat_timer = 0.0;
  bool _connect_due = false;
  bool _config_check_due = false;

  double _last_config_check_unix = 0.0;
  std::optional<UpdatePrompt> _update_prompt;
  std::optional<nlohmann::json> _pending_match;
  OnlineAccount* _account = nullptr;
};

}  // namespace vx
