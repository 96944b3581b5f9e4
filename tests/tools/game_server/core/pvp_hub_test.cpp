/*
 * Plays duels through the hub by feeding it frames and reading what it sent to each recorded
 * socket. A player signs in, meets an opponent through the queue, a room code or an invite, and
 * then the hub passes frames across until an end frame, a forfeit, an expired absence or a test
 * control decides the match. The fixture owns the clock: time moves when a test changes it, and
 * deadlines are looked at when the hub is ticked. Reading a socket's frames also clears them, so
 * each check sees what arrived since the one before.
 */
#include "tools/game_server/core/pvp_hub.h"

#include "tests/tools/game_server/core/hub_fixture.h"

namespace vxserver::test {
namespace {

using PvpHubTest = HubFixture;

// Two players matched by the queue, with what each was sent cleared.
struct Pair {
  ConnectionId a = 0;
  ConnectionId b = 0;
  // Stays null when no match was found.
  Json found_a;
  Json found_b;
};

// Signs two users in and queues them one after the other, so the match forms on the second search.
// Emptying both sockets at the end lets a test treat whatever it reads next as the result of its
// own steps.
Pair match_two(HubFixture& f, const std::string& token_a, const std::string& token_b) {
  Pair p;
  p.a = f.connect(token_a, "ray");
  p.b = f.connect(token_b, "luna");
  f.send(p.a, Json{{"type", "find_match"}, {"trophies", 120}, {"hero_id", "ray"}, {"hero_level", 3}});
  // The trophies and the hero level differ from what the sign-in sent, which shows later which of
  // the two the opponent is told.
  f.send(p.b, Json{{"type", "find_match"}, {"trophies", 80}, {"hero_id", "luna"}, {"hero_level", 2}});
  const auto fa = HubFixture::of_type(f.take(p.a), "match_found");
  const auto fb = HubFixture::of_type(f.take(p.b), "match_found");
  // Expectations that do not stop the test are needed here, since the ASSERT macros work just in
  // functions returning void. Hence the checks for empty lists before the first element is taken.
  EXPECT_EQ(fa.size(), 1u);
  EXPECT_EQ(fb.size(), 1u);
  if (!fa.empty()) p.found_a = fa[0];
  if (!fb.empty()) p.found_b = fb[0];
  return p;
}

TEST_F(PvpHubTest, signs_a_socket_in_by_its_token_and_refuses_an_unknown_one) {
  const std::string token = user(7, "Вера");
  const ConnectionId known = connect(token);
  const auto ok = of_type(take(known), "auth_ok");
  ASSERT_EQ(ok.size(), 1u);
  EXPECT_EQ(ok[0]["profile"]["id"], 7);
  EXPECT_EQ(ok[0]["profile"]["display_name"], "Вера");

  const ConnectionId stranger = connect("not-a-token");
  const auto frames = take(stranger);
  // Exactly one frame: the error comes alone, with no auth_ok before or after it.
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0]["type"], "error");
  EXPECT_EQ(frames[0]["code"], "invalid_token");
  // Still not signed in: a search is refused.
  send(stranger, Json{{"type", "find_match"}});
  const auto refused = take(stranger);
  ASSERT_EQ(refused.size(), 1u);
  // A refused sign-in leaves the socket open, so it can still send, but it is answered with an
  // error and not queued.
  EXPECT_EQ(refused[0]["code"], "not_authenticated");

  const ConnectionId guest = connect("");
  const auto guest_ok = of_type(take(guest), "auth_ok");
  ASSERT_EQ(guest_ok.size(), 1u);
  // An empty token makes a guest, not an error. Guests have negative ids, which keeps them apart
  // from the positive ids given to accounts here.
  EXPECT_LT(guest_ok[0]["profile"]["id"].get<std::int64_t>(), 0);
}

TEST_F(PvpHubTest, an_old_build_gets_the_minimum_version_after_auth_ok) {
  // The fixture signs in as version 37 on channel "site", one below this minimum, so both the
  // number and the channel matter.
  state.set_config(Json{{"min_app_version_code", 38}, {"update_url", "https://example.test/get"}}, "site");
  const ConnectionId c = connect(user(1, "A"));
  const auto frames = take(c);
  // The old build is signed in first and then told to update; it is not turned away.
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0]["type"], "auth_ok");
  EXPECT_EQ(frames[1]["type"], "min_version");
  EXPECT_EQ(frames[1]["min_app_version_code"], 38);
  EXPECT_EQ(frames[1]["update_url"], "https://example.test/get");
}

