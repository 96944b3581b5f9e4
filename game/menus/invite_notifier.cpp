// The invite queue, the popup with its countdown and loss warning, the answers and the toast.
#include "game/menus/invite_notifier.h"

#include "engine/core/tween.h"
#include "engine/ui/color_rect.h"
#include "game/core/text_format.h"
#include "game/menus/kit/modal_card.h"
#include "game/menus/kit/modal_dim.h"
#include "game/menus/kit/screen_kit.h"
#include "game/online/frame_fields.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

using json = nlohmann::json;

constexpr float DIM_OPACITY = 0.72f;
constexpr eng::Color CARD_FILL{0.1f, 0.11f, 0.24f, 0.98f};
constexpr eng::Color ORANGE{1.0f, 0.55f, 0.2f, 1.0f};
constexpr eng::Color GOLD{1.0f, 0.84f, 0.3f, 1.0f};
constexpr eng::Color AMBER{1.0f, 0.74f, 0.3f, 1.0f};
constexpr eng::Color TIMER{1.0f, 1.0f, 1.0f, 0.65f};
constexpr eng::Color ACCEPT{0.22f, 0.72f, 0.42f, 1.0f};
constexpr eng::Color DECLINE{0.7f, 0.26f, 0.28f, 1.0f};
constexpr eng::Color TOAST_FILL{0.08f, 0.09f, 0.18f, 0.96f};
constexpr float BUTTON_HEIGHT = 92.0f;
constexpr float BUTTONS_ABOVE_BOTTOM = 120.0f;
constexpr float WARNING_BAND = 96.0f;
constexpr float TOAST_TOP = 110.0f;
constexpr float TOAST_HEIGHT = 86.0f;
constexpr double POP_SECONDS = 0.22;
constexpr int VIBRATE_MS = 120;

constexpr KitStyle INVITE_STYLE{.panel_radius = 30.0f, .panel_fill = CARD_FILL, .panel_border_width = 5.0f,
                                .panel_border = ORANGE, .panel_shadow = 18.0f, .label_outline_alpha = 0.8f,
                                .label_outline = 6.0f, .button_radius = 22.0f, .button_border_alpha = 0.3f,
                                .hover_lighten = 0.08f, .pressed_darken = 0.2f, .button_text_size = 30.0f};

const ScreenKit& invite_kit() {
  static const ScreenKit kit{INVITE_STYLE};
  return kit;
}

// Runs the notifier's step every frame from its own layer.
class InvitePump final : public eng::Node {
public:
  explicit InvitePump(InviteNotifier& notifier) : eng::Node("InvitePump"), _notifier(&notifier) {}
  void process(double dt) override { _notifier->update(dt); }

private:
  // A plain pointer to the notifier, kept from dangling by the notifier's destructor, which
  // removes the layer and this pump with it.
  InviteNotifier* _notifier;
};

eng::Label* centred(eng::Node& parent, std::string_view text, float size, eng::Color color, eng::Rect2 rect,
                    std::string name) {
  eng::Label* l = invite_kit().label(parent, text, size, color, {}, std::move(name));
  l->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  l->set_wrap(eng::TextWrap::WORDS);
  l->set_rect(rect);
  return l;
}

}  // namespace

InviteNotifier::InviteNotifier(InviteNotifierServices services) : _s(std::move(services)) {
  auto* layer = _s.viewport.create_child<eng::CanvasLayer>(LAYER, "InviteLayer");
  // The viewport owns the layer, so it can go before the notifier; the reference then reads null,
  // and later uses check for that.
  _layer = eng::ObjectRef<eng::CanvasLayer>(layer);
  auto* pump = layer->create_child<InvitePump>(*this);
  // The subscriptions end with the layer's pump.
  _s.hub.battle_invite_received.connect(*pump, [this](const json& invite) { _on_invite(invite); });
  _s.hub.invite_declined.connect(*pump, [this](const std::string& room, const std::string& name) {
    _on_declined(room, name);
  });
  _s.hub.match_found.connect(*pump, [this](const json&) { _on_match_found(); });
}

InviteNotifier::~InviteNotifier() {
  // The layer leaves the tree at once rather than through queue_free(): the pump and the popup's
  // buttons hold this notifier's address, and a later frame would call into a destroyed object.
  if (eng::CanvasLayer* layer = _layer.get()) {
    if (eng::Node* parent = layer->get_parent()) (void)parent->remove_child(*layer);
  }
}

// --- the queue -----------------------------------------------------------------------------------------

void InviteNotifier::_on_invite(const json& invite) {
  if (!invite.is_object() || frame::trimmed(frame::text(invite, "room_code")).empty()) return;
  json stamped = invite;
  stamped["_t"] = _now_ms();
  const std::string from = frame::id_text(invite, "from_id");
  // The sender's newer invite goes to the back: with A and B waiting, another from A leaves B,
  // then A.
  _queue.erase(std::remove_if(_queue.begin(), _queue.end(),
                              [&from](const json& q) { return frame::id_text(q, "from_id") == from; }),
               _queue.end());
  // The older invite of this sender goes without an answer; the newer one shows on a later frame.
  if (_current && frame::id_text(*_current, "from_id") == from) _close_popup();
  _queue.push_back(std::move(stamped));
}

