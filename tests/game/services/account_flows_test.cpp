// The whole game against the stand-in game server, in this process, over the real native network:
// signing in from the settings screen's VK ID card (the test plays the browser with the address the
// game hands to its opener), a conflict from a second device answered in the choice modal, and the
// account deletion whose answer arrives after the player left the screen. Game time is a manual
// clock; the server is pumped between frames.
#include "engine/io/file_util.h"
#include "engine/sys/memory_secret_store.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/line_edit.h"
#include "game/menus/friends_screen.h"
#include "game/menus/settings_screen.h"
#include "game/online/save_backups.h"
#include "game/services/game.h"
#include "tests/support/temp_folder.h"
#include "tests/game/services/toast_probe.h"
#include "tests/support/stand_in.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include <vector>

namespace vx {
namespace {

using nlohmann::json;

class AccountFlows : public ::testing::Test, public vxtest::StandIn {
 protected:
  // The game goes first, while the tree, mixer, assets, clocks and network it was given still
  // exist. After this, secrets points at nothing, because the store belonged to the game.
  ~AccountFlows() override { game.reset(); }

  std::filesystem::path urls_file() const { return folder.path() / "opened_urls.txt"; }

  // Called by each test and not by a constructor, so that a test can first change vk_app_id or put
  // a save file into the folder; both are read while the game is being built.
  void make_game() {
    GameEngine engine{tree, *viewport, mixer, assets, folder.path(), eng::FeatureTags(), system_clock, looks};
    engine.test_api_base = base();
    engine.test_vk_app_id = vk_app_id;
    engine.opened_urls_file = urls_file();
    engine.network = network.get();
    auto store = std::make_unique<eng::MemorySecretStore>();
    // The raw pointer is taken before the store moves into the game. It stays usable for as long
    // as the game lives, and token() reads through it.
    secrets = store.get();
    game = std::make_unique<Game>(std::move(engine), std::move(store));
    game->i18n().set_language("en");
    game->progress().skip_onboarding();
    ASSERT_TRUE(game->scenes().show_first_scene("menu"));
    frames(0.1);
  }

  // Lets the server and the network answer whatever is waiting.
  void settle_net() {
    // While the server is held, neither side is polled: requests stay in flight, yet frames and
    // game time go on.
    if (hold_server) return;
    // The deadline uses the real clock, since the manual clock stands still inside this loop. When
    // five seconds run out the loop just ends, and the test's own expectations report what did not
    // arrive.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    do {
      server->poll();
      network->poll();
      // Zero requests in flight is believed only the second time. The answer just delivered may
      // have made the game send a follow-up request, and the extra round of polls gives that one a
      // chance to show before returning.
      if (network->http().in_flight() == 0) {
        server->poll();
        network->poll();
        if (network->http().in_flight() == 0) return;
      }
      std::this_thread::yield();
    } while (std::chrono::steady_clock::now() < until);
  }
  void frames(double seconds) {
    // The tiny slack absorbs rounding in the summed steps: 0.05 s is three steps of 1/60, and a
    // sum a hair below 0.05 would otherwise cost a fourth frame.
    const double until = clock.now() + seconds - 1e-9;
    while (clock.now() < until) {
      // The tree drives the manual clock, so this call is also what moves the loop towards its
      // end.
      tree.frame(1.0 / 60.0);
      viewport->layout();
      settle_net();
    }
  }
  // The condition is tested before each step, so one that already holds costs no frame, and once
  // more after the deadline, so that the last frame's work still counts. The limit is game time,
  // not real time.
  bool frames_until(const std::function<bool()>& done, double seconds) {
    const double until = clock.now() + seconds;
    while (clock.now() < until) {
      if (done()) return true;
      frames(1.0 / 60.0);
    }
    return done();
  }
  // Gives null for a missing node, for one of another type and for one that is hidden, so
  // comparing with nullptr reads as "the player does not see it". It searches the current scene
  // only.
  template <class T = eng::Control>
  T* named(std::string_view name) const {
    Scene* scene = game->scenes().current_scene();
    auto* found = scene ? dynamic_cast<T*>(scene->find_node(name)) : nullptr;
    return found && found->is_visible_in_tree() ? found : nullptr;
  }
  // The cloud modal hangs on a layer directly under the viewport, outside the current scene, so
  // named() and tap() cannot reach it.
  eng::Node* on_cloud_layer(std::string_view name) const {
    for (int i = 0; i < viewport->get_child_count(); ++i)
      if (viewport->get_child(i)->get_name() == "CloudLayer") return viewport->get_child(i)->find_node(name);
    return nullptr;
  }
  void tap_control(const eng::Control& c) {
    // Positions are brought up to date first; a control created or moved since the last layout
    // would otherwise be tapped at its old place.
    viewport->layout();
    tap_at(c.get_global_rect().center());
  }
  void tap_at(eng::Vec2 p) {
    viewport->push_input(eng::PointerEvent{eng::PointerPhase::PRESS, p, true});
    viewport->push_input(eng::PointerEvent{eng::PointerPhase::RELEASE, p, true});
    // Three frames let the press take effect and let any request it started be answered, unless
    // the server is held.
    frames(0.05);
  }
  void tap(std::string_view name) {
    const eng::Control* c = named(name);
    // A failed ASSERT leaves only this helper; the calling test runs on to its next line.
    ASSERT_NE(c, nullptr) << name;
    tap_control(*c);
  }
  std::string text_of(eng::Node* node) const {
    if (auto* l = dynamic_cast<eng::Label*>(node)) return l->get_text();
    if (auto* b = dynamic_cast<eng::Button*>(node)) return b->get_text();
    return "<none>";
  }
  void enter(std::string_view key) {
    game->scenes().goto_scene(key);
    // The result of the wait is ignored: if the change of scene takes longer than two seconds, the
    // test fails at the first control it looks for.
    frames_until([this] { return !game->scenes().is_busy(); }, 2.0);
    frames(0.1);
  }

