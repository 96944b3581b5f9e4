// Rewarded videos on each back end: success, every failure reason, time-outs, one outcome per request,
// late results dropped, the master mute, the diagnostics line and the debug desktop preview.
#include "game/platform/platform.h"

#include "tests/game/platform/platform_fakes.h"

#include <gtest/gtest.h>

namespace vxtest {
namespace {

using Method = vx::VornixAdsPlugin::Method;

// Each builder sets the fixture's flags and page answers before build(), because the platform's
// context is filled from them there and start() runs at once. A test that rebuilds keeps the flags
// of its earlier builds unless it changes them.
class PlatformAdsTest : public PlatformFixture {
 protected:
  vx::Platform& build_android() {
    is_android = true;
    with_plugin = true;
    return build("channel_rustore");
  }
  vx::Platform& build_site() {
    with_page = true;
    page.answers["vxPage.siteAdsReady"] = "true";
    return build("web,web_site");
  }
  vx::Platform& build_portal() {
    with_page = true;
    page.answers["vxPage.initPortal"] = "true";
    page.answers["vxPage.portalState"] = "ready";
    return build("web,yandex_games");
  }
  // The portal page reporting an event of its latest show.
  bool portal_event(const std::string& event, const std::string& detail = "") {
    // The first argument of the latest show call identifies that show and goes back as the event's
    // third argument. The result is false when nothing was shown or no callback is live, so tests
    // assert on it.
    const PageCall* show = page.last("vxPage.showPortalRewarded");
    return show && page.call_global("vornixOnAdEvent", {event, detail, show->args[0]});
  }
};

// --- Android plugin -------------------------------------------------------------------------------

TEST_F(PlatformAdsTest, android_configures_both_units_and_passes_the_placement) {
  build_android();
  ASSERT_EQ(plugin.configured.size(), 1u);
  EXPECT_EQ(plugin.configured[0].first, config->get_rewarded_gems_unit_id());
  EXPECT_EQ(plugin.configured[0].second, config->get_rewarded_gold_unit_id());
  EXPECT_TRUE(log.contains("[Platform.Ads] Configuring VornixAds with gems="));
  EXPECT_TRUE(platform->has_rewarded_ads());
  EXPECT_TRUE(platform->show_rewarded_ad("post_battle_gold"));
  EXPECT_EQ(plugin.shown, (std::vector<std::string>{"post_battle_gold"}));
  EXPECT_TRUE(mixer.is_master_muted());
  EXPECT_TRUE(log.contains("show_rewarded_ad requested: placement=post_battle_gold, kind=2, has_plugin=true"));
  // The plugin's result ends the wait, lifts the mute and leaves reason and code blank, all within
  // the emit; no frame is needed.
  plugin.rewarded_finished.emit(true);
  EXPECT_EQ(outcomes, (std::vector<bool>{true}));
  EXPECT_EQ(platform->get_last_ad_error_reason(), "");
  EXPECT_EQ(platform->get_last_ad_error_code(), 0);
  EXPECT_FALSE(mixer.is_master_muted());
  EXPECT_FALSE(platform->is_ad_waiting());
}

TEST_F(PlatformAdsTest, android_failure_takes_the_plugins_reason_and_code) {
  struct Case {
    const char* name;
    std::set<Method> missing;
    const char* reason;
    int code;
    const char* expected_reason;
    int expected_code;
  };
  // Reason and code fall back separately: a blank or unreadable reason becomes ad_unavailable
  // while the code is kept, and an unreadable code becomes 0 while the reason is kept.
  const Case cases[] = {
      {"the plugin's reason, trimmed", {}, "  no_fill \n", 3, "no_fill", 3},
      {"an empty reason", {}, "   ", 7, "ad_unavailable", 7},
      {"no reason method", {Method::GET_LAST_ERROR_REASON}, "no_fill", 5, "ad_unavailable", 5},
      {"no code method", {Method::GET_LAST_ERROR_CODE}, "network_error", 5, "network_error", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    outcomes.clear();
    for (Method m : c.missing) plugin.methods.erase(m);
    plugin.error_reason = c.reason;
    plugin.error_code = c.code;
    build_android();
    ASSERT_TRUE(platform->show_rewarded_ad("shop_gems"));
    plugin.rewarded_finished.emit(false);
    EXPECT_EQ(outcomes, (std::vector<bool>{false}));
    EXPECT_EQ(platform->get_last_ad_error_reason(), c.expected_reason);
    EXPECT_EQ(platform->get_last_ad_error_code(), c.expected_code);
    EXPECT_FALSE(mixer.is_master_muted());
    // Restores the methods erased for this case, which would otherwise be absent in the next one
    // too.
    plugin.reset();
  }
}

TEST_F(PlatformAdsTest, android_without_a_usable_plugin_fails_on_the_next_frame) {
  struct Case {
    const char* name;
    bool with;
    bool show_method;
    bool signal;
    const char* reason;
  };
  // The last case has a working show method but no way to report a result; the request is refused,
  // as its outcome could not be heard.
  const Case cases[] = {
      {"no plugin", false, true, true, "no_plugin"},
      {"no show method", true, false, true, "ad_unavailable"},
      {"no result signal", true, true, false, "ad_unavailable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    outcomes.clear();
    is_android = true;
    with_plugin = c.with;
    if (!c.show_method) plugin.methods.erase(Method::SHOW_REWARDED);
    plugin.emits_rewarded_finished = c.signal;
    build("");
    // Follows the plugin's presence alone, so it is true in the last two cases although showing
    // fails. Callers must still handle a refused request.
    EXPECT_EQ(platform->has_rewarded_ads(), c.with);
    EXPECT_FALSE(platform->show_rewarded_ad("shop_gems"));
    // The refusal comes back as the return value first and as a signal one frame later, so a
    // caller can finish its own set-up before its listener runs.
    EXPECT_TRUE(outcomes.empty()) << "never from inside the call";
    frame();
    EXPECT_EQ(outcomes, (std::vector<bool>{false}));
    EXPECT_EQ(platform->get_last_ad_error_reason(), c.reason);
    EXPECT_FALSE(mixer.is_master_muted());
    EXPECT_TRUE(plugin.shown.empty());
    plugin.reset();
  }
  EXPECT_TRUE(log.contains("VornixAds singleton not available on Android"));
}

TEST_F(PlatformAdsTest, android_times_out_once_and_drops_the_late_result) {
  build_android();
  ASSERT_TRUE(platform->show_rewarded_ad("shop_gems"));
  // The Android wait is 90 s: 89.9 s is within it, 90.1 s is past it.
  clock.advance(89.9);
  EXPECT_TRUE(outcomes.empty());
  clock.advance(0.2);
  EXPECT_EQ(outcomes, (std::vector<bool>{false}));
  EXPECT_EQ(platform->get_last_ad_error_reason(), "timeout");
  EXPECT_FALSE(mixer.is_master_muted());
  EXPECT_TRUE(log.contains("Ad response timed out (90.000000 s)"));

  // The next request's listener must not hear the old video's late answer.
  ASSERT_TRUE(platform->show_rewarded_ad("shop_gems"));
  // The plugin's result carries no request id, so after a time-out the next result is taken for
  // the old video's and dropped. The one after it, below, settles the new request.
  plugin.rewarded_finished.emit(true);
  EXPECT_EQ(outcomes, (std::vector<bool>{false})) << "the late answer belongs to the timed-out request";
  EXPECT_TRUE(platform->is_ad_waiting());
  EXPECT_TRUE(log.contains("dropped a late VornixAds result"));
  plugin.rewarded_finished.emit(true);
  EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));
  clock.advance(200.0);
  EXPECT_EQ(outcomes.size(), 2u) << "a finished wait never times out";
}

TEST_F(PlatformAdsTest, android_second_request_rearms_the_timeout) {
  build_android();
  ASSERT_TRUE(platform->show_rewarded_ad("shop_gems"));
  const auto seq = platform->ad_request_seq();
  clock.advance(60.0);
  // Unlike the portal with a video running, Android accepts a second request during a wait. It
  // restarts the 90 s: at 100 s in all only 40 s have passed since it, and the time-out comes at
  // 150.1 s, which is 90.1 s after it. Both requests together give one outcome.
  ASSERT_TRUE(platform->show_rewarded_ad("shop_gems"));
  EXPECT_GT(platform->ad_request_seq(), seq);
  clock.advance(40.0);
  EXPECT_TRUE(outcomes.empty()) << "the first time-out went stale";
  clock.advance(50.1);
  EXPECT_EQ(outcomes, (std::vector<bool>{false}));
}

// --- the site's rewarded block ------------------------------------------------------------------

TEST_F(PlatformAdsTest, site_injects_its_loader_and_shows_the_block_with_both_ids) {
  build_site();
  EXPECT_EQ(page.count("vxPage.injectAdLoader"), 1u);
  EXPECT_EQ(page.last("vxPage.injectAdLoader")->args[0], std::string(vx::Platform::RSYA_LOADER_URL));
  EXPECT_TRUE(platform->has_rewarded_ads());
  ASSERT_TRUE(platform->show_rewarded_ad());
  const PageCall* show = page.last("vxPage.showSiteRewarded");
  ASSERT_NE(show, nullptr);
  // Braces around plain strings make a JSON array here, which is the form of a call's arguments.
  EXPECT_EQ(show->args, (nlohmann::json{"R-A-1234567-1", "R-A-1234567-2"}));
  EXPECT_TRUE(mixer.is_master_muted());
  ASSERT_TRUE(page.call_global("vornixOnRewarded", {true}));
  EXPECT_EQ(outcomes, (std::vector<bool>{true}));
  EXPECT_EQ(platform->get_last_ad_error_reason(), "");
  EXPECT_FALSE(mixer.is_master_muted());
  EXPECT_FALSE(page.call_global("vornixOnRewarded", {true})) << "the callback was dropped with the wait";
  EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(PlatformAdsTest, site_refusal_and_missing_answer_mean_no_reward) {
  // Only a JSON true earns the reward: false, no argument at all and the text yes are each a
  // refusal. The braces make one-element argument arrays.
  for (const nlohmann::json& args : {nlohmann::json{false}, nlohmann::json::array(), nlohmann::json{"yes"}}) {
    SCOPED_TRACE(args.dump());
    outcomes.clear();
    build_site();
    ASSERT_TRUE(platform->show_rewarded_ad("shop_gems"));
    ASSERT_TRUE(page.call_global("vornixOnRewarded", args));
    EXPECT_EQ(outcomes, (std::vector<bool>{false}));
    EXPECT_EQ(platform->get_last_ad_error_reason(), "ad_unavailable");
  }
}

TEST_F(PlatformAdsTest, site_times_out_and_a_later_report_reaches_nothing) {
  build_site();
  ASSERT_TRUE(platform->show_rewarded_ad("shop_gems"));
  // Kept because the next request puts a new callback under the same global name; the old block's
  // report can then be played only through its id.
  const vx::PageCallbackId first = page.globals["vornixOnRewarded"];
  // The site's wait is 180 s, twice the Android one.
  clock.advance(180.5);
  EXPECT_EQ(outcomes, (std::vector<bool>{false}));
  EXPECT_EQ(platform->get_last_ad_error_reason(), "timeout");
  ASSERT_TRUE(platform->show_rewarded_ad("shop_gems"));
  EXPECT_FALSE(page.call_back(first, {true})) << "the timed-out block's report is dropped";
  EXPECT_EQ(outcomes.size(), 1u);
  EXPECT_TRUE(platform->is_ad_waiting());
}

TEST_F(PlatformAdsTest, site_without_blocks_or_manager_fails_at_once) {
  with_page = true;
  build("web,web_site");
  EXPECT_FALSE(platform->has_rewarded_ads()) << "the manager has not loaded";
  EXPECT_FALSE(platform->show_rewarded_ad("shop_gems"));
  frame();
  EXPECT_EQ(outcomes, (std::vector<bool>{false}));
  EXPECT_EQ(platform->get_last_ad_error_reason(), "ad_unavailable");

  blocks = {"", ""};
  page.answers["vxPage.siteAdsReady"] = "true";
  // Forgets the calls of the first build, so the zero below counts only the build without block
  // ids.
  page.calls.clear();
  build("web,web_site");
  EXPECT_FALSE(platform->has_rewarded_ads()) << "no block ids configured";
  EXPECT_EQ(page.count("vxPage.injectAdLoader"), 0u);

  blocks = vx::WebBlockIds{"R-A-1234567-1", "R-A-1234567-2"};
  // The page now reports that the global did not take. Without it no result could arrive, so the
  // request is refused and the bus is left unmuted.
  page.set_global_works = false;
  outcomes.clear();
  build("web,web_site");
  EXPECT_FALSE(platform->show_rewarded_ad("shop_gems"));
  EXPECT_FALSE(mixer.is_master_muted());
  frame();
  EXPECT_EQ(outcomes, (std::vector<bool>{false}));
}

TEST_F(PlatformAdsTest, a_timeout_while_the_page_is_hidden_leaves_the_bus_muted) {
  build_site();
  const vx::PageCallbackId vis = page.last("vxPage.setVisibilityCallback")->args[0];
  ASSERT_TRUE(platform->show_rewarded_ad("shop_gems"));
  // The page passes 1 when it is hidden and 0 when it is visible again.
  page.call_back(vis, {1});
  clock.advance(181.0);
  // The time-out drops the ad's hold on the bus, but the hidden page still needs silence, so sound
  // returns only with the visibility change.
  EXPECT_TRUE(mixer.is_master_muted());
  page.call_back(vis, {0});
  EXPECT_FALSE(mixer.is_master_muted());
  // A report while hidden unmutes outright.
  ASSERT_TRUE(platform->show_rewarded_ad("shop_gems"));
  page.call_back(vis, {1});
  ASSERT_TRUE(page.call_global("vornixOnRewarded", {true}));
  EXPECT_FALSE(mixer.is_master_muted());
}

// --- the portal's video ---------------------------------------------------------------------------

TEST_F(PlatformAdsTest, portal_reward_then_close_emits_true_once) {
  build_portal();
  ASSERT_TRUE(platform->has_rewarded_ads());
  ASSERT_TRUE(platform->show_rewarded_ad("shop_gems"));
  EXPECT_TRUE(mixer.is_master_muted());
  ASSERT_TRUE(portal_event("request"));
  ASSERT_TRUE(portal_event("open"));
  // The reward is reported here and not at close, so outcome and end of the video are separate:
  // the mute and the busy state last until the close event.
  ASSERT_TRUE(portal_event("rewarded"));
  EXPECT_EQ(outcomes, (std::vector<bool>{true}));
  EXPECT_TRUE(mixer.is_master_muted()) << "the video is still on screen";
  // True although nothing new starts, so the return value alone does not mean another video or
  // outcome will follow.
  EXPECT_TRUE(platform->show_rewarded_ad("shop_gems")) << "ignored while the video runs";
  EXPECT_TRUE(log.contains("ad already in progress, ignoring the new request"));
  EXPECT_EQ(page.count("vxPage.showPortalRewarded"), 1u);
  // After a reward the close adds no second outcome and does not turn the result into
  // ad_dismissed, as the same event does without one.
  ASSERT_TRUE(portal_event("close", "shown"));
  EXPECT_EQ(outcomes, (std::vector<bool>{true}));
  EXPECT_EQ(platform->get_last_ad_error_reason(), "");
  EXPECT_FALSE(mixer.is_master_muted());
  EXPECT_FALSE(platform->is_ad_waiting());
}

TEST_F(PlatformAdsTest, portal_close_and_errors_give_their_reasons) {
  struct Case {
    const char* event;
    const char* detail;
    const char* reason;
  };
  // Closing a video that was shown means the player gave it up; one that was not shown counts as
  // unavailable. Errors give the same reason whatever their detail, so page text does not leak
  // into it.
  const Case cases[] = {{"close", "shown", "ad_dismissed"},
                        {"close", "not_shown", "ad_unavailable"},
                        {"error", "no_sdk", "ad_unavailable"},
                        {"error", "exception boom", "ad_unavailable"}};
  build_portal();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.event) + " " + c.detail);
    outcomes.clear();
    ASSERT_TRUE(platform->show_rewarded_ad("shop_gems"));
    ASSERT_TRUE(portal_event(c.event, c.detail));
    EXPECT_EQ(outcomes, (std::vector<bool>{false}));
    EXPECT_EQ(platform->get_last_ad_error_reason(), c.reason);
    EXPECT_FALSE(platform->is_ad_waiting());
  }
  // The portal's callback is reused for every show in the loop, whereas the site drops its own
  // with each wait.
  EXPECT_EQ(page.live_callbacks(), 2u) << "one portal callback for the run, plus visibility";
}