TEST_F(PvpHubTest, the_queue_pairs_two_players_on_one_seed_and_one_first_mover) {
  const Pair p = match_two(*this, user(1, "Аня"), user(2, "Boris"));
  EXPECT_EQ(p.found_a["board_seed"], p.found_b["board_seed"]);
  EXPECT_GT(p.found_a["board_seed"].get<std::int64_t>(), 0);
  // Each side is told its own view, so exactly one of them must be the first to move, whichever it
  // is.
  EXPECT_NE(p.found_a["your_turn_first"].get<bool>(), p.found_b["your_turn_first"].get<bool>());
  EXPECT_EQ(p.found_a["match_id"], p.found_b["match_id"]);
  EXPECT_EQ(p.found_a["opponent"]["uid"], 2);
  EXPECT_EQ(p.found_a["opponent"]["hero_id"], "luna");
  // Level 2 comes from the search frame; the sign-in said 3, so the later value replaces the
  // earlier one.
  EXPECT_EQ(p.found_a["opponent"]["hero_level"], 2);
  EXPECT_EQ(p.found_b["opponent"]["uid"], 1);
  EXPECT_EQ(p.found_b["opponent"]["name"], "Аня");
  EXPECT_EQ(p.found_b["opponent"]["trophies"], 120);
}

TEST_F(PvpHubTest, queue_joined_answers_every_search_and_cancel_leaves_the_queue) {
  const ConnectionId a = connect(user(1, "A"));
  const ConnectionId b = connect(user(2, "B"));
  send(a, Json{{"type", "find_match"}});
  EXPECT_EQ(of_type(take(a), "queue_joined").size(), 1u);
  send(a, Json{{"type", "cancel_match"}});
  send(b, Json{{"type", "find_match"}});
  EXPECT_TRUE(of_type(take(b), "match_found").empty());
  // A is gone from the queue, and B waits there alone.
  EXPECT_EQ(hub.snapshot()["queue"], Json::array({2}));
}

// The rule goes by account, not by socket: otherwise a player with two windows open could duel
// themselves and win at will.
TEST_F(PvpHubTest, two_sockets_of_one_account_are_never_matched_together) {
  const std::string token = user(1, "A");
  const ConnectionId first = connect(token);
  const ConnectionId second = connect(token);
  send(first, Json{{"type", "find_match"}});
  send(second, Json{{"type", "find_match"}});
  EXPECT_TRUE(of_type(take(first), "match_found").empty());
  EXPECT_TRUE(of_type(take(second), "match_found").empty());
}

TEST_F(PvpHubTest, turns_and_emotes_reach_the_opponent_as_sent_and_only_the_opponent) {
  // It is not known which side moves first, yet all five frames from one side must pass: the hub
  // relays turns without judging whose turn it is.
  const Pair p = match_two(*this, user(1, "A"), user(2, "B"));
  const Json frames[] = {
      Json{{"type", "turn_swap"}, {"x", 3}, {"y", 4}, {"dx", 1}, {"dy", 0}},
      Json{{"type", "turn_ability"}, {"ability_id", "ray_beam"}},
      Json{{"type", "turn_booster"}, {"kind", "hammer"}, {"x", 0}, {"y", 7}},
      Json{{"type", "turn_pass"}},
      Json{{"type", "emote"}, {"emote_id", "Привет 👋"}},
  };
  for (const Json& f : frames) send(p.a, f);
  const auto got = take(p.b);
  // Stops here if the count is off, because the loop below indexes both lists together.
  ASSERT_EQ(got.size(), std::size(frames));
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(frames[i].dump());
    EXPECT_EQ(got[i], frames[i]);
  }
  // The sender gets no echo of its own frames.
  EXPECT_TRUE(take(p.a).empty());
}

TEST_F(PvpHubTest, the_first_end_frame_decides_the_match) {
  struct Case {
    const char* name;
    bool a_says_won;
    bool a_wins;
  };
  // In the first case both sides claim the win, and the earlier frame gives it to A. In the second
  // both admit the loss, and A's earlier frame gives the win to B.
  const Case cases[] = {{"the sender claims the win", true, true}, {"the sender admits the loss", false, false}};
  std::int64_t id = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Pair p = match_two(*this, user(id, "A"), user(id + 1, "B"));
    // Ids already in the state are refused, so the rounds use users 1 and 2, then 3 and 4.
    id += 2;
    send(p.a, Json{{"type", "match_over"}, {"won", c.a_says_won}});
    // The other side's own end frame comes later and changes nothing.
    send(p.b, Json{{"type", "match_over"}, {"won", c.a_says_won}});
    const auto ra = of_type(take(p.a), "match_result");
    const auto rb = of_type(take(p.b), "match_result");
    // One result for each side shows that the second end frame did not produce another.
    ASSERT_EQ(ra.size(), 1u);
    ASSERT_EQ(rb.size(), 1u);
    EXPECT_EQ(ra[0]["won"], c.a_wins);
    EXPECT_EQ(rb[0]["won"], !c.a_wins);
  }
  EXPECT_TRUE(hub.snapshot()["matches"].empty());
}

