// The screenshot director: the tour's steps and markers on their times, the ad test chosen by the page
// address's query, and the gem balance and ad failure reason it prints.
#include "game/platform/shot_director.h"

#include "engine/core/clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx {
namespace {

// Records every step and printed line with the clock's time.
class RecordingTarget final : public ShotTourTarget {
 public:
  // The clock is held by address and must outlive the target.
  explicit RecordingTarget(eng::Clock& clock) : _clock(&clock) {}
  std::vector<std::string> steps;
  std::int64_t gem_balance = 50;
  std::int64_t gems_granted_by_purchase = 0;

  // Rounds to the nearest second by adding 0.5 before the cut, so a step due at 16 that is reached
  // at 15.9999 still reads 16.
  void note(const std::string& what) { steps.push_back(std::to_string(static_cast<int>(_clock->now() + 0.5)) + " " + what); }
  void skip_onboarding() override { note("skip_onboarding"); }
  void goto_scene(std::string_view key) override { note("goto " + std::string(key)); }
  void start_arena_battle() override { note("arena battle"); }
  void start_campaign_battle(std::int64_t stage) override { note("campaign battle " + std::to_string(stage)); }
  void start_tournament() override { note("tournament"); }
  std::int64_t gems() const override { return gem_balance; }
  // The step is noted before the balance changes, and the default grant of 0 leaves the balance
  // alone.
  void try_purchase(std::string_view id) override {
    note("buy " + std::string(id));
    gem_balance += gems_granted_by_purchase;
  }

 private:
  eng::Clock* _clock;
};

// Reports ads as present and shown; a test sets only the reason that the ad test will print.
class FakeAds final : public RewardedVideoService {
 public:
  std::string reason;
  bool has_rewarded_ads() const override { return true; }
  bool show_rewarded_ad(std::string_view) override { return true; }
  std::string get_last_ad_error_reason() const override { return reason; }
};

// One director with its clock and fakes. The order of the members matters: the target takes the
// clock's address, and the director, made last, refers to the three before it.
struct DirectorRun {
  eng::ManualClock clock;
  RecordingTarget target{clock};
  FakeAds ads;
  std::unique_ptr<ShotDirector> director;

  explicit DirectorRun(std::string query) {
    // Printed lines go into the same list as the steps, so one comparison covers their order as
    // well as their times. The lambda holds this object's address, so a run must stay where it was
    // made.
    director = std::make_unique<ShotDirector>(clock, target, ads, std::move(query),
                                              [this](std::string_view line) { target.note(std::string(line)); });
  }
};

// The expected list holds one line for each event, led by its second. The second start must add
// nothing, or the steps would appear twice.
TEST(ShotDirector, the_tour_visits_the_screens_and_marks_each_on_time) {
  DirectorRun run("");
  EXPECT_FALSE(run.director->runs_ad_test());
  run.director->start();
  run.director->start();  // once per start of the game
  // A single jump of 100 s still has to run each step at its own due time, because the target
  // reads the clock when the step arrives.
  run.clock.advance(100.0);
  const std::vector<std::string> expected = {
      "0 skip_onboarding",       "16 goto menu",        "20 VXSHOT:menu",       "22 arena battle",
      "29 VXSHOT:arena",         "36 VXSHOT:arena2",    "38 campaign battle 1", "45 VXSHOT:campaign_battle",
      "47 goto campaign",        "51 VXSHOT:campaign_map", "53 tournament",      "60 VXSHOT:tournament",
      "62 goto heroes",          "66 VXSHOT:heroes",    "68 VXSHOT:done",
  };
  EXPECT_EQ(run.target.steps, expected);
  EXPECT_TRUE(run.director->is_done());
}

// The word is searched for anywhere in the query, so it counts as a key, with a value, or inside a
// longer word, but not with its last letter missing. The choice is made in the constructor, so the
// director need not be started here.
TEST(ShotDirector, the_word_in_the_page_query_runs_the_ad_test_instead) {
  struct Case {
    const char* query;
    bool ad_test;
  };
  const Case cases[] = {
      {"?qzlorbin", true}, {"?lang=ru&qzlorbin=1&x=2", true}, {"?mode=xqzlorbiny", true},
      {"?qzlorbi", false}, {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    DirectorRun run(c.query);
    EXPECT_EQ(run.director->runs_ad_test(), c.ad_test);
  }
}

// The ad test prints the balance, buys once, and prints again nine seconds later: 50 gems at 14 s,
// then 50 + 30 = 80 at 23 s.
TEST(ShotDirector, the_ad_test_prints_the_gems_and_the_reason_around_one_video_purchase) {
  DirectorRun run("?qzlorbin");
  run.target.gems_granted_by_purchase = 30;  // as if the video had paid out at once
  run.ads.reason = "timeout %s%d";  // an outside text is printed as it stands
  run.director->start();
  // Just short of the first print, so only the onboarding step may have run.
  run.clock.advance(13.9);
  EXPECT_EQ(run.target.steps, std::vector<std::string>{"0 skip_onboarding"});
  // Brings the clock to 33.9 s, past the last print at 23 s.
  run.clock.advance(20.0);
  const std::vector<std::string> expected = {
      "0 skip_onboarding", "14 VXAD before gems=50", "14 buy gems_ad_free",
      "23 VXAD after gems=80 reason=timeout %s%d", "23 VXAD done",
  };
  EXPECT_EQ(run.target.steps, expected);
  EXPECT_TRUE(run.director->is_done());
}

}  // namespace
}  // namespace vx
