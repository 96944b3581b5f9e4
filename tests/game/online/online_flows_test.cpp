// The sign-in and cloud save flows against the stand-in game server, in this process and on this
// thread, over the real native network. The test plays the browser: it fetches the address that the
// game hands to the platform's browser opener. Game time is a manual clock.
#include "engine/io/file_util.h"
#include "engine/net/network.h"
#include "engine/sys/memory_secret_store.h"
#include "game/online/cloud_sync.h"
#include "game/online/save_backups.h"
#include "game/online/vk_sign_in.h"
#include "tests/support/temp_folder.h"
#include "tests/support/stand_in.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace vx {
namespace {

using nlohmann::json;

class OnlineFlows : public ::testing::Test, public vxtest::StandIn {
 protected:
  OnlineFlows() {
    http = std::make_unique<OnlineHttp>(network->http(), base());
    save = std::make_unique<SaveManager>(dir.path(), secrets);
    save->load_game();
    auth = std::make_unique<VkAuthClient>(base() + "/vkid/authorize");

    CloudSync::Hooks ch;
    ch.token = [this] { return sign_in->auth_token(); };
    ch.in_battle = [this] { return in_battle; };
    ch.now_unix = [this] { return now; };
    ch.open_choice = [this](const CloudChoice& c) { choices.push_back(c); };
    ch.toast = [this](const std::string& key) { toasts.push_back(key); };
    cloud = std::make_unique<CloudSync>(*http, *save, dir.path(), ch);
    cloud->start();

    VkSignIn::Hooks sh;
    sh.now_unix = [this] { return now; };
    sh.status_changed = [this](const std::string& s, const std::string& m) { statuses.push_back(s + ":" + m); };
    sh.auth_completed = [this](bool ok, const json& p) { completions.push_back({ok, p}); };
    sh.server_error = [this](const std::string& m) { errors.push_back(m); };
    sh.navigate_prepared = [this](const std::string& url) { opened_urls.push_back(url); };
    sign_in = std::make_unique<VkSignIn>(*http, *save, *auth,
                                         VkSignIn::Settings{"54321", base() + "/api/auth/vk/callback", true}, sh,
                                         cloud.get(), dir.path());
    sign_in->load();
  }

  // Game time passes in frames of step seconds, the network answering between frames.
  void advance(double seconds, double step = 0.5) {
    for (double t = 0.0; t < seconds - 1e-9; t += step) {
      now += step;
      sign_in->update(step);
      cloud->update(step);
      settle();
    }
  }

  // The browser road, the test playing the browser.
  void sign_in_through_browser() {
    const json started = sign_in->start_vk_login();
    ASSERT_EQ(started["mode"], "browser");
    ASSERT_TRUE(pump_until([this] { return !opened_urls.empty(); }));
    const eng::HttpResponse page = fetch("GET", opened_urls.back());
    ASSERT_EQ(page.status, 302);
    ASSERT_EQ(fetch("GET", page.body).status, 200);
    advance(2.0);
    ASSERT_FALSE(completions.empty());
    ASSERT_TRUE(completions.back().first);
  }

  std::int64_t user_id() { return json_int(fetch_json("GET", "/api/save/v2", nullptr, sign_in->auth_token()), "uid"); }
  static std::int64_t json_int(const json& j, const char* key) { return j.value(key, std::int64_t{0}); }
  json revisions() {
    return fetch_json("GET", "/test/saves?user_id=" + std::to_string(user_id()))["revisions"];
  }
  int save_posts() {
    int n = 0;
    const json log = fetch_json("GET", "/test/log");
    for (const json& e : log["entries"])
      if (e.value("path", "") == "/api/save/v2" && e.value("method", "") == "POST") ++n;
    return n;
  }
  void set_progress(int stage, int gold) {
    save->data["campaign_max_stage"] = stage;
    save->data["gold"] = gold;
    ASSERT_TRUE(save->save_game());
  }

