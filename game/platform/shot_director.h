// ShotDirector: a developer tool for store screenshots and for trying the rewarded video on a real
// page. On a debug build with the feature tag "shots" the platform service adds it at the end of its
// start; it then drives the game by itself on a fixed timeline and prints marker lines
// ("VXSHOT:menu", ...) at which an outside recorder takes its pictures. On the web, a page address
// whose query holds the word "qzlorbin" runs the ad test instead: buy the video-priced free gems and
// print the gem balance and the ad failure reason before and after.
#pragma once

#include "engine/core/clock.h"
#include "engine/core/task.h"
#include "game/core/rewarded_video_service.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vx {

// What the director does to the game; the game's own services answer it.
class ShotTourTarget {
 public:
  virtual ~ShotTourTarget() = default;
  virtual void skip_onboarding() = 0;
  virtual void goto_scene(std::string_view key) = 0;
  virtual void start_arena_battle() = 0;
  virtual void start_campaign_battle(std::int64_t stage) = 0;
  virtual void start_tournament() = 0;  // a refused entry leaves the game where it is
  [[nodiscard]] virtual std::int64_t gems() const = 0;
  virtual void try_purchase(std::string_view product_id) = 0;
};

class ShotDirector {
 public:
  static constexpr std::string_view AD_TEST_WORD = "qzlorbin";
  static constexpr std::string_view AD_TEST_PRODUCT = "gems_ad_free";
  static constexpr double MARK_SEC = 2.0;

  // Where the marker lines go: one line each, without its line break.
  using Print = std::function<void(std::string_view line)>;

  // page_query: the query part of the page's address on web builds, empty elsewhere.
  ShotDirector(eng::Clock& clock, ShotTourTarget& game, const RewardedVideoService& ads, std::string page_query,
               Print print);
  ShotDirector(const ShotDirector&) = delete;
  ShotDirector& operator=(const ShotDirector&) = delete;

  // Skips the onboarding and starts the tour or the ad test; once.
  void start();

  [[nodiscard]] bool runs_ad_test() const;
  [[nodiscard]] bool is_done() const { return _done; }

 private:
  eng::Task<> _run();
  eng::Task<> _run_adtest();
  eng::Task<> _mark(std::string_view name);

  eng::Clock* _clock;
  ShotTourTarget* _game;
  const RewardedVideoService* _ads;
  std::string _query;
  Print _print;
  eng::TaskSet _tasks;
  bool _started = false;
  bool _done = false;
};

}  // namespace vx
