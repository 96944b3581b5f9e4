// Friends, invites and the weekly board against the stand-in server, in this process and on this
// thread, over the real native network. The game plays Ann (signed in with her test token); the test
// plays her friend Bob through his own HTTP requests and duel socket, and sets up the server's
// friendships, wins and prizes directly.
#include "engine/net/network.h"
#include "engine/ui/line_edit.h"
#include "game/core/text_format.h"
#include "game/battle/screen/battle_root.h"
#include "game/menus/friends_screen.h"
#include "tests/game/services/screen_fixture.h"
#include "tools/game_server/transport/server_transport.h"

#include <chrono>
#include <thread>

namespace vx {
namespace {

using json = nlohmann::json;

// The server runs inside the test and moves only when `pump_until` polls it. Each wait for a reply
// must go through that function or a helper built on it, because a plain blocking wait would stop
// the server as well.
struct FriendsOnline : ScreenFixture {
  FriendsOnline() {
    vxserver::TransportOpened opened = vxserver::ServerTransport::open(vxserver::GameServerOptions{7, {}}, {});
    // EXPECT is used here because GoogleTest's ASSERT macros cannot be used in a constructor.
    EXPECT_TRUE(opened.transport) << opened.error;
    server = std::move(opened.transport);
    // Ann is user 1 and Bob is user 2 throughout the tests. The tokens made here, `token-Ann` and
    // `token-Bob`, are the ones the game and Bob's requests sign in with later.
    for (const auto& [id, name, code] : {std::tuple{1, "Ann", "VX-AAAA"}, {2, "Bob", "VX-BBBB"}}) {
      vxserver::ServerState::NewUser u;
      u.id = id;
      u.name = name;
      u.friend_code = code;
      u.token = std::string("token-") + name;
      EXPECT_TRUE(state().add_user(u).has_value());
    }
    network = eng::make_network();
    // The base fixture's game is destroyed before its replacement is built, so two games never
    // share the tree and the viewport.
    game.reset();
    GameEngine engine{tree, *viewport, mixer, assets, folder.path(), eng::FeatureTags(), system_clock, looks};
    // The address holds the port the server actually got, so the engine can be filled in only
    // after the transport has opened.
    engine.test_api_base = base();
    engine.test_token = "token-Ann";
    engine.network = network.get();
    game = std::make_unique<Game>(std::move(engine), std::make_unique<eng::MemorySecretStore>());
  }
  ~FriendsOnline() override {
    if (bob) bob->close();
    // The game holds a raw pointer to `network`, a member of this struct, while `game` itself
    // belongs to the base and would be destroyed after it. Resetting the game here lets it go
    // while the network still exists.
    game.reset();
  }

  vxserver::ServerState& state() { return server->server().state(); }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(server->port()); }

