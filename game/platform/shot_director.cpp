// The screenshot director's two timelines. Each wait starts when the step before it ended; a marker
// prints its line and then waits MARK_SEC, so a recorder has time to take the picture.
#include "game/platform/shot_director.h"

#include "engine/core/log.h"

#include <cstdio>

namespace vx {

ShotDirector::ShotDirector(eng::Clock& clock, ShotTourTarget& game, const RewardedVideoService& ads,
                           std::string page_query, Print print)
    : _clock(&clock), _game(&game), _ads(&ads), _query(std::move(page_query)), _print(std::move(print)) {}

bool ShotDirector::runs_ad_test() const { return _query.find(AD_TEST_WORD) != std::string::npos; }

void ShotDirector::start() {
  if (_started) return;
  _started = true;
  // No tutorial overlay may cover the screens.
  _game->skip_onboarding();
  _tasks.start(runs_ad_test() ? _run_adtest() : _run());
}

eng::Task<> ShotDirector::_mark(std::string_view name) {
  std::string line = "VXSHOT:";
  line += name;
  _print(line);
  co_await eng::wait(*_clock, MARK_SEC);
}

eng::Task<> ShotDirector::_run() {
  co_await eng::wait(*_clock, 16.0);
  _game->goto_scene("menu");
  co_await eng::wait(*_clock, 4.0);
  co_await _mark("menu");
  _game->start_arena_battle();
  co_await eng::wait(*_clock, 7.0);
  co_await _mark("arena");
  co_await eng::wait(*_clock, 5.0);
  co_await _mark("arena2");
  _game->start_campaign_battle(1);
  co_await eng::wait(*_clock, 7.0);
  co_await _mark("campaign_battle");
  _game->goto_scene("campaign");
  co_await eng::wait(*_clock, 4.0);
  co_await _mark("campaign_map");
  _game->start_tournament();
  co_await eng::wait(*_clock, 7.0);
  co_await _mark("tournament");
  _game->goto_scene("heroes");
  co_await eng::wait(*_clock, 4.0);
  co_await _mark("heroes");
  _print("VXSHOT:done");
  _done = true;
}

eng::Task<> ShotDirector::_run_adtest() {
  co_await eng::wait(*_clock, 14.0);
  char line[96];
  std::snprintf(line, sizeof line, "VXAD before gems=%lld", static_cast<long long>(_game->gems()));
  _print(line);
  _game->try_purchase(AD_TEST_PRODUCT);
  co_await eng::wait(*_clock, 9.0);
  // The reason comes from outside (an ad network's own text), so it is printed as it stands, never
  // used as a format.
  std::snprintf(line, sizeof line, "VXAD after gems=%lld reason=", static_cast<long long>(_game->gems()));
  _print(std::string(line) + _ads->get_last_ad_error_reason());
  _print("VXAD done");
  _done = true;
}

}  // namespace vx