  std::string token() const { return secrets->get(SaveManager::TOKEN_KEY).value_or(""); }
  std::string last_toast() const { return newest_toast(game->scenes().current_scene()); }

  // The sign-in press on the settings screen's card, the browser played by the test.
  void sign_in_from_settings() {
    enter("settings");
    tap("VkLoginBtn");
    ASSERT_NE(named("VkSetupModal"), nullptr);
    approve_in_browser();
    // The logout button is the sign that the whole sign-in went through. The approval alone is not
    // enough, because the game learns of it only by its own poll, which needs game time to pass.
    ASSERT_TRUE(frames_until([this] { return named("VkLogoutBtn") != nullptr; }, 5.0));
  }
  // Plays the browser: the address the game handed to its opener, approved at the stand-in's VK ID page.
  void approve_in_browser() {
    ASSERT_TRUE(frames_until([this] { return eng::read_file(urls_file()).has_value(); }, 5.0));
    std::string url = eng::read_file(urls_file()).value_or("");
    // Only the first address in the file counts. Without a newline, find gives npos and substr
    // keeps the whole text.
    url = url.substr(0, url.find('\n'));
    opened_url = url;
    // Read before the approval, while the sign-in is still pending and the verifier is there to be
    // compared later.
    verifier = game->account()->vk_auth().pending_verifier();
    const eng::HttpResponse page = fetch("GET", url);
    ASSERT_EQ(page.status, 302);
    // The 302 answer carries its target in the body, and the test follows it by hand, as a browser
    // would on its own.
    ASSERT_EQ(fetch("GET", page.body).status, 200);
  }
  // Writes the raw save fields and stores them at once, past the game's rules for earning gold or
  // clearing stages.
  void set_progress(int stage, int gold) {
    game->save().data["campaign_max_stage"] = stage;
    game->save().data["gold"] = gold;
    ASSERT_TRUE(game->save().save_game());
  }
  // Needs a signed-in game, since the request carries its token; without a uid in the answer the
  // result is 0.
  std::int64_t user_id() { return fetch_json("GET", "/api/save/v2", nullptr, token()).value("uid", std::int64_t{0}); }
  // The tests read the last element as the newest revision.
  json revisions(std::int64_t uid) { return fetch_json("GET", "/test/saves?user_id=" + std::to_string(uid))["revisions"]; }
  // With no backups this is a null json, and text that cannot be parsed gives a discarded value,
  // not an exception.
  json newest_backup() const {
    const auto backups = list_save_backups(folder.path());
    if (backups.empty()) return nullptr;
    return json::parse(eng::read_file(backups.back()).value_or("null"), nullptr, false);
  }