  // Frames while the server and the network answer, until `done` (at most 60 s of real time, so a loaded
  // machine only makes it slower). Game time stands still unless `dt` is given, so toasts and countdowns
  // do not run out while the replies travel.
  bool pump_until(const std::function<bool()>& done, double dt = 0.0) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < until) {
      // Each round serves the requests, runs one game frame, lays out the viewport and takes in
      // Bob's frames, and only then tests the condition. `done` therefore sees the results of the
      // same round, and positions are up to date for a tap that follows.
      server->poll();
      tree.frame(dt);
      viewport->layout();
      if (bob) bob_poll();
      if (done()) return true;
      std::this_thread::yield();
    }
    // Running out of time is reported by the return value alone, so the caller has to check it.
    return false;
  }
  // Waits until the node exists and neither it nor any ancestor is hidden. A button that is
  // visible itself inside a hidden panel does not count as shown.
  bool shown(std::string_view name) {
    return pump_until([this, name] {
      const eng::Node* n = named(name);
      if (!n) return false;
      for (; n; n = n->get_parent())
        if (const auto* item = dynamic_cast<const eng::CanvasItem*>(n); item && !item->is_visible()) return false;
      return true;
    });
  }
  // Only the latest toast is compared, so wait for one before doing anything that brings up
  // another.
  bool toasted(const std::string& text) {
    return pump_until([this, &text] { return last_toast() == text; });
  }
  // The friends screen, once the hub's first refresh has come back.
  FriendsScreen& open_friends() {
    FriendsScreen& screen = enter<FriendsScreen>("friends");
    EXPECT_TRUE(pump_until([this] { return game->online_hub().get_my_friend_code() == "VX-AAAA"; }));
    // The friend code shows that the HTTP refresh has arrived, but the socket signs in separately.
    // Without this second wait, a message the server pushes to Ann could find no signed-in socket.
    EXPECT_TRUE(pump_until([this] { return game->online_hub().is_socket_authed(); }));
    return screen;
  }

  // Bob's side: HTTP with his token, and a duel socket.
  int bob_post(const std::string& path, const json& body) {
    eng::HttpRequest r;
    r.method = "POST";
    r.url = base() + path;
    r.body = body.dump();
    r.headers.push_back({"Authorization", "Bearer token-Bob"});
    // The reply arrives while `pump_until` turns the loop, so to the tests this is an ordinary
    // blocking call. It returns 0, which is no HTTP status, when no reply came.
    std::optional<int> status;
    network->http().request(std::move(r), [&status](const eng::HttpResponse& response) { status = response.status; });
    EXPECT_TRUE(pump_until([&status] { return status.has_value(); }));
    return status.value_or(0);
  }
  // The order is fixed: open the socket, sign in, wait for `auth_ok`. An ASSERT that fails in here
  // ends only this helper and not the test that called it.
  void bob_connects() {
    bob = network->make_web_socket();
    ASSERT_EQ(bob->connect("ws://127.0.0.1:" + std::to_string(server->port()) + "/ws/pvp"), eng::NetError::NONE);
    ASSERT_TRUE(pump_until([this] { return bob->state() == eng::WsState::OPEN; }));
    bob_send(json{{"type", "auth"}, {"protocol", 1}, {"app_version", 37}, {"channel", "site"}, {"token", "token-Bob"},
                  {"hero_id", "ray"}, {"hero_level", 2}, {"trophies", 310}});
    ASSERT_TRUE(bob_got("auth_ok").has_value());
  }
  void bob_send(const json& frame) { ASSERT_EQ(bob->send(frame.dump()), eng::NetError::NONE); }
  void bob_poll() {
    // Frames are kept in order of arrival until `bob_got` takes them, so one that comes in during
    // another wait is not lost.
    for (const eng::WsEvent& e : bob->poll())
      if (e.kind == eng::WsEvent::Kind::MESSAGE) bob_frames.push_back(json::parse(e.text, nullptr, false));
  }
  // Takes the oldest frame of the given type and leaves the others for later calls. As the frame
  // is removed, a second wait for `battle_invite` cannot be answered by the first invite.
  std::optional<json> bob_got(const std::string& type) {
    std::optional<json> found;
    (void)pump_until([&] {
      for (auto it = bob_frames.begin(); it != bob_frames.end(); ++it) {
        if (it->value("type", "") != type) continue;
        // The frame is copied before the erase, which invalidates the iterator; the return right
        // after it keeps the loop from going on with it.
        found = *it;
        bob_frames.erase(it);
        return true;
      }
      return false;
    });
    return found;
  }
  // Runs no frames of its own, so the caller waits for the outcome, for example with `toasted`.
  void add_code(const std::string& code) {
    named<eng::LineEdit>("FriendCodeInput")->set_text(code);
    tap("AddFriendBtn");
  }

  // Members are destroyed in reverse order, so Bob's socket goes before the network that made it,
  // and the server goes last.
  std::unique_ptr<vxserver::ServerTransport> server;
  std::unique_ptr<eng::Network> network;
  std::unique_ptr<eng::WebSocket> bob;
  std::vector<json> bob_frames;
};