TEST_F(PvpHubTest, a_forfeit_loses_and_a_relay_after_the_end_goes_nowhere) {
  const Pair p = match_two(*this, user(1, "A"), user(2, "B"));
  send(p.b, Json{{"type", "forfeit"}});
  EXPECT_EQ(of_type(take(p.a), "match_result")[0]["won"], true);
  EXPECT_EQ(of_type(take(p.b), "match_result")[0]["won"], false);
  send(p.b, Json{{"type", "turn_pass"}});
  // The result was already taken above, so a frame here could only be the late turn.
  EXPECT_TRUE(take(p.a).empty());
}

TEST_F(PvpHubTest, a_player_back_within_the_grace_takes_the_seat_and_the_frames_of_the_meantime) {
  const std::string token_a = user(1, "A");
  const Pair p = match_two(*this, token_a, user(2, "B"));
  // The absence starts at 100 on the fixture's clock, with a grace of 30 seconds.
  hub.closed(p.a, now);
  now += 10.0;
  send(p.b, Json{{"type", "turn_swap"}, {"x", 1}, {"y", 1}, {"dx", 0}, {"dy", 1}});
  send(p.b, Json{{"type", "emote"}, {"emote_id", "gg"}});
  // At 110 the grace still runs, so this tick must not end the match.
  hub.tick(now);
  // The return is a new socket with the same token; it is the account that leads back to the seat.
  const ConnectionId back = connect(token_a);
  const auto frames = take(back);
  // The sign-in reply comes first and then the missed frames in the order they were sent, so the
  // client can replay them from where it stopped.
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[0]["type"], "auth_ok");
  EXPECT_EQ(frames[1]["type"], "turn_swap");
  EXPECT_EQ(frames[2]["type"], "emote");
  // The match goes on over the new socket.
  send(back, Json{{"type", "turn_pass"}});
  EXPECT_EQ(of_type(take(p.b), "turn_pass").size(), 1u);
  now += 60.0;
  hub.tick(now);
  // The clock is now at 170, well past the old deadline of 130. The match is still there because
  // coming back cancelled the countdown.
  EXPECT_EQ(hub.snapshot()["matches"].size(), 1u);
}

TEST_F(PvpHubTest, when_the_grace_runs_out_the_player_who_stayed_wins) {
  const Pair p = match_two(*this, user(1, "A"), user(2, "B"));
  hub.closed(p.a, now);
  // The deadline is 100 + 30 = 130: at 129.9 nothing happens, and at 130.1 the match is decided.
  now += 29.9;
  hub.tick(now);
  EXPECT_TRUE(of_type(take(p.b), "match_result").empty());
  now += 0.2;
  hub.tick(now);
  const auto result = of_type(take(p.b), "match_result");
  ASSERT_EQ(result.size(), 1u);
  EXPECT_EQ(result[0]["won"], true);
  EXPECT_EQ(hub.snapshot()["results"][0]["winner"], 2);
  EXPECT_EQ(hub.snapshot()["results"][0]["reason"], "grace_expired");
}

TEST_F(PvpHubTest, frames_held_for_an_absent_player_are_capped_oldest_first) {
  const std::string token_a = user(1, "A");
  const Pair p = match_two(*this, token_a, user(2, "B"));
  hub.closed(p.a, now);
  // Six frames meet a cap of four, so x = 0 and 1 are dropped and 2 to 5 are kept. The newest
  // survive, behind the sign-in reply at index 0.
  for (int i = 0; i < 6; ++i) send(p.b, Json{{"type", "turn_swap"}, {"x", i}});
  const auto frames = take(connect(token_a));
  ASSERT_EQ(frames.size(), 5u);  // auth_ok and the last four
  EXPECT_EQ(frames[1]["x"], 2);
  EXPECT_EQ(frames[4]["x"], 5);
}

TEST_F(PvpHubTest, a_friend_room_starts_a_match_for_its_guest_and_then_closes) {
  const ConnectionId host = connect(user(1, "Host"));
  const ConnectionId guest = connect(user(2, "Guest"));
  const ConnectionId late = connect(user(3, "Late"));
  take(host);
  send(host, Json{{"type", "create_room"}});
  const auto created = of_type(take(host), "room_created");
  ASSERT_EQ(created.size(), 1u);
  std::string code = created[0]["room_code"];
  EXPECT_EQ(code.size(), 6u);
  std::string lower = code;
  // The cast to unsigned char is required: tolower is undefined for negative values other than
  // EOF, which a plain char may hold.
  for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // A code typed by hand is accepted in lower case and with spaces around it.
  send(guest, Json{{"type", "join_room"}, {"room_code", "  " + lower + " "}});
  EXPECT_EQ(of_type(take(host), "match_found").size(), 1u);
  EXPECT_EQ(of_type(take(guest), "match_found").size(), 1u);

  send(late, Json{{"type", "join_room"}, {"room_code", code}});
  const auto refused = of_type(take(late), "error");
  ASSERT_EQ(refused.size(), 1u);
  // The room served its one guest, so the same code now leads nowhere. The reply repeats the code
  // to show which attempt failed.
  EXPECT_EQ(refused[0]["code"], "room_unavailable");
  EXPECT_EQ(refused[0]["room_code"], code);
}

