// The ways out of a battle: what confirming the quit does and where it leads, and what the back key
// does on the battle screen. Both are plain decisions on the battle's mode and state; the screen acts
// on them.
//
// Quitting a running battle applies no result: an online duel is forfeited, a tournament abandoned,
// and nothing else changes. Once the battle is over its result is already granted and saved, so the
// quit then only leaves the screen, as the back key does: it never forfeits a duel that was won, nor
// abandons a tournament whose next fight was already granted.
#pragma once

#include <string_view>

namespace vx {

enum class BattleKind { ARENA, CAMPAIGN, TOURNAMENT, ONLINE };

// What the quit does before it leaves.
enum class QuitEffect { NONE, FORFEIT_DUEL, ABANDON_TOURNAMENT };

struct QuitPlan {
  QuitEffect effect = QuitEffect::NONE;
  std::string_view scene;

  bool operator==(const QuitPlan&) const = default;
};

// The back key's steps, first match wins.
enum class BackStep {
  DISMISS_STORY,     // a chapter story is open: skip it (its continuation follows)
  CLOSE_QUIT,        // the quit confirmation is open: close it as "no" does
  CLOSE_EMOTES,      // the emote bar is open: close it
  LEAVE,             // the battle is over: leave for the map or the menu
  NOTHING,           // the intro runs
  OPEN_QUIT,         // during play: the quit confirmation
};

struct BackState {
  bool story_open = false;
  bool quit_open = false;
  bool emotes_open = false;
  int battle_state = 0;  // the battle's State as a number: 0 START, 6 GAME_OVER
};

inline constexpr int BATTLE_STATE_START = 0;
inline constexpr int BATTLE_STATE_GAME_OVER = 6;

[[nodiscard]] BattleKind battle_kind(bool is_campaign, bool is_tournament, bool is_online_pvp);
[[nodiscard]] QuitPlan quit_plan(BattleKind kind, bool battle_over);
[[nodiscard]] BackStep back_step(const BackState& state);
// Where the back key leaves for once the battle is over: the map after a campaign battle, else the menu.
[[nodiscard]] std::string_view leave_scene(BattleKind kind);

}  // namespace vx
