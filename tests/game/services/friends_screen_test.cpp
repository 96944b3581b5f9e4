// The friends screen and the invite popup on a game without a network: the hub is enabled but
// nobody is signed in, so the lists are the device's own and answers wait in the hub's send queue.
#include "engine/ui/line_edit.h"
#include "game/core/text_format.h"
#include "game/menus/friends_screen.h"
#include "tests/game/services/screen_fixture.h"

namespace vx {
namespace {

using json = nlohmann::json;

// With no connection, whatever the game wants to send stays in the hub's queue. The tests read
// that queue to see which answers would have gone out, and raise the hub's signals by hand to play
// the other side.
struct FriendsScreenTest : ScreenFixture {
  FriendsScreen& open() { return enter<FriendsScreen>("friends"); }
  void type_and_add(const std::string& code) {
    auto* input = named<eng::LineEdit>("FriendCodeInput");
    ASSERT_NE(input, nullptr);
    input->set_text(code);
    tap("AddFriendBtn");
    frames(0.05);
  }
  // Emits the signal directly, so the popup's code runs without a server. The sender's id decides
  // whether an invite replaces an earlier one, while the name is only for display.
  void invite(const std::string& room, const std::string& from, const std::string& name = "Bob") {
    game->online_hub().battle_invite_received.emit(
        json{{"room_code", room}, {"from_id", from}, {"from_name", name}, {"from_trophies", 240}, {"from_hero", "ray"}});
  }
  // Returns copies in the order they were queued, so index 0 is the oldest answer of that type.
  std::vector<json> queued_of(const std::string& type) const {
    std::vector<json> out;
    for (const json& f : game->online_hub().send_queue().frames())
      if (f.value("type", "") == type) out.push_back(f);
    return out;
  }
};

TEST_F(FriendsScreenTest, signed_out_a_typed_code_becomes_the_top_friend_and_bad_codes_are_refused) {
  FriendsScreen& screen = open();
  (void)screen;
  game->save().data["friend_code"] = "VX-ME42";
  EXPECT_EQ(button_text("FriendsTab_list"), "👥 FRIENDS (0)");
  ASSERT_NE(named("FriendsEmptyBox"), nullptr);
  struct Case {
    const char* typed;
    std::string toast;
    int friends;
  };
  // The cases build on each other, and the last number is the friend count after each. "VX-Q7K2"
  // is a duplicate only because "  vx-q7k2 " was trimmed, put in upper case and added one step
  // earlier.
  const Case cases[] = {{"q7", "ENTER A VALID ID (E.G. VX-1234)", 0},
                        {" vx-me42", "CANNOT ADD YOURSELF!", 0},
                        {"  vx-q7k2 ", "FRIEND ADDED: VX-Q7K2", 1},
                        {"VX-Q7K2", "FRIEND ALREADY ADDED", 1},
                        {"vx-b2", "FRIEND ADDED: VX-B2", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    type_and_add(c.typed);
    EXPECT_EQ(last_toast(), c.toast);
    EXPECT_EQ(button_text("FriendsTab_list"), format_text("👥 FRIENDS (%d)", {c.friends}));
  }
  // The newest friend stands on top, named by its code, offline, with 0 trophies.
  const eng::Node* cards = named("FriendsListVBox");
  // "vx-b2" was added last, so it is child 0, and VX-Q7K2 has moved down to child 1.
  ASSERT_EQ(cards->get_child_count(), 2);
  EXPECT_EQ(cards->get_child(0)->get_name(), "FriendCard_VX-B2");
  EXPECT_EQ(static_cast<eng::Label*>(cards->get_child(1)->find_node("FriendInfo"))->get_text(), "🏆 0  •  VX-Q7K2");
  EXPECT_EQ(named<eng::LineEdit>("FriendCodeInput")->get_text(), "");
  // A refused code stays in the input; nothing reached the network.
  type_and_add("ab");
  EXPECT_EQ(named<eng::LineEdit>("FriendCodeInput")->get_text(), "ab");
  EXPECT_TRUE(game->online_hub().send_queue().frames().empty());

  tap_in("FriendCard_VX-B2", "RemoveFriendBtn");
  frames(0.05);
  EXPECT_EQ(button_text("FriendsTab_list"), "👥 FRIENDS (1)");
  // The removal must reach the save too, or the friend would return when the list is next read
  // from it.
  EXPECT_EQ(game->save().data["local_friends"].size(), 1u);
}

TEST_F(FriendsScreenTest, kept_invites_are_listed_and_counted_and_their_drop_sends_nothing) {
  FriendsScreen& screen = open();
  // One entry is a proper record with a lower-case room code, the other a bare string. Both count
  // on the tab, but only the record can become a card.
  game->save().data["battle_invites"] =
      json::array({json{{"room_code", "ab3k"}, {"from_id", "7"}, {"from_name", "Bob"}, {"from_trophies", 90}},
                   "not a record"});
  // The save was changed behind the screen's back, so selecting a tab makes it take up the new
  // contents.
  screen.select_tab(FriendsScreen::TAB_REQUESTS);
  EXPECT_EQ(button_text("FriendsTab_invites"), "⚔ INVITES (2)");  // every entry counts
  EXPECT_NE(named("FriendsEmptyBox"), nullptr);
  tap("FriendsTab_invites");
  frames(0.05);
  EXPECT_EQ(screen.current_tab(), "invites");
  // The card is named by the room code in upper case, so "ab3k" becomes AB3K.
  ASSERT_NE(named("InviteCard_AB3K"), nullptr);
  EXPECT_EQ(static_cast<eng::Label*>(named("InviteCard_AB3K")->find_node("InviteFrom"))->get_text(), "⚔ Bob");
  EXPECT_EQ(static_cast<eng::Label*>(named("InviteCard_AB3K")->find_node("InviteInfo"))->get_text(),
            "ROOM CODE: AB3K  •  🏆 90");
  tap_in("InviteCard_AB3K", "DeclineInviteBtn");
  frames(0.05);
  EXPECT_EQ(named("InviteCard_AB3K"), nullptr);
  // Only the declined record goes; the entry that is not a record stays where it was.
  EXPECT_EQ(game->save().data["battle_invites"], json::array({"not a record"}));
  // Dropping a listed invite while signed out queues no answer, unlike declining one in the popup.
  EXPECT_TRUE(queued_of("decline_invite").empty());
}

TEST_F(FriendsScreenTest, the_weekly_board_asks_to_sign_in_and_the_back_key_closes_it_first) {
  open();
  tap("WeeklyTopBtn");
  frames(0.3);
  ASSERT_NE(named("WeeklyModal"), nullptr);
  EXPECT_EQ(static_cast<eng::Label*>(named("WeeklyInfo"))->get_text(), "Sign in with VK to join the ranking");
  EXPECT_FALSE(named("WeeklyClaimBtn")->is_visible());
  // The open board takes the first press of the back key; only the second one leaves the friends
  // screen.
  back();
  frames(0.05);
  EXPECT_EQ(named("WeeklyModal"), nullptr);
  EXPECT_EQ(game->scenes().current_scene_key(), "friends");
  back();
  settle();
  EXPECT_EQ(game->scenes().current_scene_key(), "menu");
}

TEST_F(FriendsScreenTest, the_popup_counts_down_from_the_receipt_and_declines_at_zero) {
  open();
  invite("R1", "5");
  // Another sender's invite waits behind the shown one, and its 30 s already run while it waits.
  invite("R2", "6", "Eve");
  frames(0.05);
  ASSERT_NE(popup("InviteCard"), nullptr);
  EXPECT_EQ(popup_text("InviteText"), "Bob\nchallenges you to a battle!");
  EXPECT_EQ(popup_text("InviteTrophies"), "🏆 240 trophies");
  // The seconds are rounded up: about 29.95 s are left after the short run of frames and 30 is
  // shown.
  EXPECT_EQ(popup_text("InviteTimer"), "Answer within 30 s");
  EXPECT_EQ(popup<eng::Control>("InviteCard")->get_size().y, InviteNotifier::CARD_HEIGHT);
  frames(10.0);
  EXPECT_EQ(popup_text("InviteTimer"), "Answer within 20 s");
  // The back key declines it; the friends screen underneath sees nothing of the press.
  back();
  frames(0.05);
  ASSERT_EQ(queued_of("decline_invite").size(), 1u);
  EXPECT_EQ(queued_of("decline_invite")[0]["room_code"], "R1");
  EXPECT_EQ(game->scenes().current_scene_key(), "friends");
  // Eve's invite waited 10 s behind it: it opens with 20 s on the clock, and runs out by itself.
  frames(0.05);
  EXPECT_EQ(popup_text("InviteText"), "Eve\nchallenges you to a battle!");
  EXPECT_EQ(popup_text("InviteTimer"), "Answer within 20 s");
  // Slightly more than the 20 s on the clock, so the countdown is sure to reach zero.
  frames(20.1);
  // One decline came from the back key for R1, the other from the timeout for R2.
  EXPECT_EQ(queued_of("decline_invite").size(), 2u);
  EXPECT_FALSE(game->invite_notifier().has_open_modal());
}

TEST_F(FriendsScreenTest, a_newer_invite_of_the_sender_replaces_the_shown_one_and_accepting_clears_the_queue) {
  open();
  invite("  ", "4");  // no room: never queued
  EXPECT_TRUE(game->invite_notifier().queue().empty());
  invite("R1", "5");
  frames(0.05);
  // These 5 s make a fresh countdown recognisable: the replacement must show 30 s, while a clock
  // carried over from R1 would show 25.
  frames(5.0);
  invite("R2", "5");
  invite("R3", "9", "Max");
  // The old card closes as soon as the signal arrives, before any frame has run; the newer invite
  // opens on the following frames.
  EXPECT_FALSE(game->invite_notifier().has_open_modal());  // closed without an answer
  frames(0.05);
  ASSERT_TRUE(game->invite_notifier().has_open_modal());
  // R2 comes from the same sender as R1 and is shown next, ahead of R3.
  EXPECT_EQ(game->invite_notifier().current()->value("room_code", ""), "R2");
  EXPECT_EQ(popup_text("InviteTimer"), "Answer within 30 s");
  EXPECT_TRUE(queued_of("decline_invite").empty());
  tap(popup("InviteAcceptBtn")->get_global_rect().center());
  frames(0.05);
  // Accepting also drops R3, which was still waiting, and the checks below show that it gets no
  // decline.
  EXPECT_TRUE(game->invite_notifier().queue().empty());
  ASSERT_EQ(queued_of("join_room").size(), 1u);
  EXPECT_EQ(queued_of("join_room")[0]["room_code"], "R2");
  EXPECT_TRUE(queued_of("decline_invite").empty());
  EXPECT_EQ(popup_text("InviteToastLabel"), "⚔ Joining the battle…");
}

TEST_F(FriendsScreenTest, an_invite_over_a_running_battle_warns_of_the_loss_and_a_decline_by_the_friend_toasts) {
  game->i18n().set_language("en");
  show_menu();
  tap("PlayButton");
  settle();
  ASSERT_EQ(game->scenes().current_scene_key(), "battle");
  invite("R1", "5");
  frames(0.05);
  EXPECT_EQ(popup_text("InviteWarning"), "⚠ If you accept, the current arena battle will be lost!");
  // The card is taller in a battle to make room for the warning line.
  EXPECT_EQ(popup<eng::Control>("InviteCard")->get_size().y, InviteNotifier::CARD_HEIGHT_WARNED);
  game->invite_notifier().decline();
  // The name holds only spaces and a control character, so nothing printable is left of it and the
  // toast says "Friend" instead.
  game->online_hub().invite_declined.emit("R7", "  \x1b ");
  frames(0.05);
  EXPECT_EQ(popup_text("InviteToastLabel"), "😔 Friend declined the battle");
  frames(3.5);
  EXPECT_EQ(popup("InviteToastLabel"), nullptr);
}

}  // namespace
}  // namespace vx
