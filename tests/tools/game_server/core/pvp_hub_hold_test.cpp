// The duel hub's held frames (the test API's hold and release) and crossed invites: two players who
// invite each other at once, one of them joining the other's room.
#include "tests/tools/game_server/core/hub_fixture.h"

namespace vxserver::test {
namespace {

using PvpHubHold = HubFixture;

TEST_F(PvpHubHold, held_frames_of_one_type_wait_for_the_release_and_go_out_in_order) {
  const ConnectionId a = connect(user(1, "Anna"));
  const ConnectionId b = connect(user(2, "Boris"));
  take(a);
  take(b);
  hub.hold_frames("battle_invite", 2);
  send(a, Json{{"type", "invite_friend"}, {"friend_id", "2"}});
  send(b, Json{{"type", "invite_friend"}, {"friend_id", "1"}});
  // Only the invites wait: each inviter has its room at once.
  EXPECT_EQ(of_type(take(a), "room_created").size(), 1u);
  EXPECT_EQ(of_type(take(b), "room_created").size(), 1u);
  EXPECT_TRUE(outbox.sent[a].empty());
  EXPECT_TRUE(outbox.sent[b].empty());
  // A third one of that type is beyond the count and goes out at once.
  send(a, Json{{"type", "invite_friend"}, {"friend_id", "2"}});
  EXPECT_EQ(of_type(take(b), "battle_invite").size(), 1u);
  take(a);

  EXPECT_EQ(hub.release_held(), 2);
  const auto to_b = of_type(take(b), "battle_invite");
  const auto to_a = of_type(take(a), "battle_invite");
  ASSERT_EQ(to_b.size(), 1u);
  ASSERT_EQ(to_a.size(), 1u);
  EXPECT_EQ(to_b[0]["from_id"], "1");
  EXPECT_EQ(to_a[0]["from_id"], "2");
  EXPECT_EQ(hub.release_held(), 0);
}

TEST_F(PvpHubHold, crossed_invites_end_in_one_match_and_close_both_rooms) {
  const ConnectionId a = connect(user(1, "Anna"));
  const ConnectionId b = connect(user(2, "Boris"));
  send(a, Json{{"type", "invite_friend"}, {"friend_id", "2"}});
  send(b, Json{{"type", "invite_friend"}, {"friend_id", "1"}});
  const auto from_b = of_type(take(a), "battle_invite");
  ASSERT_EQ(from_b.size(), 1u);
  take(b);
  // The smaller id joins the other's room.
  send(a, Json{{"type", "join_room"}, {"room_code", from_b[0]["room_code"]}});
  EXPECT_EQ(of_type(take(a), "match_found").size(), 1u);
  EXPECT_EQ(of_type(take(b), "match_found").size(), 1u);
  EXPECT_TRUE(hub.snapshot()["rooms"].empty());
  EXPECT_TRUE(hub.invites_for(1).empty());
  EXPECT_TRUE(hub.invites_for(2).empty());
}

}  // namespace
}  // namespace vxserver::test