  // Declared first, so it is destroyed after all the members that may still use files in it.
  vxtest::TempFolder folder;
  eng::ManualClock clock;
  eng::SceneTree tree{clock, eng::ClockDrive::BY_TREE};
  eng::Viewport* viewport = tree.get_root().create_child<eng::Viewport>(eng::Vec2{720.0f, 1280.0f});
  eng::Mixer mixer;
  eng::Assets assets{VX_SOURCE_DIR "/assets"};
  eng::ManualSystemClock system_clock{1'800'000'000.0};
  eng::Pcg32 looks;
  // Not owned here; null until make_game() has run.
  eng::MemorySecretStore* secrets = nullptr;
  // Set it before the tap whose request should wait: tap() runs frames itself and would already
  // deliver the answer.
  bool hold_server = false;
  std::string vk_app_id = "54321";  // empty: a build without a VK app
  std::string opened_url, verifier;
  // Declared last because it uses nearly everything above it.
  std::unique_ptr<Game> game;
};

TEST_F(AccountFlows, the_settings_card_signs_in_through_the_browser_and_out_again) {
  make_game();
  sign_in_from_settings();
  // The address the game opened carries the state and the challenge, never the verifier.
  EXPECT_NE(opened_url.find("code_challenge="), std::string::npos);
  // Checked on its own because searching for an empty string succeeds at position 0, which would
  // make the next line fail with a misleading message.
  EXPECT_FALSE(verifier.empty());
  EXPECT_EQ(opened_url.find(verifier), std::string::npos);
  const std::string tok = token();
  ASSERT_FALSE(tok.empty());
  EXPECT_EQ(game->online().auth_token(), tok);
  // The save file is searched as raw text, so the token would be noticed under whatever key it had
  // been written.
  EXPECT_EQ(eng::read_file(game->save().save_path()).value_or("").find(tok), std::string::npos);
  EXPECT_EQ(last_toast(), "SIGNED IN WITH VK ID!");
  EXPECT_EQ(named("VkSetupModal"), nullptr);
  EXPECT_NE(text_of(named("VkStatusLabel")).find("VK ID linked"), std::string::npos);
  // The hub's socket signs in with the new token.
  EXPECT_TRUE(frames_until([this] { return game->online_hub().is_socket_authed(); }, 3.0));

  tap("VkLogoutBtn");
  EXPECT_NE(named("VkLoginBtn"), nullptr);
  // Signing out has to clear both copies, the one in the secret store and the one the online
  // client sends.
  EXPECT_TRUE(token().empty());
  EXPECT_TRUE(game->online().auth_token().empty());
  EXPECT_EQ(last_toast(), "VK ACCOUNT UNLINKED");
  // The profile goes back to an empty object, which json does not count as equal to null.
  EXPECT_EQ(game->save().get_value("vk_profile"), json::object());
}

TEST_F(AccountFlows, a_refused_poll_shows_the_error_with_the_retry_button) {
  make_game();
  enter("settings");
  // Only the poll path is made to fail, and that before the tap, so the sign-in starts normally
  // and is refused at the later step.
  fetch("POST", base() + "/test/fail", json{{"path", "/api/auth/vk/poll"}, {"status", 403}});
  tap("VkLoginBtn");
  ASSERT_TRUE(frames_until([this] { return named("VkRetryLoginBtn") != nullptr; }, 5.0));
  frames(0.05);
  EXPECT_NE(text_of(named("VkPollStatusLabel")).find("Could not complete VK ID sign-in."), std::string::npos);
  EXPECT_EQ(last_toast(), "VK ID SIGN-IN FAILED — TRY AGAIN");
  // The card's own button is on offer again too, next to the modal's retry.
  EXPECT_NE(named("VkLoginBtn"), nullptr);
}

TEST_F(AccountFlows, a_pasted_address_without_a_code_is_refused_and_the_input_is_capped) {
  make_game();
  enter("settings");
  tap("VkLoginBtn");
  tap("VkManualToggleBtn");
  auto* input = named<eng::LineEdit>("VkCallbackInput");
  ASSERT_NE(input, nullptr);
  // The address has a state but no code, and is longer than the cap because of the ten thousand
  // letters after the hash.
  input->set_text("https://127.0.0.1/cb?state=x#" + std::string(10000, 'a'));
  EXPECT_LE(input->get_text().size(), VkAuthClient::MAX_CALLBACK_TEXT);
  tap("VkSubmitCodeBtn");
  EXPECT_EQ(last_toast(), "NO AUTH CODE FOUND");
  EXPECT_NE(named("VkSetupModal"), nullptr);
}

TEST_F(AccountFlows, a_conflict_from_a_second_device_is_answered_in_the_modal_keeping_the_other_copy) {
  make_game();
  set_progress(6, 700);
  sign_in_from_settings();
  frames(16.0);  // the forced download at sign-in linked the empty account and uploaded this device's copy
  const std::int64_t uid = user_id();
  // Exactly one revision shows that this device's copy went up once and gives the loop a known
  // base to build on.
  ASSERT_EQ(revisions(uid).size(), 1u);
  struct Case {
    const char* button;
    int kept_gold;    // the progress that goes on
    int backup_gold;  // the copy kept as the newest backup
  };
  // Traced: round 0 has 801 here and 901 in the cloud, and keeping the local copy leaves 801 in
  // play and 901 in the backup. Round 1 has 802 and 902, and taking the cloud's copy leaves 902 in
  // play and 802 in the backup.
  const Case cases[] = {{"CloudKeepLocalBtn", 801, 901}, {"CloudTakeCloudBtn", 902, 802}};
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The amounts differ in each round, so a value left over from the first round cannot satisfy
    // the second.
    const int mine = 801 + round, theirs = 901 + round;
    ++round;
    const json other{{"campaign_max_stage", 9}, {"gold", theirs}, {"player_level", 5}};
    const std::int64_t rev = revisions(uid).back()["rev"];
    // The second device builds on the newest revision without force, so the server accepts it.
    // From here on the revision this game knows is out of date.
    ASSERT_EQ(fetch("POST", base() + "/api/save/v2", json{{"save", other}, {"base_rev", rev}, {"force", false}}, token()).status,
              200);
    // Saved after the other device's upload, so that this device's own upload starts from the
    // outdated revision and is refused.
    set_progress(7, mine);
    frames(15.5);  // the upload meets 409 and the choice opens
    eng::Node* modal = on_cloud_layer("CloudChoice");
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(text_of(modal->find_node("CloudTitle")), "Which progress to keep?");
    EXPECT_EQ(text_of(modal->find_node("CloudKeepLocalBtn")), "KEEP THIS ONE");
    EXPECT_EQ(text_of(modal->find_node("CloudTakeCloudBtn")), "LOAD FROM CLOUD");
    EXPECT_EQ(text_of(modal->find_node("CloudLaterBtn")), "Decide later");
    // The cloud's copy has more progress: its card is the marked one.
    EXPECT_EQ(modal->find_node("CloudLocalCard")->find_node("More"), nullptr);
    // In both rounds the other copy is ahead in stage, 9 against 7, and in gold, 901 against 801
    // and then 902 against 802.
    EXPECT_NE(modal->find_node("CloudCloudCard")->find_node("More"), nullptr);
    EXPECT_TRUE(game->online().has_cloud_modal());
    // Tapped through the node itself, because tap() looks for names in the current scene only.
    tap_control(*dynamic_cast<eng::Control*>(modal->find_node(c.button)));
    frames(0.5);
    EXPECT_FALSE(game->online().has_cloud_modal());
    EXPECT_EQ(game->save().data["gold"], c.kept_gold);
    // The server has to agree with the device: keeping the local copy puts 801 up as the newest
    // revision, while taking the cloud's leaves the 902 already there on top.
    EXPECT_EQ(revisions(uid).back()["save"]["gold"], c.kept_gold);
    EXPECT_EQ(newest_backup()["gold"], c.backup_gold);
  }
  // Taking the cloud's copy refreshed the screen from the new progress: the menu is shown.
  frames_until([this] { return !game->scenes().is_busy(); }, 2.0);
  EXPECT_EQ(game->scenes().current_scene_key(), "menu");
}

TEST_F(AccountFlows, deleting_the_account_wipes_both_sides_when_the_answer_comes_after_the_screen_was_left) {
  make_game();
  set_progress(6, 700);
  sign_in_from_settings();
  frames(4.0);
  // Asked for now because it needs the token; after the deletion the id is the only way left to
  // look the account up.
  const std::int64_t uid = user_id();
  // Planted so that the empty backup list at the end shows a wipe and not just that no backup was
  // ever made.
  ASSERT_TRUE(write_save_backup(folder.path(), "{}", 1));
  // A hero other than the default, so that finding "ray" at the end shows the progress was reset.
  game->progress().set_current_hero_id("luna");
  tap("DeleteAccountButton");
  EXPECT_NE(text_of(named("DeleteBody")).find("Do you really want to delete your account?"), std::string::npos);
  tap("DeleteNextButton");
  hold_server = true;  // the server answers only once the player is back on the menu
  tap("DeleteConfirmButton");
  EXPECT_EQ(last_toast(), "Deleting account...");
  game->scenes().goto_scene("menu");
  frames(1.0);
  ASSERT_EQ(game->scenes().current_scene_key(), "menu");
  // Nothing local is wiped on the mere request: until the server confirms, the progress is still
  // there.
  EXPECT_EQ(game->save().data["gold"], 700);
  hold_server = false;
  frames(0.5);
  EXPECT_TRUE(token().empty());
  EXPECT_TRUE(game->online().auth_token().empty());
  // Compared with the default data and not with a number, so a change of the starting gold does
  // not break the test.
  EXPECT_EQ(game->save().data["gold"], SaveManager::_default_data()["gold"]);
  EXPECT_EQ(game->progress().current_hero_id(), "ray");
  EXPECT_TRUE(list_save_backups(folder.path()).empty());
  const json after = fetch_json("GET", "/test/saves?user_id=" + std::to_string(uid));
  EXPECT_FALSE(after["user_exists"]);
  EXPECT_TRUE(after["revisions"].empty());
}

TEST_F(AccountFlows, a_token_an_older_save_file_held_moves_to_the_secret_store_and_keeps_the_player_signed_in) {
  const json user = fetch_json("POST", "/test/users", json{{"name", "Old"}});
  const std::string old_token = user["token"];
  ASSERT_FALSE(old_token.empty());
  // The file has to be in place before make_game(), as the token is moved while the game starts.
  // The user was created on the server first, so the token belongs to a real account.
  ASSERT_TRUE(eng::write_file_atomic(folder.path() / "vornix_save.json",
                                     json{{"friend_code", "VX-ABCD"}, {"online_auth_token", old_token}}.dump()));
  make_game();
  EXPECT_EQ(token(), old_token);
  EXPECT_EQ(game->online().auth_token(), old_token);
  const json file = json::parse(eng::read_file(game->save().save_path()).value_or("null"), nullptr, false);
  // The key stays in the file with an empty value. The lookup is on a const json and relies on the
  // key being there.
  EXPECT_EQ(file["online_auth_token"], "");
  enter("settings");
  tap("DeleteAccountButton");
  EXPECT_NE(text_of(named("DeleteBody")).find("Do you really want to delete your account?"), std::string::npos);
}

// --- the friends screen's card -----------------------------------------------------------------------

TEST_F(AccountFlows, the_friends_card_reopens_a_running_sign_in_and_its_lists_follow_the_account) {
  make_game();
  enter("friends");
  auto* screen = dynamic_cast<FriendsScreen*>(game->scenes().current_scene());
  ASSERT_NE(screen, nullptr);
  // Until the server has answered the start, the modal says it is connecting.
  hold_server = true;
  tap("VkLoginBtn");
  ASSERT_NE(named("VkSetupModal"), nullptr);
  EXPECT_NE(text_of(named("VkPollStatusLabel")).find("Connecting to server and opening VK ID..."), std::string::npos);
  EXPECT_EQ(named("VkRetryLoginBtn"), nullptr);
  hold_server = false;
  ASSERT_TRUE(frames_until([this] { return eng::read_file(urls_file()).has_value(); }, 5.0));

  // A tap on the dim closes the modal; the sign-in keeps running and the card says so.
  tap_at({12.0f, 1268.0f});
  // The tapped point lies 12 pixels from the left and bottom edges of the 720 by 1280 viewport,
  // outside the card.
  EXPECT_EQ(named("VkSetupModal"), nullptr);
  EXPECT_EQ(text_of(named("VkStatusLabel")), "⏳ Waiting for sign-in confirmation...");
  // The card's button reopens the running sign-in instead of starting a second one.
  tap("VkLoginBtn");
  EXPECT_NE(text_of(named("VkPollStatusLabel")).find("Approve sign-in in your browser"), std::string::npos);
  frames(0.5);
  // The first and the last newline are the same one, so the file holds a single address and no
  // second sign-in was started.
  EXPECT_EQ(eng::read_file(urls_file()).value_or("").find('\n'), eng::read_file(urls_file()).value_or("").rfind('\n'));

  const int before_sign_in = screen->rebuilds();
  approve_in_browser();
  ASSERT_TRUE(frames_until([this] { return named("VkLogoutBtn") != nullptr; }, 5.0));
  EXPECT_EQ(last_toast(), "SIGNED IN WITH VK ID!");
  EXPECT_EQ(named("VkSetupModal"), nullptr);
  EXPECT_NE(text_of(named("VkStatusLabel")).find(game->online().get_my_friend_code()), std::string::npos);
  // Only growth is checked, so the screen may rebuild more than once for a single change of
  // account.
  EXPECT_GT(screen->rebuilds(), before_sign_in);

  const int before_sign_out = screen->rebuilds();
  tap("VkLogoutBtn");
  EXPECT_NE(named("VkLoginBtn"), nullptr);
  EXPECT_EQ(last_toast(), "VK ACCOUNT UNLINKED");
  EXPECT_GT(screen->rebuilds(), before_sign_out);
  EXPECT_TRUE(token().empty());
}

TEST_F(AccountFlows, the_friends_waiting_modal_cancels_the_sign_in_without_a_cancelled_status) {
  make_game();
  enter("friends");
  std::vector<std::string> statuses;
  // Connected before the tap, so no status is missed. It is declared after the list it fills and
  // therefore disconnects before that list is destroyed.
  const eng::ScopedConnection listening = game->account()->vk_login_status_changed.connect(
      [&statuses](const std::string& status, const std::string&) { statuses.push_back(status); });
  tap("VkLoginBtn");
  // Waits until the browser step has been reached, so the cancel hits a sign-in that is really
  // under way.
  ASSERT_TRUE(frames_until([this] { return eng::read_file(urls_file()).has_value(); }, 5.0));
  tap("VkModalCloseBtn");
  EXPECT_EQ(named("VkSetupModal"), nullptr);
  EXPECT_FALSE(game->account()->sign_in().is_vk_polling());
  EXPECT_EQ(text_of(named("VkStatusLabel")), "Link VK ID for friends list, duel invites, and cloud saves");
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "cancelled"), 0);
  // Nothing arrives later either: the poll is over.
  frames(VkSignIn::VK_POLL_INTERVAL_SEC * 2);
  EXPECT_EQ(named("VkSetupModal"), nullptr);
  EXPECT_EQ(named("VkLogoutBtn"), nullptr);
}