TEST_F(FriendsOnline, a_code_becomes_a_request_on_the_server_and_refused_codes_say_why) {
  open_friends();
  struct Case {
    const char* typed;
    std::string toast;
  };
  // Typed codes are trimmed and put in upper case: " vx-bbbb " is sent as VX-BBBB, and " vx-aaaa"
  // is recognised as Ann's own code.
  const Case cases[] = {{" vx-aaaa", "CANNOT ADD YOURSELF!"},
                        {"vx-zzzz", "No player has this code"},
                        {" vx-bbbb ", "REQUEST SENT: VX-BBBB"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    add_code(c.typed);
    EXPECT_TRUE(toasted(c.toast)) << last_toast();
  }
  // The sender's id is listed once, so the two refused codes left no request behind with Bob.
  EXPECT_EQ(state().friends().requests_to(2), std::vector<std::int64_t>{1});
  // Bob accepts: the server tells Ann's socket, and her list follows without a press.
  FriendsScreen* screen = static_cast<FriendsScreen*>(game->scenes().current_scene());
  EXPECT_EQ(bob_post("/api/friends/accept", json{{"friend_id", "1"}}), 200);
  EXPECT_TRUE(shown("FriendCard_2"));
  EXPECT_EQ(button_text("FriendsTab_list"), "👥 FRIENDS (1)");
  EXPECT_EQ(screen->current_tab(), "list");
}

TEST_F(FriendsOnline, the_screen_refreshes_quietly_every_15_s_and_rebuilds_only_on_a_change) {
  state().friends().befriend(1, 2);
  FriendsScreen& screen = open_friends();
  ASSERT_TRUE(shown("FriendCard_2"));
  // Counts the requests in the server's whole log, so a test has to compare two readings rather
  // than expect a fixed number.
  const auto friends_gets = [this] {
    int n = 0;
    for (const json& e : state().log().entries_since(0))
      if (e.value("path", "") == "/api/friends" && e.value("method", "") == "GET") ++n;
    return n;
  };
  // Both baselines are taken after the friend's card is visible, so the first build of the list is
  // not counted as a rebuild.
  const int gets = friends_gets();
  const int rebuilds = screen.rebuilds();
  // Two quiet refreshes with nothing new: asked, answered, and nothing rebuilt. The signed-in socket may
  // still bring a refresh of its own in the meantime, so the count is a floor, not an exact figure.
  ASSERT_TRUE(pump_until([&] { return friends_gets() >= gets + 2 && game->online_hub().has_token(); }, 0.25));
  // A reply still on its way could cause a rebuild after the check, so all requests must be
  // finished before the counter is compared.
  EXPECT_TRUE(pump_until([this] { return network->http().in_flight() == 0; }));
  EXPECT_EQ(screen.rebuilds(), rebuilds);
  // Something new (Bob comes online): the next quiet refresh rebuilds the list.
  bob_connects();
  // At 0.25 s of game time a frame, the 15 s between refreshes take 60 frames.
  EXPECT_TRUE(pump_until([&] { return screen.rebuilds() > rebuilds; }, 0.25));
  EXPECT_TRUE(game->online_hub().get_friends_list()[0].value("online", false));
}

TEST_F(FriendsOnline, a_request_from_a_friend_is_accepted_from_the_requests_tab) {
  open_friends();
  // The server also accepts the code in lower case.
  EXPECT_EQ(bob_post("/api/friends/add", json{{"friend_code", "vx-aaaa"}}), 200);
  // Ann presses nothing here; the count on the tab has to change by itself.
  EXPECT_TRUE(pump_until([this] { return button_text("FriendsTab_requests") == "📩 REQUESTS (1)"; }));
  tap("FriendsTab_requests");
  ASSERT_TRUE(shown("RequestCard_2"));
  tap_in("RequestCard_2", "AcceptRequestBtn");
  // The server's friendship is checked first and the screen's counts after it, since the screen
  // catches up only once the news has travelled back.
  EXPECT_TRUE(pump_until([this] { return state().friends().are_friends(1, 2); }));
  EXPECT_TRUE(pump_until([this] { return button_text("FriendsTab_list") == "👥 FRIENDS (1)"; }));
  EXPECT_EQ(button_text("FriendsTab_requests"), "📩 REQUESTS (0)");
}

TEST_F(FriendsOnline, a_duel_invite_from_the_friends_screen_is_declined_then_accepted_into_a_duel) {
  state().friends().befriend(1, 2);
  // Bob must have a signed-in socket before he is invited, because the test reads the invite from
  // it.
  bob_connects();
  open_friends();
  ASSERT_TRUE(shown("FriendCard_2"));
  tap_in("FriendCard_2", "InviteBattleBtn");
  std::optional<json> invite = bob_got("battle_invite");
  ASSERT_TRUE(invite.has_value());
  EXPECT_EQ((*invite)["from_name"], "Ann");
  // The server picks the room code, so the expected toast is built from the invite Bob received.
  EXPECT_TRUE(toasted(format_text("DUEL INVITE SENT (ROOM %s)!", {(*invite)["room_code"].get<std::string>()})))
      << last_toast();
  bob_send(json{{"type", "decline_invite"}, {"room_code", (*invite)["room_code"]}});
  EXPECT_TRUE(pump_until([this] { return popup_text("InviteToastLabel") == "😔 Bob declined the battle"; }));

  tap_in("FriendCard_2", "InviteBattleBtn");
  invite = bob_got("battle_invite");
  ASSERT_TRUE(invite.has_value());
  bob_send(json{{"type", "join_room"}, {"room_code", (*invite)["room_code"]}, {"hero_id", "ray"}, {"trophies", 310}});
  ASSERT_TRUE(bob_got("match_found").has_value());
  // This wait runs game time at 1/60 s a frame so that the change of scene can play out; `is_busy`
  // keeps the test from going on in the middle of it.
  EXPECT_TRUE(pump_until([this] { return game->scenes().current_scene_key() == "battle" && !game->scenes().is_busy(); },
                         1.0 / 60.0));
  EXPECT_EQ(game->progress().battle_mode(), GameManager::MODE_ONLINE_PVP);
}

TEST_F(FriendsOnline, an_invite_from_a_friend_pops_up_its_decline_reaches_him_and_an_accept_starts_the_duel) {
  state().friends().befriend(1, 2);
  bob_connects();
  open_friends();
  bob_send(json{{"type", "invite_friend"}, {"friend_id", "1"}, {"hero_id", "ray"}, {"trophies", 310}});
  ASSERT_TRUE(pump_until([this] { return popup("InviteCard") != nullptr; }));
  EXPECT_EQ(popup_text("InviteText"), "Bob\nchallenges you to a battle!");
  EXPECT_EQ(popup_text("InviteTrophies"), "🏆 310 trophies");
  // Game time has stood still since the invite came, so the full 30 s are shown however long the
  // network took.
  EXPECT_EQ(popup_text("InviteTimer"), "Answer within 30 s");
  EXPECT_TRUE(pump_until([this] { return button_text("FriendsTab_invites") == "⚔ INVITES (1)"; }));
  tap(popup("InviteDeclineBtn")->get_global_rect().center());
  const std::optional<json> declined = bob_got("invite_declined");
  ASSERT_TRUE(declined.has_value());
  EXPECT_EQ((*declined)["by_name"], "Ann");
  // The decline has to reach Bob and also take the invite off Ann's own list.
  EXPECT_TRUE(pump_until([this] { return button_text("FriendsTab_invites") == "⚔ INVITES (0)"; }));

  // Hero and trophies are left out this time, and the invite must still arrive and be playable.
  bob_send(json{{"type", "invite_friend"}, {"friend_id", "1"}});
  ASSERT_TRUE(pump_until([this] { return popup("InviteAcceptBtn") != nullptr; }));
  tap(popup("InviteAcceptBtn")->get_global_rect().center());
  ASSERT_TRUE(bob_got("match_found").has_value());
  EXPECT_TRUE(pump_until([this] { return game->scenes().current_scene_key() == "battle" && !game->scenes().is_busy(); },
                         1.0 / 60.0));
  EXPECT_EQ(game->progress().battle_mode(), GameManager::MODE_ONLINE_PVP);
}

TEST_F(FriendsOnline, the_weekly_board_lists_friends_by_wins_and_the_prize_is_claimed_once) {
  state().friends().befriend(1, 2);
  state().friends().add_wins(2, 3);
  // The prize is set independently of the current wins; its place and chest type are what the
  // claim button shows below.
  state().friends().set_prize(1, vxserver::WeeklyPrize{"epic", 2, true});
  open_friends();
  tap("WeeklyTopBtn");
  ASSERT_TRUE(shown("WeeklyRow_2"));
  // Rows are numbered by place and not by user id, so row 1 is Bob, user 2, with 3 wins against
  // Ann's none. He has no socket in this test and so no green dot, while Ann's row has one.
  EXPECT_EQ(static_cast<eng::Label*>(named("WeeklyRow_1")->find_node("WeeklyRowName"))->get_text(), "🥇  Bob");
  EXPECT_EQ(static_cast<eng::Label*>(named("WeeklyRow_2")->find_node("WeeklyRowName"))->get_text(), "•  🟢 Ann (you)");
  EXPECT_EQ(static_cast<eng::Label*>(named("WeeklyRow_1")->find_node("WeeklyRowWins"))->get_text(), "⚔ 3");
  EXPECT_EQ(named("WeeklyEmpty"), nullptr);
  // `rfind` from position 0 tests for a prefix; the rest of the text is the time left, which
  // changes from run to run.
  EXPECT_EQ(static_cast<eng::Label*>(named("WeeklyInfo"))->get_text().rfind("Week ends in: ", 0), 0u);
  ASSERT_TRUE(shown("WeeklyClaimBtn"));
  EXPECT_EQ(button_text("WeeklyClaimBtn"), "🎁 Claim: place 2, EPIC CHEST");
  const std::size_t chests = game->progress().chests().size();
  tap("WeeklyClaimBtn");
  EXPECT_TRUE(toasted("Received: EPIC CHEST"));
  EXPECT_TRUE(named<eng::Button>("WeeklyClaimBtn")->is_disabled());
  // The claim adds exactly one chest, and the disabled button blocks a second claim while the
  // board stays open.
  ASSERT_EQ(game->progress().chests().size(), chests + 1);
  EXPECT_EQ(game->progress().chests().back().type, "epic");
  // Reopened, the server says the prize is gone.
  tap("WeeklyCloseBtn");
  frames(0.1);
  tap("WeeklyTopBtn");
  ASSERT_TRUE(shown("WeeklyRow_2"));
  frames(0.1);
  // After reopening, the button is hidden altogether and not just disabled as it was right after
  // the claim.
  EXPECT_FALSE(named("WeeklyClaimBtn")->is_visible());
  EXPECT_EQ(game->progress().chests().size(), chests + 1);
}

TEST_F(FriendsOnline, a_prize_chest_the_game_does_not_know_is_never_granted) {
  // The type is unknown to the game and ends in a control character, which must not reach the
  // button text or the toast.
  state().friends().set_prize(1, vxserver::WeeklyPrize{"mythic\x07", 1, true});
  open_friends();
  tap("WeeklyTopBtn");
  ASSERT_TRUE(shown("WeeklyClaimBtn"));
  EXPECT_EQ(button_text("WeeklyClaimBtn"), "🎁 Claim: place 1, mythic");
  const std::size_t chests = game->progress().chests().size();
  tap("WeeklyClaimBtn");
  EXPECT_TRUE(toasted("Received: mythic"));
  // The claim is still answered with a toast, but the unknown type adds no chest to the save.
  EXPECT_EQ(game->progress().chests().size(), chests);
}

}  // namespace
}  // namespace vx