TEST_F(PlatformAdsTest, portal_open_gives_the_video_another_full_wait) {
  build_portal();
  ASSERT_TRUE(platform->show_rewarded_ad("shop_gems"));
  clock.advance(200.0);
  // The portal's wait is 240 s and opening restarts it. 239 s later, 439 s after the request, it
  // still holds; 240.5 s after opening it has run out.
  ASSERT_TRUE(portal_event("open"));
  clock.advance(239.0);
  EXPECT_TRUE(outcomes.empty());
  clock.advance(1.5);
  EXPECT_EQ(outcomes, (std::vector<bool>{false}));
  EXPECT_EQ(platform->get_last_ad_error_reason(), "timeout");
}

TEST_F(PlatformAdsTest, portal_events_of_a_timed_out_show_do_not_reach_the_next_one) {
  build_portal();
  ASSERT_TRUE(platform->show_rewarded_ad("shop_gems"));
  // Saved before the second show, whose own id then becomes the latest.
  const nlohmann::json old_show = page.last("vxPage.showPortalRewarded")->args[0];
  clock.advance(241.0);
  ASSERT_EQ(outcomes, (std::vector<bool>{false}));
  ASSERT_TRUE(platform->show_rewarded_ad("shop_gems"));
  // The shared callback is still live, so the call reaches the platform and returns true; the id
  // of the show is what tells the old events apart.
  ASSERT_TRUE(page.call_global("vornixOnAdEvent", {"close", "shown", old_show}));
  ASSERT_TRUE(page.call_global("vornixOnAdEvent", {"rewarded", "", old_show}));
  EXPECT_EQ(outcomes, (std::vector<bool>{false})) << "the old show's close is not the new show's outcome";
  EXPECT_TRUE(platform->is_ad_waiting());
  ASSERT_TRUE(portal_event("rewarded"));
  EXPECT_EQ(outcomes, (std::vector<bool>{false, true}));
}