  vxtest::TempFolder dir;
  eng::MemorySecretStore secrets;
  std::unique_ptr<OnlineHttp> http;
  std::unique_ptr<SaveManager> save;
  std::unique_ptr<VkAuthClient> auth;
  std::unique_ptr<CloudSync> cloud;
  std::unique_ptr<VkSignIn> sign_in;
  double now = 1'800'000'000.0;
  bool in_battle = false;
  std::vector<std::string> statuses, errors, opened_urls, toasts;
  std::vector<std::pair<bool, json>> completions;
  std::vector<CloudChoice> choices;
};

TEST_F(OnlineFlows, browser_sign_in_keeps_the_token_in_the_secret_store_only) {
  sign_in_through_browser();
  const std::string token = sign_in->auth_token();
  ASSERT_FALSE(token.empty());
  EXPECT_EQ(statuses, (std::vector<std::string>{"starting:", "waiting:", "completed:"}));
  EXPECT_EQ(secrets.get(SaveManager::TOKEN_KEY), token);
  const std::string file = eng::read_file(save->save_path()).value_or("");
  EXPECT_EQ(file.find(token), std::string::npos);
  EXPECT_EQ(completions.back().second["vk_id"], "100");
  EXPECT_TRUE(sign_in->is_vk_linked());
  EXPECT_NE(fetch("GET", base() + "/api/save/v2", nullptr, token).status, 401);
  // The server's log holds neither the token nor the verifier nor the code.
  const std::string log = fetch("GET", base() + "/test/log").body;
  EXPECT_EQ(log.find(token), std::string::npos);
  EXPECT_EQ(log.find("code="), std::string::npos);

  sign_in->logout_vk();
  EXPECT_TRUE(sign_in->auth_token().empty());
  EXPECT_FALSE(secrets.get(SaveManager::TOKEN_KEY).has_value() && !secrets.get(SaveManager::TOKEN_KEY)->empty());
  EXPECT_FALSE(sign_in->is_vk_linked());
}

TEST_F(OnlineFlows, a_poll_answered_pending_then_too_many_requests_goes_on_and_forbidden_ends_it) {
  ASSERT_EQ(sign_in->start_vk_login()["mode"], "browser");
  ASSERT_TRUE(pump_until([this] { return !opened_urls.empty(); }));
  advance(2.0);  // 202 pending
  EXPECT_TRUE(sign_in->is_vk_polling());
  fetch("POST", base() + "/test/fail", json{{"path", "/api/auth/vk/poll"}, {"status", 429}});
  advance(2.0);
  EXPECT_TRUE(sign_in->is_vk_polling());
  EXPECT_TRUE(completions.empty());
  fetch("POST", base() + "/test/fail", json{{"path", "/api/auth/vk/poll"}, {"status", 403}});
  advance(2.0);
  EXPECT_FALSE(sign_in->is_vk_polling());
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_FALSE(completions[0].first);
  EXPECT_EQ(statuses.back(), "error:failure set by the test");
  int polls = 0;
  const json log = fetch_json("GET", "/test/log");
  for (const json& e : log["entries"])
    if (e.value("path", "") == "/api/auth/vk/poll") ++polls;
  EXPECT_EQ(polls, 3);
}

TEST_F(OnlineFlows, a_pasted_code_signs_in_and_a_second_attempt_ignores_the_first) {
  sign_in->start_vk_login();
  const std::string first_state = auth->pending_state();
  sign_in->start_vk_login();  // pressed twice: the first attempt's replies change nothing
  ASSERT_TRUE(pump_until([this] { return !opened_urls.empty(); }));
  settle();
  EXPECT_EQ(opened_urls.size(), 1u);
  EXPECT_NE(auth->pending_state(), first_state);
  // The player pastes the address the browser ended on, instead of waiting for the poll.
  const eng::HttpResponse page = fetch("GET", opened_urls.back());
  const json fields = VkAuthClient::parse_callback_url(page.body);
  EXPECT_FALSE(sign_in->complete_vk_pkce_login(fields["code"], "", "forged"));
  EXPECT_EQ(errors, (std::vector<std::string>{"VK ID state mismatch"}));
  ASSERT_TRUE(sign_in->complete_vk_pkce_login(fields["code"], fields["device_id"], fields["state"]));
  settle();
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_TRUE(completions[0].first);
  EXPECT_FALSE(sign_in->is_vk_polling());
}

TEST_F(OnlineFlows, saves_upload_once_per_delay_without_device_keys) {
  set_progress(6, 700);
  sign_in_through_browser();
  advance(0.5);
  ASSERT_EQ(revisions().size(), 1u);  // the account was empty: the local progress went up on base 0
  EXPECT_EQ(save_posts(), 1);
  advance(15.0);  // the save before signing in armed an upload: in step already, it sends nothing
  EXPECT_EQ(save_posts(), 1);
  for (int i = 0; i < 10; ++i) {
    set_progress(6, 701 + i);
    advance(1.0);
  }
  EXPECT_EQ(save_posts(), 1);
  advance(4.5);
  EXPECT_EQ(save_posts(), 1);
  advance(1.0);  // 15 s after the first save of the burst
  EXPECT_EQ(save_posts(), 2);
  const json last = revisions().back()["save"];
  EXPECT_EQ(last["gold"], 710);
  for (const std::string_view key : CloudSyncApi::DEVICE_KEYS) EXPECT_FALSE(last.contains(std::string(key))) << key;
  EXPECT_EQ(cloud->link().rev, 2);
  advance(20.0);
  EXPECT_EQ(save_posts(), 2);
}

TEST_F(OnlineFlows, a_conflict_from_a_second_device_keeps_the_other_copy_as_a_backup_either_way) {
  set_progress(6, 700);
  sign_in_through_browser();
  advance(15.5);
  const std::string token = sign_in->auth_token();
  struct Case {
    const char* answer;
    int kept_gold;    // the progress that continues
    int backup_gold;  // the copy kept as the newest backup
  };
  const Case cases[] = {{"local", 801, 901}, {"cloud", 902, 802}};
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const int mine = 801 + round, theirs = 901 + round;
    ++round;
    // The second device uploads its progress on the revision it knows; this one plays on meanwhile.
    const json other{{"campaign_max_stage", 8}, {"gold", theirs}, {"settings", {{"music", false}}}};
    ASSERT_EQ(fetch("POST", base() + "/api/save/v2", json{{"save", other}, {"base_rev", cloud->link().rev}, {"force", false}}, token).status, 200);
    set_progress(7, mine);
    advance(15.5);  // the upload meets 409 and the choice opens
    ASSERT_TRUE(cloud->has_modal());
    ASSERT_FALSE(choices.empty());
    EXPECT_EQ(choices.back().local.gold, mine);
    EXPECT_EQ(choices.back().cloud.gold, theirs);
    cloud->choose(c.answer);
    advance(0.5);
    EXPECT_FALSE(cloud->has_modal());
    EXPECT_EQ(save->data["gold"], c.kept_gold);
    EXPECT_EQ(revisions().back()["save"]["gold"], c.kept_gold);
    const auto backups = list_save_backups(dir.path());
    ASSERT_FALSE(backups.empty());
    const json backup = json::parse(eng::read_file(backups.back()).value_or("null"), nullptr, false);
    EXPECT_EQ(backup["gold"], c.backup_gold);
    // This device's settings stay its own whichever copy wins.
    EXPECT_EQ(save->data["settings"].value("music", true), true);
  }
}

