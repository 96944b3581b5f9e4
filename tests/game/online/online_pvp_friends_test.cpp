// The hub's friends side on fakes: codes and refusals, the server's lists and the local ones, quiet
// refreshes, invites kept one per sender, and the weekly prize's checks.
#include "game/online/friends_records.h"
#include "game/online/online_pvp.h"

#include "tests/game/online/online_fakes.h"

#include <gtest/gtest.h>

namespace vx {
namespace {

using json = nlohmann::json;

// Each test drives a real OnlinePvP through a fake host, HTTP client and socket, and no reply
// exists until the test supplies it. The hub is declared after the config, host, http and socket
// members, so it is destroyed before the objects it was given.
class HubFriends : public ::testing::Test {
 protected:
  // The members tags and page are declared ahead of config, so both are built by the time config
  // is made from them. The base set here is the prefix that the URL checks expect.
  HubFriends() : config(tags, page) { (void)config.use_desktop_test_base("http://127.0.0.1:8080", ""); }

  // token "" keeps the lists on the device.
  OnlinePvP& start(const std::string& token) {
    // This is the player's own code, the one that the self-code refusals compare a typed code
    // with.
    host.save["friend_code"] = "VX-AB12";
    hub = std::make_unique<OnlinePvP>(
        config, host,
        [this] {
          // Every connection gets a fresh state, so socket points at the newest one and stays null
          // until the hub first connects. The fake shares the state, which lets a test open it,
          // feed it and read what was sent.
          socket = std::make_shared<vxtest::FakeSocketState>();
          return std::make_unique<vxtest::FakeSocket>(socket);
        },
        &http);
    // The signals are connected before start, so a stray update or result emitted during start
    // would be counted too and break the exact totals.
    hub->friends_updated.connect([this] { ++updates; });
    hub->friend_action_result.connect([this](bool ok, const std::string& m) { results.emplace_back(ok, m); });
    hub->start(token, json::object());
    return *hub;
  }
  void open_socket() {
    // The order matters: the first update makes a hub with a token create the socket, which is
    // null before that; the second sees it open and sends auth; the third reads auth_ok. A
    // signed-out hub does not connect by itself, so such a test must call connect_to_server first.
    hub->update(0.016);
    socket->open();
    hub->update(0.016);
    socket->deliver(json{{"type", "auth_ok"}}.dump());
    hub->update(0.016);
  }
  // This and the two helpers below need at least one recorded request. They look at the newest
  // one, which changes as soon as the hub sends a follow-up.
  json last_body() const { return json::parse(http.requests.back().request.body); }
  std::string last_url() const { return http.requests.back().request.url; }
  void answer_last(int status, const json& body) { http.answer(http.requests.size() - 1, status, body.dump()); }

