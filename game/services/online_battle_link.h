// The online duel's link between a battle and the hub: the battle's moves go out as the hub's turn
// frames, and the hub's relayed opponent moves and match result come in for as long as the battle lives.
#pragma once

#include "game/battle/battle.h"
#include "game/battle/battle_services.h"
#include "game/online/online_pvp.h"

namespace vx {

class OnlineBattleLink final : public OnlineDuelLink {
 public:
  explicit OnlineBattleLink(OnlinePvP& hub) : _hub(&hub) {}

  // Relays the hub's opponent moves and match result to the battle; the subscriptions end with it.
  void attach(Battle& battle) {
    Battle* b = &battle;
    _hub->opponent_move.connect(battle, [b](const nlohmann::json& move) { b->receive_opponent_move(move); });
    _hub->match_ended.connect(battle, [b](const nlohmann::json& result) { b->receive_match_ended(result); });
  }

  void send_swap(int x, int y, int dx, int dy) override { _hub->send_swap(x, y, dx, dy); }
  void send_booster(std::string_view kind, int x, int y) override { (void)_hub->send_booster(kind, x, y); }
  void send_ability(std::string_view ability_id) override { _hub->send_ability(ability_id); }
  void send_pass() override { (void)_hub->send_pass(); }
  void send_match_over(bool won) override { _hub->send_match_over(won); }
  void forfeit_match() override { _hub->forfeit_match(); }

 private:
  OnlinePvP* _hub;
};

}  // namespace vx
