// A battle on a fresh save in a temporary folder, the instant clock (every wait completes at once)
// or a manual one, a fixed seed and recording services. Presets write save keys before the battle
// starts, as an older game would have left them.
#pragma once

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/sys/memory_secret_store.h"
#include "engine/sys/system_clock.h"
#include "game/battle/battle.h"
#include "game/core/save_manager.h"
#include "game/progress/game_manager.h"
#include "game/progress/random_draw.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vxtest {

// Sounds, vibrations and the page's notices as lines.
class RecordingBattleServices final : public vx::BattleServices {
 public:
  void play_sfx(std::string_view name) override { lines.push_back("sfx " + std::string(name)); }
  void play_music(std::string_view name) override { lines.push_back("music " + std::string(name)); }
  void vibrate(int ms) override { lines.push_back("vibrate " + std::to_string(ms)); }
  void notify_gameplay_start() override { lines.push_back("gameplay start"); }
  void notify_gameplay_stop() override { lines.push_back("gameplay stop"); }
  std::vector<std::string> lines;
};

// What this side sent to the online opponent.
class RecordingLink final : public vx::OnlineDuelLink {
 public:
  void send_swap(int x, int y, int dx, int dy) override {
    sent.push_back("swap " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(dx) + " " +
                   std::to_string(dy));
  }
  void send_booster(std::string_view kind, int x, int y) override {
    sent.push_back("booster " + std::string(kind) + " " + std::to_string(x) + " " + std::to_string(y));
  }
  void send_ability(std::string_view id) override { sent.push_back("ability " + std::string(id)); }
  void send_pass() override { sent.push_back("pass"); }
  void send_match_over(bool won) override { sent.push_back(won ? "match_over won" : "match_over lost"); }
  void forfeit_match() override { sent.push_back("forfeit"); }
  std::vector<std::string> sent;
};

class BattleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    save.load_game();
    progress = std::make_unique<vx::GameManager>(save, wall, draw);
    progress->start();
  }

  void preset(const std::string& key, nlohmann::json value) { save.data[key] = std::move(value); }

  // A battle in the mode already chosen on `progress`, started and past its intro.
  vx::Battle& start(eng::Clock& with_clock, std::uint64_t seed = 42) {
    battle = std::make_unique<vx::Battle>(vx::BattleSetup{
        with_clock, *progress, nullptr, &services, nullptr, nullptr, nullptr, &link, seed, {720.0f, 1280.0f}});
    battle->start_up();
    battle->begin_match();
    return *battle;
  }
  vx::Battle& start(std::uint64_t seed = 42) { return start(instant, seed); }

  // The first swap the board would take, scanning columns then rows.
  static std::optional<std::array<int, 4>> playable_swap(const vx::BoardManager& board) {
    for (int x = 0; x < vx::BoardManager::WIDTH; ++x)
      for (int y = 0; y < vx::BoardManager::HEIGHT; ++y) {
        if (x + 1 < vx::BoardManager::WIDTH && board.is_swap_playable(x, y, 1, 0)) return std::array<int, 4>{x, y, 1, 0};
        if (y + 1 < vx::BoardManager::HEIGHT && board.is_swap_playable(x, y, 0, 1)) return std::array<int, 4>{x, y, 0, 1};
      }
    return std::nullopt;
  }
  // Swipes the first playable swap as the player would.
  void swipe_any(vx::Battle& b) {
    const auto swap = playable_swap(*b._board);
    ASSERT_TRUE(swap.has_value());
    b._board->player_swiped.emit((*swap)[0], (*swap)[1], vx::Cell{(*swap)[2], (*swap)[3]});
  }
  // A swap of two cells that forms no line (refused by the board).
  static std::optional<std::array<int, 4>> refused_swap(const vx::BoardManager& board) {
    for (int x = 0; x + 1 < vx::BoardManager::WIDTH; ++x)
      for (int y = 0; y < vx::BoardManager::HEIGHT; ++y)
        if (!board.is_swap_playable(x, y, 1, 0)) return std::array<int, 4>{x, y, 1, 0};
    return std::nullopt;
  }

  TempFolder dir;
  eng::MemorySecretStore secrets;
  vx::SaveManager save{dir.path(), secrets};
  eng::ManualSystemClock wall{1'700'000'000.0};
  eng::Pcg32 economy{7};
  vx::RandomDrawOf<eng::Pcg32> draw{economy};
  std::unique_ptr<vx::GameManager> progress;
  eng::InstantClock instant;
  RecordingBattleServices services;
  RecordingLink link;
  std::unique_ptr<vx::Battle> battle;
};

}  // namespace vxtest
