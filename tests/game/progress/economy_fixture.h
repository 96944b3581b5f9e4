// A GameManager on a fresh save in a temporary folder, with a hand-set clock, scripted draws, and
// recording fakes for scene changes, the main menu's tour and rewarded videos. It counts the save's
// writes and every economy signal.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/io/json.h"
#include "engine/sys/memory_secret_store.h"
#include "engine/sys/system_clock.h"
#include "game/core/rewarded_video_service.h"
#include "game/core/save_manager.h"
#include "game/core/scene_navigator.h"
#include "game/progress/game_manager.h"
#include "game/progress/random_draw.h"
#include "tests/support/temp_folder.h"

namespace vxtest {

// Draws given by the test. Without a script every draw reads as 0.99 of the range: no lucky roll fires.
class ScriptedDraw final : public vx::RandomDraw {
 public:
  static constexpr std::uint32_t UNLUCKY = 4'252'017'623u;  // 0.99 * 2^32

  // The first draw that reads as r or more, for r in [0, 1): a threshold scripted as r is not below it.
  void push_real(double r) { _script.push_back(static_cast<std::uint32_t>(std::ceil(r * 4294967296.0))); }
  void push(std::uint32_t value) { _script.push_back(value); }

  std::uint32_t next() override {
    ++taken;
    if (_script.empty()) return UNLUCKY;
    const std::uint32_t value = _script.front();
    _script.pop_front();
    return value;
  }
  [[nodiscard]] bool script_used_up() const { return _script.empty(); }

  int taken = 0;

 private:
  std::deque<std::uint32_t> _script;
};

class FakeMainMenu final : public vx::MainMenuTour {
 public:
  void show_onboarding_if_needed() override { ++shown; }
  int shown = 0;
};

class RecordingNavigator final : public vx::SceneNavigator {
 public:
  void goto_scene(std::string_view key) override { scenes.emplace_back(key); }
  vx::MainMenuTour* current_main_menu() override { return menu; }

  std::vector<std::string> scenes;
  vx::MainMenuTour* menu = nullptr;
};

// A video service whose outcome the test delivers with finish().
class FakeRewardedVideos final : public vx::RewardedVideoService {
 public:
  [[nodiscard]] bool has_rewarded_ads() const override { return available; }
  bool show_rewarded_ad(std::string_view placement) override {
    placements.emplace_back(placement);
    return true;
  }
  [[nodiscard]] std::string get_last_ad_error_reason() const override { return reason; }

  void finish(bool rewarded, std::string failure_reason = {}) {
    reason = std::move(failure_reason);
    ads_rewarded_finished.emit(rewarded);
  }

  bool available = true;
  std::string reason;
  std::vector<std::string> placements;
};

// Tuesday 14 November 2023, 22:13:20 UTC: day index 19675, week index 2810.
inline constexpr double START_TIME = 1'700'000'000.0;
inline constexpr double DAY = 86'400.0;
inline constexpr double WEEK = 604'800.0;

class EconomyFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    save.load_game();
    save.saved.connect([this] { ++writes; });
    game.currencies_changed.connect([this] { ++currencies; });
    game.boosters_changed.connect([this] { ++boosters; });
    game.quests_changed.connect([this] { ++quests; });
    game.chests_changed.connect([this] { ++chests; });
    game.cosmetics_changed.connect([this] { ++cosmetics; });
    game.set_scene_navigator(&scenes);
  }

  // Sets a save key without the manager (as a damaged or older save would hold it), then zeroes the counts.
  void put(std::string_view key, nlohmann::json value) {
    save.data[std::string(key)] = std::move(value);
    reset_counts();
  }
  void reset_counts() { writes = currencies = boosters = quests = chests = cosmetics = 0; }
  [[nodiscard]] nlohmann::json stored(std::string_view key) const {
    const nlohmann::json* value = eng::json_find(save.data, key);
    return value ? *value : nlohmann::json();
  }
  // What the file holds: the record as the next run would load it.
  [[nodiscard]] nlohmann::json reloaded() {
    vx::SaveManager again{dir.path(), secrets};
    again.load_game();
    return again.data;
  }

  TempFolder dir;
  eng::MemorySecretStore secrets;
  vx::SaveManager save{dir.path(), secrets};
  eng::ManualSystemClock clock{START_TIME};
  ScriptedDraw draws;
  RecordingNavigator scenes;
  vx::GameManager game{save, clock, draws};

  int writes = 0;
  int currencies = 0;
  int boosters = 0;
  int quests = 0;
  int chests = 0;
  int cosmetics = 0;
};

}  // namespace vxtest
