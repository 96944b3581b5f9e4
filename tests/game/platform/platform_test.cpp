// The platform service: kinds and names, start-up with the portal SDK wait, vibration, addresses and
// page operations on each kind, the portal notices, the mute rule and the forced-update signals.
#include "game/platform/platform.h"

#include "tests/game/platform/platform_fakes.h"

#include <gtest/gtest.h>

namespace vxtest {
namespace {

using Kind = vx::Platform::Kind;

// A fixture for the platform service that scripts the page and the device before each build. A
// test sets is_android, with_page, settings.record and page.answers first, since build reads them
// while it makes the service, and then moves the manual clock to let the portal wait run.
// build_portal adds a page whose SDK state depends on how often it has been polled.
class PlatformTest : public PlatformFixture {
 protected:
  // A portal page whose SDK settles after `polls_until` state polls with the given state and language.
  vx::Platform& build_portal(int polls_until, std::string state = "ready", std::string lang = "ru") {
    // The page and its script must be in place before build runs, because the portal start already
    // asks the page during the build.
    with_page = true;
    page.answers["vxPage.initPortal"] = "true";
    page.on_call = [this, polls_until, state, lang](const PageCall& c) -> std::string {
      // An empty state means the SDK has not settled. With polls_until at 5, the first five polls
      // answer "" and the sixth answers the given state; with 0 the first poll settles at once.
      if (c.method == "portalState") return ++_polls > polls_until ? state : "";
      if (c.method == "portalLang") return lang;
      return "";
    };
    return build("web,yandex_games");
  }
  // Kept as a member because the page script still counts after build_portal has returned. It is
  // not reset there, so a test that builds a second portal must set it to 0 first, or the new SDK
  // would look settled on its first poll.
  int _polls = 0;
};

// Each row builds a fresh service from one tag string and one system flag. The web tag decides
// first: with it the portal tag picks between the two web kinds and the android flag has no
// effect, while without it the portal tag is ignored.
TEST_F(PlatformTest, the_service_takes_its_kind_from_the_feature_tags_and_the_system) {
  struct Case {
    const char* name;
    const char* tags;
    bool android;
    Kind kind;
    const char* platform_name;
    bool web;
  };
  const Case cases[] = {
      {"no tags on a desktop", "", false, Kind::DESKTOP, "Desktop", false},
      {"android system", "channel_rustore", true, Kind::ANDROID, "Android", false},
      {"web alone is the site", "web", false, Kind::WEB_SITE, "Web (browser)", true},
      {"web with the portal tag", "web,yandex_games", false, Kind::WEB_YANDEX, "Yandex Games (HTML5)", true},
      {"the portal tag without web", "yandex_games", false, Kind::DESKTOP, "Desktop", false},
      {"web wins over android", "web", true, Kind::WEB_SITE, "Web (browser)", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flag has to be set before build, which fixes the kind.
    is_android = c.android;
    build(c.tags);
    EXPECT_EQ(platform->kind(), c.kind);
    EXPECT_EQ(platform->platform_name(), c.platform_name);
    EXPECT_EQ(platform->is_web(), c.web);
    // A null bridge is the expected result on desktop and android, so code that uses web_bridge()
    // must check it first.
    EXPECT_EQ(platform->web_bridge() != nullptr, c.web) << "the page bridge exists on web kinds only";
  }
}

// The start polls the SDK every 0.1 s and is done once it settles. Five empty polls put the sixth
// at 0.5 s, so the start is still open at 0.45 s and finished at 0.55 s.
TEST_F(PlatformTest, the_portal_start_waits_for_the_sdk_and_takes_its_language) {
  struct Case {
    const char* lang;
    const char* expected;
  };
  // be and kk fall to ru, and tr falls to en. The empty last row is no language at all, so the
  // saved ru stays.
  const Case cases[] = {{"ru", "ru"}, {"be", "ru"}, {"kk", "ru"}, {"tr", "en"}, {"en", "en"}, {"", "ru"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    // Put back for each row, so that the tr and en rows prove that the portal's language overrides
    // a saved one.
    settings.record["language"] = "ru";
    _polls = 0;
    build_portal(5, "ready", c.lang);
    EXPECT_FALSE(platform->is_portal_ready()) << "the flag stays false while the SDK starts";
    EXPECT_FALSE(platform->is_start_done());
    clock.advance(0.45);
    EXPECT_FALSE(platform->is_start_done());
    clock.advance(0.1);
    EXPECT_TRUE(platform->is_start_done());
    EXPECT_TRUE(platform->is_portal_ready());
    EXPECT_EQ(i18n->current_lang(), c.expected);
  }
  // An empty language keeps a saved English choice.
  settings.record["language"] = "en";
  _polls = 0;
  // With no empty polls the portal is ready straight after the build, without moving the clock.
  build_portal(0, "ready", "");
  EXPECT_TRUE(platform->is_portal_ready());
  EXPECT_EQ(i18n->current_lang(), "en");
}

// Done and ready are separate answers: the start must finish in each of these cases so that the
// game can go on, while the portal stays unready.
TEST_F(PlatformTest, a_portal_sdk_that_fails_or_never_settles_leaves_the_portal_not_ready) {
  // The third poll answers "failed", which ends the wait early, well within the second that
  // follows.
  build_portal(2, "failed");
  clock.advance(1.0);
  EXPECT_TRUE(platform->is_start_done());
  EXPECT_FALSE(platform->is_portal_ready());

  _polls = 0;
  // A thousand empty polls outlast the wait, so the limit ends it: still open at 3.95 s, done at
  // 4.05 s.
  build_portal(1000);
  clock.advance(3.95);
  EXPECT_FALSE(platform->is_start_done()) << "forty waits of 0.1 s";
  clock.advance(0.1);
  EXPECT_TRUE(platform->is_start_done());
  EXPECT_FALSE(platform->is_portal_ready());
  EXPECT_EQ(i18n->current_lang(), "ru");

  // No YaGames on the page: no wait at all.
  with_page = true;
  // Both the fixed answers and the script from the earlier builds must go, or initPortal would
  // still answer "true" and the wait would begin.
  page.answers.clear();
  page.on_call = nullptr;
  build("web,yandex_games");
  // Checked without moving the clock, which shows that the start ended inside the build.
  EXPECT_TRUE(platform->is_start_done());
  EXPECT_FALSE(platform->is_portal_ready());
  EXPECT_FALSE(platform->has_rewarded_ads());
}

// The ready notice may go out once per service, while the gameplay notices may repeat as play
// starts and stops.
TEST_F(PlatformTest, the_portal_notices_are_sent_only_by_a_ready_portal_and_ready_only_once) {
  build_portal(0);
  ASSERT_TRUE(platform->is_portal_ready());
  platform->notify_game_ready();
  platform->notify_game_ready();
  platform->notify_gameplay_start();
  platform->notify_gameplay_stop();
  platform->notify_gameplay_start();
  // Five calls give four notices, as the second ready is dropped.
  EXPECT_EQ(page.count("vxPage.portalNotice"), 4u);
  ASSERT_NE(page.last("vxPage.portalNotice"), nullptr);
  std::vector<std::string> sent;
  for (const PageCall& c : page.calls)
    if (c.method == "portalNotice") sent.push_back(c.args[0].get<std::string>());
  EXPECT_EQ(sent, (std::vector<std::string>{"ready", "start", "stop", "start"}));

  // The first call while the SDK still starts sends nothing, and no later call sends it either.
  page.calls.clear();
  _polls = 0;
  // The SDK settles on the fourth poll, so the call on the next line falls inside the wait. That
  // call uses up the one ready notice even though nothing is sent, and the later call, with the
  // portal ready, therefore stays silent too.
  build_portal(3);
  platform->notify_game_ready();
  clock.advance(1.0);
  ASSERT_TRUE(platform->is_portal_ready());
  platform->notify_game_ready();
  EXPECT_EQ(page.count("vxPage.portalNotice"), 0u);

  // Other kinds send nothing.
  page.calls.clear();
  build("web");
  platform->notify_game_ready();
  platform->notify_gameplay_start();
  EXPECT_EQ(page.count("vxPage.portalNotice"), 0u);
}

// Each row names the expected count for the device and for the page, so a vibration sent down the
// wrong path fails as well as a missing one.
TEST_F(PlatformTest, vibrates_only_on_handhelds_and_browsers_with_the_switch_on) {
  struct Case {
    const char* name;
    const char* tags;
    bool android;
    nlohmann::json settings;
    int device_calls;
    int page_calls;
  };
  const Case cases[] = {
      {"android, switch on", "", true, {{"vibration", true}}, 1, 0},
      {"android, switch missing counts as on", "", true, nlohmann::json::object(), 1, 0},
      {"android, switch off", "", true, {{"vibration", false}}, 0, 0},
      {"web, switch on", "web", false, {{"vibration", true}}, 0, 1},
      {"web, switch off", "web", false, {{"vibration", false}}, 0, 0},
      {"desktop, switch on", "", false, {{"vibration", true}}, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The fakes are shared by the rows, so their records are emptied before each build.
    device.vibrations.clear();
    page.calls.clear();
    is_android = c.android;
    // A page is given even to the android and desktop rows, so their zero page calls come from the
    // kind and not from an absent page.
    with_page = true;
    // The whole record is replaced, which leaves the vibration key truly missing in the second
    // row.
    settings.record = c.settings;
    build(c.tags);
    platform->vibrate(120);
    EXPECT_EQ(device.vibrations.size(), static_cast<std::size_t>(c.device_calls));
    EXPECT_EQ(page.count("vxPage.vibrate"), static_cast<std::size_t>(c.page_calls));
    // Guards the index below: the list is empty in the rows that expect no device call.
    if (c.device_calls > 0) {
      EXPECT_EQ(device.vibrations[0], 120);
    }
  }
}

// Off the web, addresses go to the device after trimming and a check, and page operations have no
// effect on it.
TEST_F(PlatformTest, opens_only_plain_web_addresses_off_the_web) {
  build("");
  platform->open_url("   ");
  platform->open_url("");
  platform->open_url("  https://vornix.example/privacy.html \n");
  platform->open_url("javascript:alert(1)");
  platform->open_url("file:///etc/passwd");
  // An http or https start is not enough: the quote and the spaces inside this address get it
  // refused.
  platform->open_url("https://a.example/\"; rm -rf ~");
  // There is no prepared tab here, so the address is opened directly, under the same check as
  // open_url.
  platform->web_navigate_prepared("http://b.example/x");
  platform->web_navigate_prepared("");
  EXPECT_EQ(device.opened, (std::vector<std::string>{"https://vornix.example/privacy.html", "http://b.example/x"}));
  // The three refused addresses must leave a log line each; whether blank ones are logged is left
  // open.
  EXPECT_GE(log.count("refused to open"), 3u);

  platform->web_prepare_tab();
  platform->web_close_prepared();
  platform->reload_page();
  EXPECT_EQ(platform->share_text("hi"), "");
  platform->open_store_update_page();
  // The store page comes from a constant and is the newest opened address, so the tab, reload and
  // share calls before it opened nothing.
  EXPECT_EQ(device.opened.back(), std::string(vx::ServerConfig::RUSTORE_APP_URL));
  platform->quit_app();
  EXPECT_EQ(device.quits, 1);
}

// On the web the same calls go to the page instead of the device, and the address check runs
// before the page sees anything.
TEST_F(PlatformTest, hands_the_page_only_checked_addresses_and_never_quits_on_the_web) {
  with_page = true;
  page.answers["vx.open"] = "true";
  page.answers["vx.navigate"] = "true";
  page.answers["vx.share"] = "copied";
  build("web");
  platform->open_url("javascript:alert(document.cookie)");
  platform->open_url(" ");
  platform->open_url("https://vk.com/share.php?url=x");
  // Of the three addresses one reaches the page; the script address and the blank one are stopped
  // earlier.
  EXPECT_EQ(page.count("vx.open"), 1u);
  EXPECT_EQ(page.last("vx.open")->args[0], "https://vk.com/share.php?url=x");

  platform->web_prepare_tab();
  platform->web_navigate_prepared("javascript:void(0)");
  EXPECT_EQ(page.count("vx.navigate"), 0u);
  // The tab was opened ahead of its address, so a refusal has to close it.
  EXPECT_EQ(page.count("vx.closePending"), 1u) << "a refused address leaves no blank tab";
  platform->web_navigate_prepared("https://id.vk.com/auth");
  EXPECT_EQ(page.count("vx.navigate"), 1u);

  EXPECT_EQ(platform->share_text("code 123"), "copied");
  // Together these two calls make one goToSite and one reload on the page, and leave the device's
  // quit count and opened list untouched.
  platform->quit_app();
  platform->open_store_update_page();
  EXPECT_EQ(device.quits, 0);
  EXPECT_TRUE(device.opened.empty());
  EXPECT_EQ(page.count("vxPage.goToSite"), 1u);
  EXPECT_EQ(page.count("vxPage.reload"), 1u);
}

// Two reasons can mute the master bus, a hidden page and a waiting video, and sound returns when
// neither holds.
TEST_F(PlatformTest, a_hidden_page_mutes_the_master_bus_and_a_waiting_video_keeps_it_muted) {
  with_page = true;
  page.answers["vxPage.siteAdsReady"] = "true";
  build("web,web_site");
  ASSERT_NE(platform->web_bridge(), nullptr);
  // Plays the page's part: it finds the callback the bridge registered last and calls it with 1
  // for hidden or 0 for visible.
  const auto visibility = [this](int hidden) { ASSERT_TRUE(page.call_back(page.last("vxPage.setVisibilityCallback")->args[0], {hidden})); };
  std::vector<bool> shown;  // what the game's listeners (the online hub's pause and resume) hear
  platform->page_visibility_changed.connect([&](bool visible) { shown.push_back(visible); });

  visibility(1);
  EXPECT_TRUE(mixer.is_master_muted());
  EXPECT_TRUE(platform->is_page_hidden());
  visibility(0);
  EXPECT_FALSE(mixer.is_master_muted());

  ASSERT_TRUE(platform->show_rewarded_ad("shop_gems"));
  visibility(1);
  // The page is visible again, but the video still holds the mute, so a plain unmute on return
  // would be wrong here.
  visibility(0);
  EXPECT_TRUE(mixer.is_master_muted()) << "the video still waits";
  // The page reports the video's end through this global function, which releases the second
  // reason.
  ASSERT_TRUE(page.call_global("vornixOnRewarded", {true}));
  EXPECT_FALSE(mixer.is_master_muted());
  // Two hide and show pairs give four entries. Starting and ending the video changes the mute
  // without adding one.
  EXPECT_EQ(shown, (std::vector<bool>{false, true, false, true})) << "the video's own mute is no page change";
}

// The updater's signals are emitted by hand to check the wiring: a required update passes on
// reason and address in that order, and a completed one arrives as forced_update_cleared.
TEST_F(PlatformTest, forwards_the_store_updaters_two_signals) {
  build("");
  std::vector<std::pair<std::string, std::string>> required;
  int cleared = 0;
  platform->forced_update_required.connect([&](std::string r, std::string u) { required.emplace_back(r, u); });
  platform->forced_update_cleared.connect([&] { ++cleared; });
  platform->store_updater().forced_update_required.emit("canceled", "https://store/x");
  platform->store_updater().update_completed.emit();
  EXPECT_EQ(required, (std::vector<std::pair<std::string, std::string>>{{"canceled", "https://store/x"}}));
  EXPECT_EQ(cleared, 1);
  EXPECT_FALSE(platform->check_forced_update()) << "not the store channel";
}

// Two conditions must hold, the shots tag and a debug build. The test calls start itself with a
// director that just counts, so made shows whether it was run.
TEST_F(PlatformTest, adds_the_screenshot_director_only_on_a_debug_build_with_the_shots_tag) {
  int made = 0;
  const auto director = [&made](vx::Platform&) { ++made; };
  build("", false);
  platform->start(director);
  EXPECT_EQ(made, 0);
  build("shots", false);
  platform->start(director);
  // The expected count follows the build flag, so the test holds in debug and release builds
  // alike.
  EXPECT_EQ(made, vx::Platform::IS_DEBUG_BUILD ? 1 : 0) << "a release build never runs the director";
  EXPECT_TRUE(platform->is_start_done());
}

}  // namespace
}  // namespace vxtest
