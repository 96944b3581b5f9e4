// One simulated battle: a Battle on a throw-away save, the foe played by the battle's computer player
// and the player's side by a second one, on the instant or the manual clock. The trace hash mixes,
// before every move and once at the end, both sides' hit points and energy and the board, and then
// the move itself, so it takes the same value on either clock.
//
// Time passes for the battle (fever, shake) only where the runner says: TURN_SECONDS of frames before
// each of the player side's decisions, identical on both clocks; the clocks only carry the battle's
// own waits.
#pragma once

#include "engine/core/random.h"
#include "engine/sys/memory_secret_store.h"
#include "engine/sys/system_clock.h"
#include "game/core/balance.h"
#include "game/core/save_manager.h"
#include "game/progress/game_manager.h"
#include "game/progress/random_draw.h"
#include "tools/battle_sim/sim_options.h"

#include <cstdint>
#include <memory>

namespace vx::sim {

struct GameSpec {
  std::uint64_t seed = 1;
  Difficulty player_ai = Difficulty::HARD;
  Difficulty foe_ai = Difficulty::NORMAL;
};

struct GameOutcome {
  bool finished = false;  // false: the battle never ended within the move cap
  bool player_won = false;
  int turns = 0;           // moves of both sides (swaps and the player's abilities)
  int player_abilities = 0;
  int foe_ultimates = 0;
  int fevers = 0;
  std::uint64_t hash = 0;
};

// The save (in memory alone: a simulation never touches a player's file), the progress rules and their
// clock and draws, made once and reused by every game.
class SimWorld {
public:
  SimWorld();
  ~SimWorld();
  SimWorld(const SimWorld&) = delete;
  SimWorld& operator=(const SimWorld&) = delete;

  GameManager& progress() { return *_progress; }
  SaveManager& save() { return *_save; }

private:
  eng::MemorySecretStore _secrets;
  eng::ManualSystemClock _system_clock{1'800'000'000.0};
  eng::Pcg32 _economy_rng{7};
  RandomDrawOf<eng::Pcg32> _draws{_economy_rng};
  std::unique_ptr<SaveManager> _save;
  std::unique_ptr<GameManager> _progress;
};

inline constexpr double TURN_SECONDS = 2.0;
inline constexpr double FRAME_SECONDS = 0.1;
// A battle that has not ended after this many moves is counted as unfinished.
inline constexpr int MOVE_CAP = 2000;

[[nodiscard]] GameOutcome play_game(SimWorld& world, const SimOptions& options, const GameSpec& spec);

}  // namespace vx::sim
