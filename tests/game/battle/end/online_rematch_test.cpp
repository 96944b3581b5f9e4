// The online rematch on a manual clock with a recording hub link: the own invite and its 20 s wait on
// the button, the opponent's decline, crossed invites decided by the smaller id, and the offer card with
// its accept, decline and its own 20 s.
#include "game/battle/end/online_rematch.h"

#include "engine/audio/mixer.h"
#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/ui/viewport.h"
#include "game/core/audio_manager.h"
#include "tests/game/battle/end/english_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vx {
namespace {

using nlohmann::json;

// Writes every outgoing call into one list, so a test can check the order of calls as well as
// their content. "drop" marks decline_battle_invite and "tell" marks send_invite_decline.
class RecordingRematchLink final : public RematchLink {
 public:
  std::vector<std::string> calls;
  json invites = json::array();
  // Smaller than the opponent's default 42, so by default this side is the one that joins when
  // invites cross.
  std::string own_id = "7";

  void invite_friend_to_battle(std::string_view id) override { calls.push_back("invite " + std::string(id)); }
  void cancel_matchmaking() override { calls.push_back("cancel"); }
  void accept_battle_invite(std::string_view room) override { calls.push_back("accept " + std::string(room)); }
  void decline_battle_invite(std::string_view room) override { calls.push_back("drop " + std::string(room)); }
  void send_invite_decline(std::string_view room) override { calls.push_back("tell " + std::string(room)); }
  [[nodiscard]] json get_battle_invites() const override { return invites; }
  [[nodiscard]] std::string own_user_id() const override { return own_id; }
};

// The sender's id is taken as json because the tests send it both as a number and as text, and
// both must match the same opponent.
json invite_from(json from_id, const std::string& room, const std::string& name = "Boris") {
  return {{"room_code", room}, {"from_id", std::move(from_id)}, {"from_name", name}, {"from_hero", "ray"},
          {"from_trophies", 0}};
}

// The members are built in the order they are declared, and later ones use earlier ones: the tree
// needs the clock, the viewport the tree, and the audio manager the mixer. Keep that order when
// adding members.
struct OnlineRematchTest : ::testing::Test {
  eng::ManualClock clock;
  eng::SceneTree tree{clock, eng::ClockDrive::BY_TREE};
  eng::Viewport* viewport = tree.get_root().create_child<eng::Viewport>(eng::Vec2{720.0f, 1280.0f});
  EnglishText text;
  eng::Mixer mixer;
  AudioManager audio{mixer, AudioSwitches{}};
  RecordingRematchLink link;
  std::vector<std::string> toasts;
  eng::Button* button = viewport->create_child<eng::Button>("ResultNextBtn");
  OnlineRematch* rematch = nullptr;

