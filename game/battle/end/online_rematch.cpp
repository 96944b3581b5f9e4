// The rematch's wait, the crossed invites, the offer card and its countdown.
#include "game/battle/end/online_rematch.h"

#include "engine/core/scene_tree.h"
#include "engine/core/tween.h"
#include "game/battle/end/battle_end_style.h"
#include "game/core/text_format.h"
#include "game/menus/kit/modal_card.h"
#include "game/menus/kit/screen_kit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vx {

namespace {

// Handles both directions of a rematch with one known opponent. The player's own invite runs
// through request_rematch() and a countdown on the result card's button, while the opponent's
// invite is remembered in _incoming_room and _incoming_invite and shown as an offer once the
// result card is up. Accepting, declining and running out of time all end in _accept(), _decline()
// or the end of the wait, which clear the shared state. The countdowns are coroutines that check
// after each pause whether they are still the current one, so nothing has to cancel them.
constexpr float OFFER_WIDTH_SHARE = 0.86f;
constexpr float OFFER_HEIGHT = 360.0f;
constexpr float OFFER_TOP_SHARE = 0.32f;
constexpr float BAR_INSET = 30.0f;
constexpr float BAR_HEIGHT = 12.0f;
constexpr float BUTTON_HEIGHT = 72.0f;
constexpr float BUTTON_GAP = 20.0f;
constexpr double POP_SECONDS = 0.25;
constexpr eng::Color GOLD{1.0f, 0.85f, 0.35f, 1.0f};
constexpr eng::Color SECONDS_GOLD{1.0f, 0.84f, 0.3f, 1.0f};
constexpr eng::Color BAR_FILL{1.0f, 0.75f, 0.25f, 1.0f};
constexpr eng::Color ACCEPT_GREEN{0.24f, 0.72f, 0.42f, 1.0f};
constexpr eng::Color DECLINE_RED{0.62f, 0.26f, 0.3f, 1.0f};

// The offer's root: a full-screen layer that takes every tap.
class OfferRoot final : public eng::Control {
 public:
  OfferRoot() : eng::Control("RematchOffer") {
    set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
    set_mouse_filter(eng::MouseFilter::STOP);
  }
  bool gui_input(const eng::InputEvent& event, eng::Vec2) override {
    const eng::PointerEvent* p = eng::as_pointer(event);
    return p && p->phase != eng::PointerPhase::HOVER;
  }
};

}  // namespace

OnlineRematch::OnlineRematch(Services services, nlohmann::json opponent, eng::Vec2 vp)
    : eng::Control("OnlineRematch"), _s(std::move(services)),
      _opponent(opponent.is_object() ? std::move(opponent) : nlohmann::json::object()), _vp(vp) {
  // Read from the member, because the parameter may already have been moved from. An empty id
  // means that no invite is ever matched or sent.
  _opponent_uid = id_text(_opponent, "uid");
  set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  set_mouse_filter(eng::MouseFilter::IGNORE);
}