bool InviteNotifier::_in_online_battle() const {
  return _s.scenes.current_scene_key() == "battle" && _s.progress.battle_mode() == GameManager::MODE_ONLINE_PVP;
}

// Other battles do not hold an invite back; the popup then carries loss_warning().
bool InviteNotifier::_is_held_back() const {
  return _s.scenes.current_scene_key() == "boot" || _in_online_battle() || _s.scenes.is_busy();
}

// An open popup takes the whole step: the queue waits and the hold-back rules are not asked, so a
// popup already shown keeps counting through a change of scene. Otherwise at most one invite
// leaves the queue per frame. Running out of time is answered as a decline.
void InviteNotifier::update(double dt) {
  if (_current) {
    _time_left -= dt;
    _refresh_timer();
    if (_time_left <= 0.0) decline();
    return;
  }
  if (_queue.empty() || _is_held_back()) return;
  json next = std::move(_queue.front());
  _queue.pop_front();
  // Milliseconds to seconds. An invite 10 s old opens with 20 s left; at 27 s or more it is
  // dropped, so a popup starts with more than 3 s.
  const double age = (_now_ms() - next.value("_t", 0.0)) / 1000.0;
  if (age >= TOO_OLD) return;  // dropped unseen, nothing is sent
  _open(std::move(next), ANSWER_TIME - age);
}

// Empty outside a battle and once the battle's result is in; without a battle_is_over callback the
// battle counts as still running. Modes other than campaign and tournament share the arena text.
std::string InviteNotifier::loss_warning() const {
  if (_s.scenes.current_scene_key() != "battle") return {};
  if (_s.battle_is_over && _s.battle_is_over()) return {};
  const std::string& mode = _s.progress.battle_mode();
  if (mode == GameManager::MODE_CAMPAIGN) return _s.i18n.t("invite_modal_warn_campaign");
  if (mode == GameManager::MODE_TOURNAMENT) return _s.i18n.t("invite_modal_warn_tournament");
  return _s.i18n.t("invite_modal_warn_arena");
}

// --- the popup -----------------------------------------------------------------------------------------

void InviteNotifier::_open(json invite, double time_left) {
  // Checked before _current is set, since has_open_modal() reads _current and must not report a
  // popup that was never made.
  eng::CanvasLayer* layer = _layer.get();
  if (!layer) return;
  _current = std::move(invite);
  _time_left = time_left;
  const eng::Vec2 vp = _s.viewport.get_size();
  // Taken once here, because the card's height and layout depend on it; it does not change while
  // the popup stands.
  const std::string warning = loss_warning();

  auto* root = layer->create_child<eng::Control>("InvitePopup");
  root->set_rect({{0, 0}, vp});
  root->set_mouse_filter(eng::MouseFilter::STOP);
  root->create_child<ModalDim>(DIM_OPACITY);  // a tap on it does nothing
  _popup = eng::ObjectRef<eng::Control>(root);

  const float w = card_width(vp, 40.0f, 660.0f);
  const float h = warning.empty() ? CARD_HEIGHT : CARD_HEIGHT_WARNED;
  const ScreenKit& kit = invite_kit();
  // The card sits a little above the middle: on a view 1280 high, a card of 500 leaves 351 above
  // and 429 below.
  eng::Panel* card = kit.panel(*root, {(vp.x - w) / 2.0f, 0.45f * (vp.y - h)}, {w, h}, {}, "InviteCard");
  const json& inv = *_current;
  const std::string sender = plain_name(frame::text(inv, "from_name"));
  const std::string name = sender.empty() ? std::string("?") : sender;
  centred(*card, _s.i18n.t("invite_modal_title"), 44.0f, ORANGE, {{20, 24}, {w - 40, 64}}, "InviteTitle");
  centred(*card, format_text(_s.i18n.t("invite_modal_text"), {name}), 34.0f, eng::Color::WHITE,
          {{24, 96}, {w - 48, 104}}, "InviteText");
  centred(*card, format_text(_s.i18n.t("invite_modal_trophies"), {frame::integer(inv, "from_trophies", 0)}), 26.0f, GOLD,
          {{24, 204}, {w - 48, 40}}, "InviteTrophies");
  if (!warning.empty())
    centred(*card, warning, 25.0f, AMBER, {{28, 252}, {w - 56, WARNING_BAND}}, "InviteWarning");
  // Timer and buttons hang from the card's bottom edge. At h = 500 the buttons start at 380 and
  // the timer at 328; at 600 they start at 480 and 428, which frees 252 to 348 for the warning.
  const float buttons_top = h - BUTTONS_ABOVE_BOTTOM;
  eng::Label* timer = centred(*card, "", 22.0f, TIMER, {{24, buttons_top - 52}, {w - 48, 36}}, "InviteTimer");
  _timer = eng::ObjectRef<eng::Label>(timer);
  _refresh_timer();

  // Two margins of 24 and a gap of 24 make the 72: with w = 660 each button is 294 wide, and the
  // second runs from 342 to 636.
  const float bw = (w - 72.0f) / 2.0f;
  eng::Button* yes = kit.button(*card, "InviteAcceptBtn", _s.i18n.t("invite_modal_accept"),
                                {{24, buttons_top}, {bw, BUTTON_HEIGHT}}, ACCEPT, 30.0f);
  eng::Button* no = kit.button(*card, "InviteDeclineBtn", _s.i18n.t("invite_modal_decline"),
                               {{48 + bw, buttons_top}, {bw, BUTTON_HEIGHT}}, DECLINE, 30.0f);
  yes->pressed.connect(*yes, [this] { accept(); });
  no->pressed.connect(*no, [this] { decline(); });

  pop_in(*card, 0.6f, POP_SECONDS);
  _s.audio.play_sfx("special");
  _s.platform.vibrate(VIBRATE_MS);
}