  eng::FeatureTags tags;
  NoPageGlobals page;
  ServerConfig config;
  vxtest::FakeHost host;
  vxtest::FakeHttp http;
  std::shared_ptr<vxtest::FakeSocketState> socket;
  std::unique_ptr<OnlinePvP> hub;
  int updates = 0;
  std::vector<std::pair<bool, std::string>> results;
};

// The listed friends include a bare string, which refusal_of has to skip rather than read as a
// record.
TEST(FriendRecords, codes_are_trimmed_in_capitals_and_refused_when_short_own_or_listed) {
  const json friends = json::array({json{{"id", "425"}, {"friend_code", "vx-zz99"}}, "not a record"});
  struct Case {
    const char* typed;
    std::string code;
    // An empty refusal means that the code may be added.
    std::optional<std::string> refusal;
  };
  // The shortest accepted code has three characters after trimming: "  ab " becomes "AB" and is
  // refused, while "abc" becomes "ABC" and passes. " 425" is refused because it equals a friend's
  // id, not the friend_code, so both fields are compared.
  const Case cases[] = {
      {"  ab ", "AB", "friends_invalid_code"},
      {"\tvx-ab12  ", "VX-AB12", "friends_self_code"},
      {"Vx-Zz99", "VX-ZZ99", "friends_already_added"},
      {" 425", "425", "friends_already_added"},
      {" vx-new1 ", "VX-NEW1", std::nullopt},
      {"abc", "ABC", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::string code = friends::normalized_code(c.typed);
    EXPECT_EQ(code, c.code);
    // The own code is passed with a leading blank and in lower case, and the listed one is
    // "vx-zz99", so refusal_of must bring both to the normal form before it compares.
    EXPECT_EQ(friends::refusal_of(code, " vx-ab12", friends), c.refusal);
  }
}

TEST(FriendRecords, the_server_invite_list_keeps_the_last_invite_of_each_sender_and_plain_names) {
  // Sender 5 appears once as a number and once as the text "5", and both count as the same sender.
  // R3 therefore replaces R1, "junk" is skipped, and two of the four entries remain.
  const json server = json::array({json{{"room_code", "R1"}, {"from_id", 5}, {"from_name", "Ann"}},
                                   json{{"room_code", "R2"}, {"from_id", "6"}, {"from_name", "Bo\x1b[31mb\n"}},
                                   "junk",
                                   json{{"room_code", "R3"}, {"from_id", "5"}, {"extra", true}}});
  const json kept = friends::latest_invite_per_sender(server);
  ASSERT_EQ(kept.size(), 2u);
  // The kept record passes through whole, with its unknown key and without a from_name being
  // filled in.
  EXPECT_EQ(kept[0], (json{{"room_code", "R3"}, {"from_id", "5"}, {"extra", true}}));
  EXPECT_EQ(kept[1]["room_code"], "R2");
  // Only the control characters go: the escape byte and the newline are removed, while the
  // printable "[31m" after the escape stays in the name.
  EXPECT_EQ(kept[1]["from_name"], "Bo[31mb");
  EXPECT_EQ(friends::latest_invite_per_sender(json("no list")), json::array());
}

TEST_F(HubFriends, signed_out_a_code_is_refused_or_put_on_top_of_the_local_list) {
  OnlinePvP& h = start("");
  // The list is saved after start, yet the next calls see it, so the hub reads the save when asked
  // and not just once at the beginning.
  host.save["local_friends"] = json::array({json{{"id", "VX-OLD1"}, {"friend_code", "VX-OLD1"}}});
  EXPECT_EQ(h.add_friend_by_code("x1"), (json{{"ok", false}, {"reason", "friends_invalid_code"}}));
  EXPECT_EQ(h.add_friend_by_code("vx-ab12")["reason"], "friends_self_code");
  EXPECT_EQ(h.add_friend_by_code(" vx-old1")["reason"], "friends_already_added");
  // Refusals emit an action result but no friends_updated, since the list is unchanged.
  EXPECT_EQ(updates, 0);
  const json added = h.add_friend_by_code("  vx-q7k2 ");
  EXPECT_EQ(added["mode"], "local");
  const json list = h.get_friends_list();
  ASSERT_EQ(list.size(), 2u);
  // Without a server there is no other id, so the normalized code serves as id, code and display
  // name alike. The new friend stands ahead of the older one.
  EXPECT_EQ(list[0], (json{{"id", "VX-Q7K2"}, {"friend_code", "VX-Q7K2"}, {"display_name", "VX-Q7K2"},
                           {"trophies", 0}, {"online", false}, {"status", "accepted"}}));
  EXPECT_EQ(host.save["local_friends"], list);
  // Each call reports exactly once through the signal, refusals as well as the success, in
  // addition to its return value.
  EXPECT_EQ(results, (std::vector<std::pair<bool, std::string>>{{false, "friends_invalid_code"},
                                                                 {false, "friends_self_code"},
                                                                 {false, "friends_already_added"},
                                                                 {true, "friends_added_toast"}}));
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(http.requests.empty());
}

TEST_F(HubFriends, signed_out_accepting_moves_the_request_and_an_unknown_id_saves_nothing) {
  OnlinePvP& h = start("");
  // The bare 3 is a stray entry that the handling of requests must get past without failing.
  host.save["friend_requests"] = json::array({json{{"id", "7"}, {"display_name", "Kim"}}, 3,
                                              json{{"id", "8"}, {"display_name", "Lee"}}});
  // The whole save is copied, so a write to any key by the two refused calls would show up in the
  // comparison.
  const json before = host.save;
  EXPECT_FALSE(h.accept_friend_request("9"));
  EXPECT_FALSE(h.accept_friend_request("   "));
  EXPECT_EQ(host.save, before);
  EXPECT_TRUE(h.accept_friend_request(" 8 "));
  // The id " 8 " is trimmed before the search. Accepting takes out that request alone and leaves
  // the stray 3 in place.
  EXPECT_EQ(h.get_incoming_requests(), json::array({json{{"id", "7"}, {"display_name", "Kim"}}, 3}));
  // The request record itself becomes the friend, with its fields kept and the status added.
  EXPECT_EQ(h.get_friends_list()[0], (json{{"id", "8"}, {"display_name", "Lee"}, {"status", "accepted"}}));
  EXPECT_TRUE(h.remove_friend("8"));
  EXPECT_TRUE(h.decline_friend_request("7"));
  EXPECT_EQ(h.get_friends_list(), json::array());
  // Declining 7 leaves an empty list, so the stray 3 goes with it, unlike after the accept above.
  EXPECT_EQ(h.get_incoming_requests(), json::array());
  // One update for each call that succeeded: accept, remove and decline. The two refused accepts
  // add none.
  EXPECT_EQ(updates, 3);
}

TEST_F(HubFriends, signed_in_a_request_goes_to_the_server_and_its_refusal_is_plain_text) {
  OnlinePvP& h = start("tok-1");
  // Here ok means only that the request was sent. The server's verdict arrives later through
  // friend_action_result.
  EXPECT_EQ(h.add_friend_by_code(" vx-q7k2"), (json{{"ok", true}, {"mode", "server"}}));
  EXPECT_EQ(last_url(), "http://127.0.0.1:8080/api/friends/add");
  EXPECT_EQ(last_body(), (json{{"friend_code", "VX-Q7K2"}}));
  // A good answer makes the hub send another request at once, so from here on the last request is
  // the fetch of the lists and no longer the add.
  answer_last(200, json{{"ok", true}});
  EXPECT_EQ(results.back(), (std::pair<bool, std::string>{true, "friends_request_sent"}));
  EXPECT_EQ(last_url(), "http://127.0.0.1:8080/api/friends");  // the lists are fetched again
  // The friend is listed only once the server's lists say so.
  EXPECT_EQ(h.get_friends_list(), json::array());

  struct Case {
    int status;
    json body;
    std::string message;
  };
  // The server's text is shown literally, "%s" included, with the bell and the line end removed.
  // An error that is not text, such as 12, falls back to the general message key.
  const Case cases[] = {{404, json{{"error", "No player %s with\x07 this code\r\n"}}, "No player %s with this code"},
                        {409, json{{"error", 12}}, "friends_invalid_code"},
                        {0, nullptr, "friends_invalid_code"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    (void)h.add_friend_by_code("VX-ZZZZ");
    // Status 0 marks a transport failure: the request is completed with a network error and no
    // body, and must still give the player a result.
    if (c.status == 0) {
      eng::HttpResponse r;
      r.error = eng::NetError::BACKEND;
      http.requests.back().done(r);
    } else {
      answer_last(c.status, c.body);
    }
    EXPECT_EQ(results.back(), (std::pair<bool, std::string>{false, c.message}));
  }
}

TEST_F(HubFriends, a_refresh_takes_the_server_lists_and_a_quiet_one_speaks_only_of_changes) {
  OnlinePvP& h = start("tok-1");
  // The reply mixes good and bad parts. The requests field is not a list and reads as empty, the
  // name loses \x01 but keeps the zero-width space, and of two invites from sender 2 the later,
  // R2, stays.
  const json reply{{"friend_code", "VX-SRV1"},
                   {"friends", json::array({json{{"id", "2"}, {"display_name", "Ann\u200b\x01"}}})},
                   {"incoming_requests", "not a list"},
                   {"battle_invites", json::array({json{{"room_code", "R1"}, {"from_id", "2"}},
                                                   json{{"room_code", "R2"}, {"from_id", "2"}}})}};
  h.refresh_friends();
  answer_last(200, reply);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(h.get_my_friend_code(), "VX-SRV1");
  EXPECT_EQ(h.get_friends_list()[0]["display_name"], "Ann\u200b");
  EXPECT_EQ(h.get_incoming_requests(), json::array());
  ASSERT_EQ(h.get_battle_invites().size(), 1u);
  EXPECT_EQ(h.get_battle_invites()[0]["room_code"], "R2");

  // The same reply again changes nothing, so the quiet refresh stays silent and the count remains
  // 1.
  h.refresh_friends(true);
  answer_last(200, reply);
  EXPECT_EQ(updates, 1);
  // The friend code is the only difference, which shows that it counts as a change just as the
  // lists do.
  json recoded = reply;
  recoded["friend_code"] = "VX-SRV2";
  h.refresh_friends(true);
  answer_last(200, recoded);
  EXPECT_EQ(updates, 2);
  // A failure keeps the lists and is announced, quiet or not.
  h.refresh_friends(true);
  answer_last(503, json{{"error", "down"}});
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(h.get_friends_list().size(), 1u);
  // Accept and remove replies that fail change nothing and say nothing.
  EXPECT_TRUE(h.remove_friend("2"));
  answer_last(500, json::object());
  EXPECT_EQ(updates, 3);
  EXPECT_EQ(h.get_friends_list().size(), 1u);
  EXPECT_TRUE(h.accept_friend_request("3"));
  EXPECT_EQ(last_body(), (json{{"friend_id", "3"}}));
  // A good reply to an accept carries the new lists, and the hub takes them from it directly.
  answer_last(200, json{{"friends", json::array()}, {"incoming_requests", json::array({json{{"id", "4"}}})}});
  EXPECT_EQ(updates, 4);
  EXPECT_EQ(h.get_friends_list(), json::array());
  EXPECT_EQ(h.get_incoming_requests().size(), 1u);
}

TEST_F(HubFriends, accepting_an_invite_joins_its_room_in_capitals_and_drops_it_without_a_decline) {
  OnlinePvP& h = start("tok-1");
  open_socket();
  // These two invites come from the save and name no sender, while the third arrives over the
  // socket. get_battle_invites joins both sources.
  host.save["battle_invites"] = json::array({json{{"room_code", "ab3k"}}, json{{"room_code", "KEEP"}}});
  socket->deliver(json{{"type", "battle_invite"}, {"room_code", "ab3k"}, {"from_id", 5}, {"from_name", "Ann"}}.dump());
  h.update(0.016);
  // Three entries, because the saved and the received invite to ab3k are not merged even though
  // they name the same room.
  EXPECT_EQ(h.get_battle_invites().size(), 3u);
  EXPECT_TRUE(h.accept_battle_invite("  ab3k "));
  // Just auth and join_room were sent, so dropping the invite told the server nothing.
  EXPECT_EQ(socket->sent_types(), (std::vector<std::string>{"auth", "join_room"}));
  EXPECT_EQ(socket->last_sent()["room_code"], "AB3K");
  // Both ab3k entries are gone, the saved one and the received one, and the other room is
  // untouched.
  EXPECT_EQ(h.get_battle_invites(), json::array({json{{"room_code", "KEEP"}}}));
  EXPECT_EQ(h.invite_friend_to_battle(" 7 "), (json{{"ok", true}, {"mode", "ws"}}));
  EXPECT_EQ(socket->last_sent()["type"], "invite_friend");
  EXPECT_EQ(socket->last_sent()["friend_id"], "7");
}

TEST_F(HubFriends, signed_out_invites_of_the_run_are_still_listed_and_the_server_off_refuses_duels) {
  OnlinePvP& h = start("");
  ASSERT_TRUE(h.connect_to_server());  // a guest socket still receives invites
  open_socket();
  socket->deliver(json{{"type", "battle_invite"}, {"room_code", "R9"}, {"from_id", 5}}.dump());
  h.update(0.016);
  EXPECT_EQ(h.get_battle_invites().size(), 1u);

  // The games portal's build plays without the server.
  const eng::FeatureTags off_tags = eng::FeatureTags::parse("yandex_games");
  ServerConfig off(off_tags, page);
  // This hub gets an empty socket factory, since a hub with the server off has no socket to open.
  OnlinePvP offline(off, host, {}, &http);
  offline.start("", json::object());
  EXPECT_EQ(offline.invite_friend_to_battle("7"), (json{{"ok", false}, {"reason", "offline_soon"}}));
  EXPECT_FALSE(offline.accept_battle_invite("R9"));
}

TEST_F(HubFriends, the_weekly_prize_grants_only_a_known_chest_and_always_answers) {
  OnlinePvP& h = start("tok-1");
  struct Case {
    int status;
    json body;
    std::vector<std::string> granted;
  };
  // A grant needs status 200, ok true and a known chest name together. The last case has a good
  // body, so its 409 alone prevents the grant.
  const Case cases[] = {
      {200, json{{"ok", true}, {"chest", "epic"}}, {"epic"}},
      {200, json{{"ok", true}, {"chest", "mythic"}}, {}},
      {200, json{{"ok", true}, {"chest", 3}}, {}},
      {200, json{{"ok", false}, {"chest", "rare"}}, {}},
      {409, json{{"ok", true}, {"chest", "rare"}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body.dump());
    // The host is shared by the cases, so a chest granted earlier would otherwise be counted
    // again.
    host.chests.clear();
    int answered = 0;
    h.claim_weekly_reward([&](int status, const std::optional<json>& body) {
      ++answered;
      EXPECT_EQ(status, c.status);
      // A missing body compares as JSON null, so it fails the check instead of throwing.
      EXPECT_EQ(body.value_or(json()), c.body);
    });
    EXPECT_EQ(last_url(), "http://127.0.0.1:8080/api/leaderboard/claim");
    answer_last(c.status, c.body);
    EXPECT_EQ(answered, 1);
    EXPECT_EQ(host.chests, c.granted);
  }
}

TEST_F(HubFriends, signed_out_the_board_and_the_claim_answer_401_without_a_request) {
  OnlinePvP& h = start("");
  std::vector<int> statuses;
  // A body would be recorded as -1, so each 401 below proves both the status and the absence of a
  // body. The callbacks run inside the calls, as no update happens in between.
  h.fetch_weekly_leaderboard([&](int s, const std::optional<json>& b) { statuses.push_back(b ? -1 : s); });
  h.claim_weekly_reward([&](int s, const std::optional<json>& b) { statuses.push_back(b ? -1 : s); });
  EXPECT_EQ(statuses, (std::vector<int>{401, 401}));
  EXPECT_TRUE(http.requests.empty());
  // Even a quiet refresh announces itself when signed out, and it does so without a request.
  h.refresh_friends(true);
  EXPECT_EQ(updates, 1);
  EXPECT_TRUE(http.requests.empty());
}

}  // namespace
}  // namespace vx