// A build without a VK app: the card opens the manual code modal, whose input is capped and whose
// submit refuses what it cannot use; the local preview profile links the card.
TEST_F(AccountFlows, the_friends_card_without_a_vk_app_takes_a_pasted_code_or_the_local_preview) {
  // Has to come before make_game(), which copies the id into the engine settings.
  vk_app_id.clear();
  make_game();
  enter("friends");
  tap("VkLoginBtn");
  ASSERT_NE(named("VkSetupModal"), nullptr);
  EXPECT_EQ(named("VkPasteBtn"), nullptr);
  auto* input = named<eng::LineEdit>("VkCallbackInput");
  ASSERT_NE(input, nullptr);

  struct Case {
    const char* what;
    std::string pasted;
    const char* toast;
  };
  // In the second case the filler alone is as long as the cap, so "&code=c1" is cut off whole and
  // the outcome is the same as with no code. The third has a code, but its state matches no
  // sign-in that was started.
  const Case cases[] = {
      {"no code", "https://127.0.0.1/cb?state=x&device_id=d", "NO AUTH CODE FOUND"},
      {"the code beyond the cap", "https://127.0.0.1/cb?" + std::string(VkAuthClient::MAX_CALLBACK_TEXT, 'a') + "&code=c1",
       "NO AUTH CODE FOUND"},
      {"a code no sign-in of this run asked for", "?code=c1&device_id=d1&state=s1", "LINK EXPIRED — START SIGN-IN AGAIN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    input->set_text(c.pasted);
    EXPECT_LE(input->get_text().size(), VkAuthClient::MAX_CALLBACK_TEXT);
    tap("VkSubmitCodeBtn");
    EXPECT_EQ(last_toast(), c.toast);
    // The modal stays open after each refusal, which also lets the next case reuse the same input.
    EXPECT_NE(named("VkSetupModal"), nullptr);
  }

  tap("VkPreviewBtn");
  EXPECT_EQ(named("VkSetupModal"), nullptr);
  EXPECT_EQ(text_of(named("VkDisplayNameLabel")), "VK Командор");
  EXPECT_NE(named("VkLogoutBtn"), nullptr);
}

}  // namespace
}  // namespace vx