void InviteNotifier::_refresh_timer() {
  eng::Label* timer = _timer.get();
  if (!timer) return;
  // Rounded up, so 0.2 s still reads 1 and 0 shows only when the time is up; std::max covers the
  // last frame's overshoot.
  const int seconds = std::max(0, static_cast<int>(std::ceil(_time_left)));
  timer->set_text(format_text(_s.i18n.t("invite_modal_timer"), {seconds}));
}

// Sends nothing and may be called with no popup open. The popup is hidden now and freed later,
// because its own buttons' handlers get here.
void InviteNotifier::_close_popup() {
  _current.reset();
  _time_left = 0.0;
  if (eng::Control* popup = _popup.get()) {
    popup->set_visible(false);
    popup->queue_free();
  }
  _popup = {};
  _timer = {};
}

// --- answers -------------------------------------------------------------------------------------------

bool InviteNotifier::on_back_pressed() {
  if (!_current) return false;
  decline();
  return true;
}

void InviteNotifier::accept() { _answer(Answer::ACCEPT); }

void InviteNotifier::decline() { _answer(Answer::DECLINE); }

void InviteNotifier::_answer(Answer answer) {
  if (!_current) return;
  // Read before _close_popup(), which resets _current and the invite with it. That reset also
  // makes a second tap find nothing to answer.
  const std::string room = frame::room_code(frame::text(*_current, "room_code"));
  _s.audio.play_sfx("click");
  _close_popup();
  if (room.empty()) return;
  if (answer == Answer::ACCEPT) {
    // Accepting drops the other waiting invites unanswered; declining leaves them, and the next
    // may show on a later frame.
    _queue.clear();
    show_toast(_s.i18n.t("invite_accept_wait"), ACCEPT_TOAST);
    (void)_s.hub.accept_battle_invite(room);
    return;
  }
  _s.hub.send_invite_decline(room);
  _s.hub.decline_battle_invite(room);
}

void InviteNotifier::_on_declined(const std::string&, const std::string& name) {
  // Inside an online duel the news is dropped, not kept for later.
  if (_in_online_battle()) return;
  std::string who = plain_name(name);
  if (who.empty()) who = _s.i18n.t("invite_friend_fallback");
  show_toast(format_text(_s.i18n.t("invite_declined_toast"), {who}), DECLINED_TOAST);
}

void InviteNotifier::_on_match_found() {
  _close_popup();
  // Waiting invites are dropped as well, so none of them pops up after the match.
  _queue.clear();
}

// --- the toast -----------------------------------------------------------------------------------------

void InviteNotifier::show_toast(std::string_view text, eng::Color color) {
  eng::CanvasLayer* layer = _layer.get();
  if (!layer) return;
  if (eng::Panel* old = _toast.get()) {
    old->set_visible(false);
    old->queue_free();
  }
  const eng::Vec2 vp = _s.viewport.get_size();
  const float w = card_width(vp, 40.0f, 640.0f);
  eng::StyleBox box;
  box.bg_color = TOAST_FILL;
  box.corner_radius = 24.0f;
  box.border_width = 3.0f;
  box.border_color = color;
  auto* toast = layer->create_child<eng::Panel>(box, "InviteToast");
  toast->set_rect({{(vp.x - w) / 2.0f, TOAST_TOP}, {w, TOAST_HEIGHT}});
  toast->set_mouse_filter(eng::MouseFilter::IGNORE);
  centred(*toast, text, 27.0f, color, {{16, 0}, {w - 32, TOAST_HEIGHT}}, "InviteToastLabel");
  _toast = eng::ObjectRef<eng::Panel>(toast);
  // Shown in full for 3 s, faded over 0.4 s, then freed. The steps hold a plain pointer to the
  // toast, so the tween must not outlive it; the toast itself creates it.
  eng::Tween& tween = toast->create_tween();
  tween.interval(TOAST_SECONDS);
  tween.tween_method([toast](float a) { toast->set_opacity(std::clamp(a, 0.0f, 1.0f)); }, 1.0f, 0.0f, TOAST_FADE);
  tween.callback([toast] { toast->queue_free(); });
}

}  // namespace vx