TEST_F(PvpHubTest, an_invite_opens_a_room_reaches_the_friend_and_a_decline_reaches_the_inviter) {
  const ConnectionId inviter = connect(user(1, "Маша"), "luna");
  const ConnectionId buddy = connect(user(2, "Petya"));
  take(inviter);
  take(buddy);
  // These trophies differ from the 120 sent at sign-in, so the 55 in the invite must come from
  // this frame, while the name is the account's.
  send(inviter, Json{{"type", "invite_friend"}, {"friend_id", "2"}, {"hero_id", "luna"}, {"trophies", 55}});
  const auto created = of_type(take(inviter), "room_created");
  ASSERT_EQ(created.size(), 1u);
  const auto invites = of_type(take(buddy), "battle_invite");
  ASSERT_EQ(invites.size(), 1u);
  // Inviter and friend must hold the same code, or accepting would lead to another room.
  EXPECT_EQ(invites[0]["room_code"], created[0]["room_code"]);
  EXPECT_EQ(invites[0]["from_id"], "1");
  EXPECT_EQ(invites[0]["from_name"], "Маша");
  EXPECT_EQ(invites[0]["from_hero"], "luna");
  EXPECT_EQ(invites[0]["from_trophies"], 55);
  EXPECT_EQ(hub.invites_for(2).size(), 1u);

  send(buddy, Json{{"type", "decline_invite"}, {"room_code", created[0]["room_code"]}});
  const auto declined = of_type(take(inviter), "invite_declined");
  ASSERT_EQ(declined.size(), 1u);
  EXPECT_EQ(declined[0]["by_name"], "Petya");
  // The decline also removes the invite from the hub's list, besides telling the inviter.
  EXPECT_TRUE(hub.invites_for(2).empty());
}

TEST_F(PvpHubTest, inviting_nobody_or_oneself_is_refused) {
  const ConnectionId c = connect(user(1, "A"));
  take(c);
  // In turn: the inviter's own id, an id nobody has, no id, and text that merely begins with the
  // number of a user.
  for (const char* friend_id : {"1", "99", "", "2x"}) {
    SCOPED_TRACE(friend_id);
    send(c, Json{{"type", "invite_friend"}, {"friend_id", friend_id}});
    const auto frames = take(c);
    // A single frame also means that no room was opened for the failed invite.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]["code"], "friend_unavailable");
  }
}

TEST_F(PvpHubTest, frames_that_are_not_objects_or_of_unknown_type_change_nothing) {
  const ConnectionId c = connect(user(1, "A"));
  take(c);
  // The texts go to the hub directly, because the fixture's own send can produce valid JSON alone.
  // One is not JSON, two are not objects, one lacks a type and one has an unknown type; none gets
  // even an error back.
  for (const char* text : {"[1,2]", "nonsense", "{\"type\":\"dance\"}", "{}", "\"auth\""}) hub.message(c, text, now);
  EXPECT_TRUE(take(c).empty());
  EXPECT_TRUE(hub.snapshot()["queue"].empty());
}

TEST_F(PvpHubTest, test_controls_push_close_and_end_a_match) {
  const Pair p = match_two(*this, user(1, "A"), user(2, "B"));
  // The result counts the sockets reached, one for this user.
  EXPECT_EQ(hub.push_to_user(1, "{\"type\":\"friends_changed\"}"), 1);
  EXPECT_EQ(take(p.a)[0]["type"], "friends_changed");
  EXPECT_FALSE(hub.end_match_of(1, 3));  // the winner must play in it
  // The refused call above left the match running, so this one can still end it, for the player
  // named first with the second as the winner.
  EXPECT_TRUE(hub.end_match_of(1, 2));
  EXPECT_EQ(of_type(take(p.a), "match_result")[0]["won"], false);
  EXPECT_EQ(of_type(take(p.b), "match_result")[0]["won"], true);
  EXPECT_EQ(hub.close_user(2), 1);
  // The hub closes a socket by asking the outbox to, which is where the test sees it.
  EXPECT_TRUE(outbox.closed.count(p.b));
}

}  // namespace
}  // namespace vxserver::test
