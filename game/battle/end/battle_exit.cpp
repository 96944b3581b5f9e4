// The quit's effect and target, and the back key's steps.
#include "game/battle/end/battle_exit.h"

namespace vx {

// Makes the decisions about leaving a battle without carrying them out. battle_kind folds three
// flags into one kind, with online winning over campaign and campaign over tournament; quit_plan
// and leave_scene turn that kind into an effect and a scene name, and back_step picks a single
// step for the back key.
BattleKind battle_kind(bool is_campaign, bool is_tournament, bool is_online_pvp) {
  if (is_online_pvp) return BattleKind::ONLINE;
  if (is_campaign) return BattleKind::CAMPAIGN;
  if (is_tournament) return BattleKind::TOURNAMENT;
  return BattleKind::ARENA;
}

std::string_view leave_scene(BattleKind kind) { return kind == BattleKind::CAMPAIGN ? "campaign" : "menu"; }

QuitPlan quit_plan(BattleKind kind, bool battle_over) {
  if (battle_over) return {QuitEffect::NONE, leave_scene(kind)};
  switch (kind) {
    case BattleKind::ONLINE: return {QuitEffect::FORFEIT_DUEL, "friends"};
    case BattleKind::TOURNAMENT: return {QuitEffect::ABANDON_TOURNAMENT, "arena"};
    case BattleKind::CAMPAIGN: return {QuitEffect::NONE, "campaign"};
    case BattleKind::ARENA: break;
  }
  return {QuitEffect::NONE, "menu"};
}

BackStep back_step(const BackState& state) {
  // Open layers come before the battle's state: with a story open after the end, the first press
  // dismisses it and a later one leaves.
  if (state.story_open) return BackStep::DISMISS_STORY;
  if (state.quit_open) return BackStep::CLOSE_QUIT;
  if (state.emotes_open) return BackStep::CLOSE_EMOTES;
  if (state.battle_state == BATTLE_STATE_GAME_OVER) return BackStep::LEAVE;
  if (state.battle_state == BATTLE_STATE_START) return BackStep::NOTHING;
  return BackStep::OPEN_QUIT;
}

}  // namespace vx