// --- desktop, diagnostics ---------------------------------------------------------------------------

TEST_F(PlatformAdsTest, desktop_has_no_video_and_only_a_debug_build_grants_a_preview_reward) {
  build("");
  EXPECT_FALSE(platform->has_rewarded_ads());
  const bool started = platform->show_rewarded_ad("shop_gems");
  // Success and refusal alike wait for the frame, so both kinds of build deliver in the same
  // order.
  EXPECT_TRUE(outcomes.empty());
  frame();
  EXPECT_FALSE(mixer.is_master_muted());
  if constexpr (vx::Platform::IS_DEBUG_BUILD) {
    EXPECT_TRUE(started);
    EXPECT_EQ(outcomes, (std::vector<bool>{true}));
    EXPECT_EQ(platform->get_last_ad_error_reason(), "");
  } else {
    EXPECT_FALSE(started);
    EXPECT_EQ(outcomes, (std::vector<bool>{false}));
    EXPECT_EQ(platform->get_last_ad_error_reason(), "ad_unavailable");
    EXPECT_TRUE(log.contains("Ads not supported in this runtime environment"));
  }
}

TEST_F(PlatformAdsTest, the_diagnostics_line_names_the_unit_of_the_placement) {
  build("");
  // The placement picks the unit: post_battle_gold names the gold one, while bonus falls to the
  // gems one.
  EXPECT_EQ(platform->get_ad_diagnostics("post_battle_gold"),
            "Stage: DESKTOP_PREVIEW | Unit: " + std::string(config->get_rewarded_gold_unit_id()) +
                " | Init: MOCK | Code: 0 | Desc: desktop test");
  EXPECT_NE(platform->get_ad_diagnostics("bonus").find(std::string(config->get_rewarded_gems_unit_id())), std::string::npos);

  is_android = true;
  build("");
  EXPECT_EQ(platform->get_ad_diagnostics().substr(0, 20), "Stage: NO_SINGLETON ");
  EXPECT_NE(platform->get_ad_diagnostics().find("| Code: -99 |"), std::string::npos);
  with_plugin = true;
  // The method exists but returns only blanks, which is reported like a missing method, with code
  // -98; an absent plugin gives -99.
  plugin.diagnostics = "  ";
  build("");
  EXPECT_NE(platform->get_ad_diagnostics().find("Stage: NO_METHOD | Unit: "), std::string::npos);
  EXPECT_NE(platform->get_ad_diagnostics().find("| Code: -98 |"), std::string::npos);
  // Changed without a rebuild: the plugin is asked anew at each call, and its own line is passed
  // on with the outer blanks trimmed.
  plugin.diagnostics = " Stage: LOADED | Unit: x | Init: ok | Code: 0 | Desc: fine \n";
  EXPECT_EQ(platform->get_ad_diagnostics(), "Stage: LOADED | Unit: x | Init: ok | Code: 0 | Desc: fine");
}

}  // namespace
}  // namespace vxtest