std::int64_t OnlineRematch::id_number(std::string_view id) {
  if (id.empty()) return 0;
  std::int64_t n = 0;
  for (const char c : id) {
    if (c < '0' || c > '9') return 0;
    // Tests for overflow before multiplying. With 922337203685477580 read so far, a next digit of
    // 7 gives exactly the largest 64-bit value and passes, while 8 would go over it and makes the
    // whole id count as 0.
    if (n > (std::numeric_limits<std::int64_t>::max() - (c - '0')) / 10) return 0;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::string OnlineRematch::id_text(const nlohmann::json& record, std::string_view key) {
  if (!record.is_object()) return {};
  const auto it = record.find(std::string(key));
  if (it == record.end()) return {};
  if (it->is_string()) return it->get<std::string>();
  if (it->is_number_integer()) return std::to_string(it->get<std::int64_t>());
  if (it->is_number_unsigned()) return std::to_string(it->get<std::uint64_t>());
  return {};
}

// Works only inside the tree, so the callers that start a countdown test is_inside_tree() first.
eng::Clock& OnlineRematch::_clock() const { return get_tree()->get_clock(); }

void OnlineRematch::_toast(std::string_view key) {
  if (_s.toast) _s.toast(_s.i18n.t(key), TOAST_COLOR);
}

void OnlineRematch::_set_face(Face face, int seconds) {
  // Kept even when there is no button, so that card_shown() can draw it on a button that is built
  // later.
  _face = face;
  eng::Button* button = _button.get();
  if (!button) return;
  switch (face) {
    case Face::READY:
      button->set_text("\xE2\x9A\x94 " + _s.i18n.t("rematch_btn"));
      button->set_disabled(false);
      break;
    case Face::WAITING:
      button->set_text("\xE2\x8F\xB3 " + format_text(_s.i18n.t("rematch_waiting"), {seconds}));
      button->set_disabled(true);
      break;
    case Face::JOINING:
      button->set_text("\xE2\x8F\xB3 " + _s.i18n.t("rematch_joining"));
      button->set_disabled(true);
      break;
  }
}

// --- the card and the own invite ---------------------------------------------------------------------

void OnlineRematch::card_shown(eng::Button& button) {
  _button = eng::ObjectRef<eng::Button>(button);
  _result_shown = true;
  // Catches up with a face set before this button existed, such as joining after an early accept.
  // READY is left as the card drew it.
  if (_face != Face::READY) _set_face(_face, REMATCH_SECONDS);
  if (is_inside_tree()) start_task(_check_pending_next_frame());
}

eng::Task<> OnlineRematch::_check_pending_next_frame() {
  co_await eng::next_frame(*get_tree());
  _check_pending();
}

void OnlineRematch::_check_pending() {
  // The hub's list is read only when no invite was remembered from on_invite().
  if (_incoming_room.empty() && !_opponent_uid.empty()) {
    const nlohmann::json invites = _s.link.get_battle_invites();
    if (invites.is_array()) {
      for (const nlohmann::json& inv : invites) {
        if (id_text(inv, "from_id") != _opponent_uid) continue;
        const std::string room = id_text(inv, "room_code");
        // An invite without a room can be neither accepted nor declined, so it is passed over.
        if (room.empty()) continue;
        _incoming_room = room;
        _incoming_invite = inv;
      }
    }
  }
  if (!_incoming_room.empty()) _show_offer(_incoming_invite);
}

void OnlineRematch::request_rematch() {
  // When the opponent has already invited this player, the press accepts that room instead of
  // sending an invite that would cross it.
  if (!_incoming_room.empty()) {
    _accept(_incoming_room);
    return;
  }
  if (_waiting) return;
  if (_opponent_uid.empty() || _opponent_uid == "0") {
    _toast("rematch_no_answer");
    return;
  }
  _waiting = true;
  // The serial tells one wait from the next. If wait 1 is declined during its pause and the player
  // presses again, wait 1 wakes to find serial 2 and stops; with _waiting alone both would count
  // down on the same button.
  const std::uint64_t wait = ++_wait_serial;
  _s.link.invite_friend_to_battle(_opponent_uid);
  // Disabled right away, so that a second tap has no effect before the countdown draws its face.
  if (eng::Button* button = _button.get()) button->set_disabled(true);
  if (is_inside_tree()) start_task(_wait_for_answer(wait));
}

eng::Task<> OnlineRematch::_wait_for_answer(std::uint64_t wait) {
  const auto still_waiting = [this, wait] { return _waiting && _wait_serial == wait; };
  // Shows 20 down to 1 for a second each, so the wait ends after twenty pauses without showing 0.
  for (int i = REMATCH_SECONDS; i >= 1; --i) {
    if (!still_waiting()) co_return;
    _set_face(Face::WAITING, i);
    co_await eng::wait(_clock(), 1.0);
  }
  // An answer can still come during the last pause, and then the invite must not be cancelled.
  if (!still_waiting()) co_return;
  _waiting = false;
  _s.link.cancel_matchmaking();
  _set_face(Face::READY);
  _toast("rematch_no_answer");
}

// --- the hub's frames ----------------------------------------------------------------------------------

void OnlineRematch::on_declined(std::string_view, std::string_view) {
  // A decline that comes after the wait has ended is ignored, so it cannot reset a button that is
  // already joining.
  if (!_waiting) return;
  _waiting = false;
  _set_face(Face::READY);
  _toast("rematch_declined");
}

void OnlineRematch::on_invite(const nlohmann::json& invite) {
  const std::string from = id_text(invite, "from_id");
  const std::string room = id_text(invite, "room_code");
  if (_opponent_uid.empty() || from != _opponent_uid || room.empty()) return;
  // Stored before the branches below, so an invite that comes during the battle waits here until
  // card_shown() leads to _check_pending().
  _incoming_room = room;
  _incoming_invite = invite;
  // With ids 5 and 9, player 5 accepts and player 9 keeps waiting, so only one of them changes
  // rooms. The ids are compared as numbers because as text "10" would sort before "9".
  if (_waiting) {
    // Crossed invites: the smaller id joins the other's room; the other waits for the match frame.
    if (id_number(_s.link.own_user_id()) < id_number(_opponent_uid)) _accept(room);
    return;
  }
  if (_result_shown) _show_offer(invite);
}

// --- answering an invite -------------------------------------------------------------------------------

void OnlineRematch::_accept(const std::string& room_code) {
  const std::string room = room_code;  // the caller's text may be one of the fields cleared below
  _close_offer();
  // Ends the own countdown; otherwise its timeout would call cancel_matchmaking() after the room
  // was joined.
  _waiting = false;
  _incoming_room.clear();
  _incoming_invite = nlohmann::json::object();
  _set_face(Face::JOINING);
  _s.link.accept_battle_invite(room);
}

void OnlineRematch::_decline(const std::string& room_code) {
  // Copied because the countdown may pass _incoming_room itself, which is cleared below.
  const std::string room = room_code;
  _close_offer();
  _incoming_room.clear();
  _incoming_invite = nlohmann::json::object();
  _s.link.decline_battle_invite(room);
  _s.link.send_invite_decline(room);
}

// --- the offer card ---------------------------------------------------------------------------------------

void OnlineRematch::_close_offer() {
  // Hidden at once because the node is freed only later. Clearing the references makes has_offer()
  // false and stops the offer's countdown at its next tick.
  if (eng::Control* offer = _offer.get()) {
    offer->set_visible(false);
    offer->queue_free();
  }
  _offer = {};
  _offer_seconds = {};
  _offer_fill = {};
}

void OnlineRematch::_show_offer(const nlohmann::json& invite) {
  // A newer invite replaces the offer on screen, so there is never more than one.
  _close_offer();
  std::string name = id_text(invite, "from_name");
  if (name.empty()) name = id_text(_opponent, "name");
  // A copy for the button handlers, which must still name this room after _incoming_invite has
  // changed.
  const std::string room = id_text(invite, "room_code");

  const ScreenKit kit(BATTLE_SCREEN_STYLE);
  auto* root = add_child(std::make_unique<OfferRoot>());
  if (!root) return;
  _offer = eng::ObjectRef<eng::Control>(root);
  auto* dim = root->create_child<eng::ColorRect>(eng::Color::BLACK.with_alpha(0.6f), "RematchOfferDim");
  dim->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  dim->set_mouse_filter(eng::MouseFilter::IGNORE);

  const eng::Vec2 size{_vp.x * OFFER_WIDTH_SHARE, OFFER_HEIGHT};
  eng::Panel* panel = kit.panel(*root, {(_vp.x - size.x) * 0.5f, _vp.y * OFFER_TOP_SHARE}, size, {}, "RematchOfferCard");
  const auto place = [&](eng::Label* label, float top, float height) {
    label->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
    label->set_rect({{20.0f, top}, {size.x - 40.0f, height}});
  };
  place(kit.label(*panel, "\xE2\x9A\x94\xEF\xB8\x8F", 72.0f, GOLD, {}, "RematchOfferIcon"), 8.0f, 84.0f);
  eng::Label* title = kit.label(*panel, format_text(_s.i18n.t("rematch_offer_title"), {name}), 32.0f,
                                eng::Color::WHITE, {}, "RematchOfferTitle");
  title->set_wrap(eng::TextWrap::WORDS);
  place(title, 92.0f, 80.0f);
  eng::Label* seconds =
      kit.label(*panel, std::to_string(REMATCH_SECONDS), 54.0f, SECONDS_GOLD, {}, "RematchOfferSeconds");
  place(seconds, 170.0f, 60.0f);
  _offer_seconds = eng::ObjectRef<eng::Label>(seconds);

  // Kept as a member because the countdown scales the fill from this full width. A viewport 400
  // wide gives a card of 344 and a track of 284.
  _track_width = size.x - 2.0f * BAR_INSET;
  auto* track = panel->create_child<eng::ColorRect>(eng::Color::BLACK.with_alpha(0.45f), "RematchOfferTrack");
  track->set_rect({{BAR_INSET, 238.0f}, {_track_width, BAR_HEIGHT}});
  track->set_mouse_filter(eng::MouseFilter::IGNORE);
  auto* fill = panel->create_child<eng::ColorRect>(BAR_FILL, "RematchOfferFill");
  fill->set_rect({{BAR_INSET, 238.0f}, {_track_width, BAR_HEIGHT}});
  fill->set_mouse_filter(eng::MouseFilter::IGNORE);
  _offer_fill = eng::ObjectRef<eng::ColorRect>(fill);

  // The two buttons share what the insets and the gap leave: on a card 344 wide each gets (344 -
  // 60 - 20) / 2 = 132.
  const float button_width = (size.x - 2.0f * BAR_INSET - BUTTON_GAP) * 0.5f;
  const float button_top = size.y - BUTTON_HEIGHT - 24.0f;
  eng::Button* accept =
      kit.button(*panel, "RematchAcceptBtn", "\xE2\x9C\x85 " + _s.i18n.t("rematch_accept"),
                 {{BAR_INSET, button_top}, {button_width, BUTTON_HEIGHT}}, ACCEPT_GREEN, 24.0f);
  eng::Button* decline =
      kit.button(*panel, "RematchDeclineBtn", "\xE2\x9C\x96 " + _s.i18n.t("rematch_decline"),
                 {{BAR_INSET + button_width + BUTTON_GAP, button_top}, {button_width, BUTTON_HEIGHT}}, DECLINE_RED,
                 24.0f);
  // Connected through the offer's root, so that the handlers belong to this card and not to the
  // longer-lived rematch node.
  accept->pressed.connect(*root, [this, room] {
    _s.audio.play_sfx("click");
    _accept(room);
  });
  decline->pressed.connect(*root, [this, room] {
    _s.audio.play_sfx("click");
    _decline(room);
  });

  pop_in(*panel, 0.6f, POP_SECONDS);
  _s.audio.play_sfx("click");
  _offer_left = REMATCH_SECONDS;
  // Outside the tree there is no clock to read, so no countdown starts and the offer stays until
  // it is answered.
  _offer_opened_at = is_inside_tree() ? _clock().now() : 0.0;
  if (is_inside_tree()) start_task(_count_down_offer(root->get_instance_id()));
}

eng::Task<> OnlineRematch::_count_down_offer(eng::ObjectId offer) {
  while (true) {
    co_await eng::wait(_clock(), OFFER_TICK);
    // The id is compared as well, because a new offer may have replaced this one during the pause;
    // that offer has a countdown of its own.
    if (!_offer || _offer.id() != offer) co_return;
    // Counted from the clock, so that ticks taken a frame late do not stretch the offer.
    _offer_left = std::max(0.0, REMATCH_SECONDS - (_clock().now() - _offer_opened_at));
    if (eng::ColorRect* fill = _offer_fill.get()) {
      // The fill shrinks towards its left end: with 5 of 20 seconds left, a track of 284 shows 71.
      const float width = _track_width * static_cast<float>(_offer_left / REMATCH_SECONDS);
      fill->set_rect({fill->get_position(), {width, BAR_HEIGHT}});
    }
    // The remaining time rounded up; a hair over a whole second after many tenths still reads as it.
    const int shown = std::max(0, static_cast<int>(std::ceil(_offer_left - 1e-6)));
    if (eng::Label* seconds = _offer_seconds.get()) seconds->set_text(std::to_string(shown));
    // Uses the same tolerance as the rounding above, so the offer closes on the very tick that
    // shows 0. Running out of time counts as a decline, and the inviter is told.
    if (_offer_left <= 1e-6) {
      const std::string room = id_text(_incoming_invite, "room_code");
      _decline(room.empty() ? _incoming_room : room);
      co_return;
    }
  }
}

}  // namespace vx