TEST_F(OnlineFlows, deleting_the_account_wipes_both_sides_after_the_screen_was_left) {
  set_progress(6, 700);
  sign_in_through_browser();
  advance(0.5);
  ASSERT_TRUE(write_save_backup(dir.path(), "{}", 1));
  const std::int64_t uid = user_id();
  bool screen_shown = true;
  std::optional<std::pair<bool, std::string>> answer;
  sign_in->delete_account([&](bool ok, const std::string& reason) {
    if (!screen_shown) return;  // the screen's own follow-up is dropped once it is gone
    answer = {ok, reason};
  });
  screen_shown = false;  // the player left the settings screen before the reply
  settle();
  EXPECT_FALSE(answer.has_value());
  EXPECT_TRUE(sign_in->auth_token().empty());
  EXPECT_FALSE(secrets.get(SaveManager::TOKEN_KEY).has_value() && !secrets.get(SaveManager::TOKEN_KEY)->empty());
  EXPECT_EQ(save->data["gold"], SaveManager::_default_data()["gold"]);
  EXPECT_TRUE(list_save_backups(dir.path()).empty());
  EXPECT_EQ(cloud->link(), CloudLink{});
  const json after = fetch_json("GET", "/test/saves?user_id=" + std::to_string(uid));
  EXPECT_FALSE(after["user_exists"]);
  EXPECT_TRUE(after["revisions"].empty());
  // Signed out now: nothing more to delete, and nothing is sent.
  sign_in->delete_account([&](bool ok, const std::string& reason) { answer = {ok, reason}; });
  ASSERT_TRUE(answer);
  EXPECT_EQ(*answer, (std::pair<bool, std::string>{false, "not_logged_in"}));
}

}  // namespace
}  // namespace vx
