// The online rematch's link to the hub: its invites, cancels, joins and declines go out as the hub's
// operations, and the hub's invites and declines come in for as long as the rematch node lives.
#pragma once

#include "game/battle/end/online_rematch.h"
#include "game/online/online_pvp.h"

namespace vx {

class OnlineRematchLink final : public RematchLink {
 public:
  explicit OnlineRematchLink(OnlinePvP& hub) : _hub(&hub) {}

  void attach(OnlineRematch& rematch) {
    OnlineRematch* r = &rematch;
    _hub->battle_invite_received.connect(rematch, [r](const nlohmann::json& invite) { r->on_invite(invite); });
    _hub->invite_declined.connect(rematch, [r](const std::string& room, const std::string& name) {
      r->on_declined(room, name);
    });
  }

  void invite_friend_to_battle(std::string_view user_id) override { _hub->invite_friend_to_battle(user_id); }
  void cancel_matchmaking() override { _hub->cancel_matchmaking(); }
  void accept_battle_invite(std::string_view room_code) override { _hub->accept_battle_invite(room_code); }
  void decline_battle_invite(std::string_view room_code) override { _hub->decline_battle_invite(room_code); }
  void send_invite_decline(std::string_view room_code) override { _hub->send_invite_decline(room_code); }
  [[nodiscard]] nlohmann::json get_battle_invites() const override { return _hub->get_battle_invites(); }
  [[nodiscard]] std::string own_user_id() const override { return OnlineRematch::id_text(_hub->user_profile(), "id"); }

 private:
  OnlinePvP* _hub;
};

}  // namespace vx