  // The viewport owns the node and `rematch` only points to it. A second call adds another node
  // and moves the pointer, so tests that loop queue the old one for removal first.
  void make(json opponent = {{"uid", 42}, {"name", "Boris"}}) {
    rematch = viewport->add_child(std::make_unique<OnlineRematch>(
        OnlineRematch::Services{link, text.i18n, audio,
                                [this](const std::string& t, eng::Color) { toasts.push_back(t); }},
        std::move(opponent), eng::Vec2{720.0f, 1280.0f}));
  }
  // The label is set before the button is handed over, and the tests expect the same label back
  // once a wait or an offer has ended. Until this call an invite is only remembered, not offered.
  void show_card() {
    button->set_text("\xE2\x9A\x94 REMATCH");
    rematch->card_shown(*button);
    frames(1.0 / 60.0);
  }
  void frames(double seconds) {
    // The tree drives the clock, so running frames is enough to pass time. The tiny margin keeps
    // rounding from adding a frame: sixty steps of 1/60 may sum to just under 1.0 and would
    // otherwise be followed by a sixty-first.
    const double until = clock.now() + seconds - 1e-9;
    while (clock.now() < until) tree.frame(1.0 / 60.0);
  }
  eng::Control* offer_control(std::string_view name) const {
    return dynamic_cast<eng::Control*>(rematch->find_node(name));
  }
  // Emits the signal directly, without going through pointer input. A failed ASSERT here returns
  // from this helper only, and the calling test goes on.
  void press(std::string_view name) {
    auto* b = dynamic_cast<eng::Button*>(offer_control(name));
    ASSERT_NE(b, nullptr) << name;
    b->pressed.emit();
  }
  std::string offer_text(std::string_view name) const {
    const auto* l = dynamic_cast<const eng::Label*>(offer_control(name));
    return l ? l->get_text() : "<none>";
  }
};

TEST_F(OnlineRematchTest, a_press_invites_and_counts_down_on_the_button_until_it_gives_up) {
  make();
  show_card();
  rematch->request_rematch();
  EXPECT_EQ(link.calls, std::vector<std::string>{"invite 42"});
  EXPECT_EQ(button->get_text(), "\xE2\x8F\xB3 Waiting for opponent\xE2\x80\xA6 20");
  EXPECT_TRUE(button->is_disabled());
  // 14.5 s are left, and the button rounds up to 15. The next steps reach 19.5 s, still waiting,
  // and then 20.5 s, past the limit.
  frames(5.5);
  EXPECT_EQ(button->get_text(), "\xE2\x8F\xB3 Waiting for opponent\xE2\x80\xA6 15");
  rematch->request_rematch();  // already waiting: nothing more goes out
  EXPECT_EQ(link.calls.size(), 1u);
  frames(14.0);
  EXPECT_TRUE(rematch->is_waiting());
  EXPECT_TRUE(toasts.empty());
  frames(1.0);
  EXPECT_FALSE(rematch->is_waiting());
  EXPECT_EQ(link.calls, (std::vector<std::string>{"invite 42", "cancel"}));
  EXPECT_EQ(button->get_text(), "\xE2\x9A\x94 REMATCH");
  EXPECT_FALSE(button->is_disabled());
  EXPECT_EQ(toasts, std::vector<std::string>{"Opponent did not answer"});
  // A new press starts a new wait.
  rematch->request_rematch();
  EXPECT_EQ(link.calls.back(), "invite 42");
}

TEST_F(OnlineRematchTest, without_an_opponent_id_nothing_is_sent) {
  // The forms in which an id can be absent: no key, the number 0, empty text, the text "0" and
  // null. All of them must end in the toast without a call to the hub.
  const json opponents[] = {json::object(), {{"uid", 0}}, {{"uid", ""}}, {{"uid", "0"}}, {{"uid", nullptr}}};
  for (const json& opponent : opponents) {
    SCOPED_TRACE(opponent.dump());
    make(opponent);
    show_card();
    toasts.clear();
    rematch->request_rematch();
    EXPECT_TRUE(link.calls.empty());
    EXPECT_FALSE(rematch->is_waiting());
    EXPECT_EQ(toasts, std::vector<std::string>{"Opponent did not answer"});
    // Each round puts a new node into the same viewport, so the old one is queued for removal and
    // a frame is run before the next begins.
    rematch->queue_free();
    frames(1.0 / 60.0);
  }
}

TEST_F(OnlineRematchTest, a_decline_ends_the_wait_once_and_the_countdown_stops_with_it) {
  make();
  show_card();
  rematch->on_declined("ROOM1", "Boris");  // nothing awaited yet
  EXPECT_TRUE(toasts.empty());
  rematch->request_rematch();
  frames(3.0);
  // The room named in a decline is not compared with anything, and the name may be empty. What
  // counts is that a wait is running, which is why the earlier call had no effect.
  rematch->on_declined("ANY", "");
  EXPECT_FALSE(rematch->is_waiting());
  EXPECT_EQ(button->get_text(), "\xE2\x9A\x94 REMATCH");
  EXPECT_FALSE(button->is_disabled());
  EXPECT_EQ(toasts, std::vector<std::string>{"Opponent declined the rematch"});
  // The ended wait neither cancels nor says "no answer" when its 20 s would have run out.
  rematch->on_declined("ANY", "");
  // With the 3 s before it, this passes the 20 s mark, where a countdown still running would add
  // "cancel" and a second toast.
  frames(25.0);
  EXPECT_EQ(link.calls, std::vector<std::string>{"invite 42"});
  EXPECT_EQ(toasts.size(), 1u);
}

TEST_F(OnlineRematchTest, crossed_invites_are_joined_by_the_smaller_id_only) {
  const struct {
    const char* own;
    json opponent_uid;
    bool joins;
  } cases[] = {{"7", 42, true}, {"42", 7, false}, {"x", "0x", false}, {"", 0, false}, {"9", "10", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.own) + " against " + c.opponent_uid.dump());
    link.calls.clear();
    link.own_id = c.own;
    toasts.clear();
    make({{"uid", c.opponent_uid}, {"name", "Boris"}});
    show_card();
    rematch->request_rematch();
    // Numbers and text are brought to one text form, so the number 0 becomes "0" and is treated as
    // no id below.
    const std::string uid = OnlineRematch::id_text(json{{"uid", c.opponent_uid}}, "uid");
    if (uid.empty() || uid == "0") {
      EXPECT_TRUE(link.calls.empty());  // no id: nothing to cross
      rematch->queue_free();
      continue;
    }
    rematch->on_invite(invite_from(uid, "THEIRS"));
    EXPECT_FALSE(rematch->has_offer());
    if (c.joins) {
      EXPECT_EQ(link.calls.back(), "accept THEIRS");
      EXPECT_EQ(rematch->face(), OnlineRematch::Face::JOINING);
      EXPECT_EQ(button->get_text(), "\xE2\x8F\xB3 Connecting\xE2\x80\xA6");
      EXPECT_TRUE(button->is_disabled());
      frames(21.0);  // the ended wait neither cancels nor gives up
      EXPECT_EQ(link.calls.back(), "accept THEIRS");
      EXPECT_TRUE(toasts.empty());
    } else {
      // The last call is still the own invite, so nothing was sent in answer to theirs. Both sides
      // accepting would put each into the other's room.
      EXPECT_EQ(link.calls.back(), "invite " + uid);
      EXPECT_TRUE(rematch->is_waiting());
      // Its wait runs out; the remembered invite is answered by the next press.
      frames(21.0);
      EXPECT_EQ(toasts, std::vector<std::string>{"Opponent did not answer"});
      EXPECT_EQ(rematch->incoming_room(), "THEIRS");
      // With a room remembered, a press accepts it instead of sending a new invite.
      rematch->request_rematch();
      EXPECT_EQ(link.calls.back(), "accept THEIRS");
    }
    rematch->queue_free();
    frames(1.0 / 60.0);
  }
}

TEST_F(OnlineRematchTest, an_invite_before_the_card_is_remembered_and_offered_once_the_card_is_built) {
  make();
  rematch->on_invite(invite_from("13", "OTHER"));  // another player: not a rematch
  rematch->on_invite(invite_from(42, ""));         // no room
  // The id comes as text here while the opponent's uid is the number 42, and still matches. The
  // number 42 above was refused only for its empty room.
  rematch->on_invite(invite_from("42", "ROOM1", "Борис"));
  EXPECT_EQ(rematch->incoming_room(), "ROOM1");
  EXPECT_FALSE(rematch->has_offer());  // during the battle and the finisher
  show_card();
  ASSERT_TRUE(rematch->has_offer());
  EXPECT_EQ(offer_text("RematchOfferTitle"), "Борис wants a rematch!");
  EXPECT_EQ(offer_text("RematchOfferSeconds"), "20");
  // A little under 10 s remain, and rounding up shows 10.
  frames(10.05);
  EXPECT_EQ(offer_text("RematchOfferSeconds"), "10");
  press("RematchAcceptBtn");
  EXPECT_EQ(link.calls, std::vector<std::string>{"accept ROOM1"});
  EXPECT_FALSE(rematch->has_offer());
  EXPECT_EQ(rematch->incoming_room(), "");
  EXPECT_EQ(button->get_text(), "\xE2\x8F\xB3 Connecting\xE2\x80\xA6");
}

TEST_F(OnlineRematchTest, the_offer_is_declined_by_its_button_or_by_its_own_twenty_seconds) {
  for (const bool by_button : {true, false}) {
    SCOPED_TRACE(by_button ? "button" : "countdown");
    link.calls.clear();
    make();
    show_card();
    rematch->on_invite(invite_from(42, "ROOM2"));
    ASSERT_TRUE(rematch->has_offer());
    if (by_button) {
      press("RematchDeclineBtn");
    } else {
      // About 0.2 s remain, shown as 1 and with nothing sent yet. The 0.4 s that follow cross the
      // limit, and the result must equal a press on the button, with "drop" before "tell".
      frames(19.8);
      EXPECT_TRUE(link.calls.empty());
      EXPECT_EQ(offer_text("RematchOfferSeconds"), "1");
      frames(0.4);
    }
    EXPECT_EQ(link.calls, (std::vector<std::string>{"drop ROOM2", "tell ROOM2"}));
    EXPECT_FALSE(rematch->has_offer());
    EXPECT_EQ(rematch->incoming_room(), "");
    EXPECT_EQ(button->get_text(), "\xE2\x9A\x94 REMATCH");
    frames(25.0);  // a declined offer says nothing more
    EXPECT_EQ(link.calls.size(), 2u);
    rematch->queue_free();
    frames(1.0 / 60.0);
  }
}

// The invites were already at the hub before the card, so no on_invite call is made. The
// stranger's is passed over, and of the two from 42, one as text and one as a number, the later
// room wins.
TEST_F(OnlineRematchTest, the_card_looks_through_the_hubs_invites_and_takes_the_last_of_the_opponents) {
  link.invites = json::array({invite_from("42", "ROOM_A"), invite_from("13", "STRANGER"), invite_from(42, "ROOM_B")});
  make();
  show_card();
  ASSERT_TRUE(rematch->has_offer());
  EXPECT_EQ(rematch->incoming_room(), "ROOM_B");
  // A press while the offer stands accepts it.
  rematch->request_rematch();
  EXPECT_EQ(link.calls, std::vector<std::string>{"accept ROOM_B"});
}

}  // namespace
}  // namespace vx
