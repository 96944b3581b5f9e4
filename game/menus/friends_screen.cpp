// The friends screen's rows, tabs, cards, actions and refreshes.
#include "game/menus/friends_screen.h"

#include "engine/core/tween.h"
#include "engine/sys/clipboard.h"
#include "engine/ui/panel.h"
#include "game/core/text_format.h"
#include "game/menus/friends_weekly_modal.h"
#include "game/menus/vk_account_card.h"
#include "game/online/frame_fields.h"
#include "game/online/friends_records.h"

namespace vx {

namespace {

using json = nlohmann::json;

// Builds the friends page in fixed rows and keeps its list in step with the online hub. build()
// lays out the rows, connects the hub's signals, shows the first tab, and only then asks the hub
// for fresh lists. Hub signals and tab taps lead to _refill_tabs() for the counts and
// _rebuild_list() for the cards, both of which read through _list_of(), so the screen stores no
// list of its own. Card buttons carry ids or room codes back to the hub, and outcomes come back as
// toasts. Without a hub the page still builds, with empty lists and actions that reach no server.
constexpr eng::Color BACKGROUND{0.08f, 0.1f, 0.2f, 1.0f};
constexpr eng::Color PANEL_FILL{0.14f, 0.16f, 0.27f, 0.95f};
constexpr eng::Color PANEL_BORDER{0.55f, 0.8f, 1.0f, 0.22f};
constexpr eng::Color GREEN{0.22f, 0.72f, 0.42f, 1.0f};
constexpr eng::Color TAB_ON{0.24f, 0.72f, 0.42f, 1.0f};
constexpr eng::Color TAB_OFF{0.22f, 0.27f, 0.44f, 1.0f};
constexpr eng::Color WEEKLY_ORANGE{0.8f, 0.52f, 0.12f, 1.0f};
constexpr eng::Color DUEL_ORANGE{0.92f, 0.44f, 0.16f, 1.0f};
constexpr eng::Color JOIN_GREEN{0.24f, 0.68f, 0.42f, 1.0f};
constexpr eng::Color REMOVE_GREY{0.42f, 0.3f, 0.36f, 1.0f};
constexpr eng::Color BACK_BLUE{0.3f, 0.4f, 0.6f, 1.0f};
constexpr eng::Color CODE_BLUE{0.22f, 0.36f, 0.62f, 1.0f};
constexpr eng::Color VK_BLUE{0.0f, 0.47f, 1.0f, 1.0f};
constexpr eng::Color ONLINE_DOT{0.24f, 0.88f, 0.45f, 1.0f};
constexpr eng::Color OFFLINE_DOT{0.45f, 0.5f, 0.62f, 1.0f};
constexpr eng::Color INVITE_GOLD{1.0f, 0.86f, 0.3f, 1.0f};
constexpr eng::Color PALE_BLUE{0.88f, 0.94f, 1.0f, 1.0f};
constexpr eng::Color SUB_TEXT{0.78f, 0.86f, 1.0f, 0.9f};
constexpr float ROW_X = 16.0f;
constexpr float CARD_GAP = 12.0f;

// A round dot drawn as a shape: green for a friend who is online, grey otherwise.
class StatusDot final : public eng::Control {
public:
  // The dot ignores the mouse, so a press or a drag that starts on it is left to the card and the
  // scrolling list beneath.
  explicit StatusDot(eng::Color colour) : eng::Control("StatusDot"), _colour(colour) {
    set_mouse_filter(eng::MouseFilter::IGNORE);
  }

protected:
  void draw(eng::Canvas& c) override {
    // The radius comes from the width alone, so the control is expected to be square. At 34 by 34
    // the darker disc has radius 17 and the bright one 13, which leaves a rim of 4.
    const float r = get_size().x * 0.5f;
    c.draw_circle({r, r}, r, _colour.darkened(0.35f));
    c.draw_circle({r, r}, r - 4.0f, _colour);
  }

private:
  eng::Color _colour;
};

// The fallback is chosen after plain_name() has run, so a name that is missing and one that has
// nothing left after the cleaning are treated alike. The fallback itself is returned as given, so
// callers pass text that is already fit to show.
std::string text_or(const json& record, std::string_view key, std::string fallback) {
  std::string value = plain_name(frame::text(record, key));
  return value.empty() ? fallback : value;
}

}  // namespace

FriendsScreen::FriendsScreen(ScreenContext& context)
    : KitScreen("FriendsScreen", context, kit_styles::FRIENDS), _hub(context.hub) {}

void FriendsScreen::build() {
  add_background(BACKGROUND);
  _build_top_bar();
  _build_account_card();
  _build_add_row();
  // The 48 is two side margins of 16 and two gaps of 8. On a view 720 wide each tab gets (720 -
  // 48) / 3 = 224, so the tabs start at 16, 248 and 480, and the last ends at 704, 16 short of the
  // edge.
  const float tw = (vp().x - 48.0f) / 3.0f;
  for (std::size_t i = 0; i < TABS.size(); ++i) {
    const std::string tab(TABS[i]);
    _tabs[i] = kit().button(*this, "FriendsTab_" + tab, "", {{ROW_X + static_cast<float>(i) * (tw + 8.0f), 378}, {tw, 70}},
                            TAB_OFF, 23.0f);
    _tabs[i]->set_text_overflow(eng::TextOverflow::CLIP);
    // The tab name is captured by value because the string is local to the loop and is gone by the
    // time the button is pressed.
    _tabs[i]->pressed.connect(*this, [this, tab] {
      click();
      select_tab(tab);
    });
  }
  eng::Button* weekly =
      kit().button(*this, "WeeklyTopBtn", t("weekly_btn"), {{ROW_X, 460}, {vp().x - 32, 74}}, WEEKLY_ORANGE, 27.0f);
  weekly->pressed.connect(*this, [this] { open_weekly(); });
  // The layer must exist before select_tab() below, since _rebuild_list() moves it back to the top
  // each time it adds a new list.
  add_modal_layer();

  if (_hub) {
    OnlinePvP& hub = *_hub;
    hub.friends_updated.connect(*this, [this] { _on_friends_updated(); });
    // A new invite changes a count on any tab, but the cards are rebuilt only when the invites are
    // showing. On the other tabs the player keeps the list, and the scroll position, they had.
    hub.battle_invite_received.connect(*this, [this](const json&) {
      _refill_tabs();
      if (_current_tab == TAB_INVITES) _rebuild_list();
    });
    hub.room_created.connect(*this, [this](const std::string& room) {
      show_toast(format_text(t("friends_invite_sent"), {room}), GREEN_TOAST);
    });
    hub.friend_action_result.connect(*this, [this](bool ok, const std::string& m) { _on_action_result(ok, m); });
    hub.server_error.connect(*this, [this](const std::string& m) { show_toast("Сервер: " + m, RED_TOAST); });
  }
  // This comes after the tabs and the layer are built, because it writes to both, and before the
  // refresh below, so a list is already on show while the hub's answer is on its way.
  select_tab(TAB_LIST);

  // Signals are connected above before this first request, so an update that comes back at once is
  // not missed. The repeating refresh runs on a tween owned by a child node of the screen and
  // needs no timekeeping elsewhere. A connection is opened only from the disconnected state, which
  // leaves one already up or under way alone.
  if (_hub && _hub->is_friends_server_mode()) {
    _hub->refresh_friends();
    auto* timer = create_child<eng::Node>("FriendsAutoRefresh");
    eng::Tween& tick = timer->create_tween();
    tick.set_loops(0);
    tick.interval(REFRESH_SECONDS);
    tick.callback([this] {
      if (_hub) _hub->refresh_friends(true);
    });
    if (_hub->state() == ConnState::DISCONNECTED) (void)_hub->connect_to_server();
  }
}

// --- rows ------------------------------------------------------------------------------------------------

void FriendsScreen::_build_top_bar() {
  eng::Button* back = kit().button(*this, "BackBtn", t("back"), {{ROW_X, 26}, {150, 72}}, BACK_BLUE, 26.0f);
  back->pressed.connect(*this, [this] {
    click();
    context().scenes.goto_scene("menu");
  });
  eng::Label* title = kit().label(*this, t("friends_title"), 34.0f, eng::Color::WHITE, {}, "FriendsTitle");
  title->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  // The title fills what the two buttons leave. On a view 720 wide it starts at 174 and is 286
  // wide, ending at 460, 8 before the code button at 468.
  title->set_rect({{ROW_X + 158, 14}, {vp().x - 32 - 158 - 244, 96}});
  _my_code = kit().button(*this, "MyCodeBtn", "", {{vp().x - ROW_X - 236, 26}, {236, 72}}, CODE_BLUE, 22.0f);
  _my_code->set_text_overflow(eng::TextOverflow::CLIP);
  _my_code->set_text(format_text(t("friends_my_code"), {context().online.get_my_friend_code()}));
  _my_code->pressed.connect(*this, [this] {
    click();
    // The code is read at the moment of the tap, not captured when the button is built, because
    // _on_friends_updated() may have put a newer code on the button since.
    const std::string code = context().online.get_my_friend_code();
    (void)eng::set_clipboard_text(code);
    show_toast(format_text(t("friends_code_copied"), {code}), GREEN_TOAST);
  });
}

// One of three cards is built: the interactive one when the hub offers an account, the linked
// profile when there is both a token and a name to show, and otherwise the description with a
// login button that only shows a toast.
void FriendsScreen::_build_account_card() {
  const float w = vp().x - 32;
  // With sign-in at hand (a game server on this machine) the card signs in and out itself.
  if (OnlineAccount* account = _hub ? _hub->account() : nullptr) {
    auto* card = add_child(std::make_unique<VkAccountCard>(*this, *account, w, [] { return eng::get_clipboard_text(); }));
    card->set_position({ROW_X, 122});
    return;
  }
  eng::Panel* card = kit().row_panel(*this, {ROW_X, 122}, {w, 156}, PANEL_FILL, PANEL_BORDER, "VkProfileCard");
  // An absent hub gives an empty object, so the name lookup below works the same way and simply
  // yields no linked profile.
  const json profile = _hub ? _hub->user_profile() : json::object();
  const std::string name = plain_name(frame::text(profile, "display_name"));
  if (_hub && _hub->has_token() && !name.empty()) {
    eng::StyleBox round;
    round.bg_color = VK_BLUE;
    round.corner_radius = 44.0f;
    auto* badge = card->create_child<eng::Panel>(round, "VkBadge");
    badge->set_rect({{20, 34}, {88, 88}});
    badge->set_mouse_filter(eng::MouseFilter::IGNORE);
    eng::Label* vk = kit().label(*badge, "VK", 32.0f, eng::Color::WHITE);
    vk->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
    vk->set_rect({{0, 0}, {88, 88}});
    eng::Label* shown = kit().label(*card, name, 30.0f, eng::Color::WHITE, {}, "VkDisplayNameLabel");
    shown->set_rect({{124, 30}, {w - 140, 48}});
    eng::Label* status = kit().label(*card, format_text(t("vk_linked_status"), {context().online.get_my_friend_code()}),
                                     22.0f, BLUE_TOAST, {}, "VkStatusLabel");
    status->set_rect({{124, 84}, {w - 140, 40}});
    return;
  }
  eng::Label* desc = kit().label(*card, t("vk_card_desc"), 23.0f, PALE_BLUE, {}, "VkStatusLabel");
  desc->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  desc->set_wrap(eng::TextWrap::WORDS);
  desc->set_rect({{16, 8}, {w - 32, 64}});
  eng::Button* login = kit().button(*card, "VkLoginBtn", t("vk_login_btn"), {{16, 80}, {w - 32, 64}}, VK_BLUE, 24.0f);
  login->pressed.connect(*this, [this] {
    click();
    show_toast(t("online_pvp_wait_msg"), YELLOW_TOAST);
  });
}

void FriendsScreen::_build_add_row() {
  const float w = vp().x - 32;
  // The panel is only a backdrop: the input is a child of the screen, laid over it. On a view 720
  // wide the panel spans 16 to 472 and the input 28 to 460, an inset of 12 at each side; the add
  // button starts at 484. Changing one width means changing the other two.
  kit().row_panel(*this, {ROW_X, 290}, {w - 232, 76}, PANEL_FILL, PANEL_BORDER, "FriendCodeRow");
  _code_input = create_child<eng::LineEdit>("FriendCodeInput");
  _code_input->set_rect({{ROW_X + 12, 300}, {vp().x - 264 - 24, 56}});
  _code_input->set_placeholder(t("friends_add_placeholder"));
  _code_input->set_max_length(CODE_MAX_LENGTH);
  eng::TextStyle style;
  style.size = 26.0f;
  _code_input->set_text_style(style);
  eng::Button* add = kit().button(*this, "AddFriendBtn", t("friends_add_btn"), {{vp().x - ROW_X - 220, 290}, {220, 76}},
                                  GREEN, 25.0f);
  add->pressed.connect(*this, [this] { _add_friend(); });
}

// --- tabs and the list ----------------------------------------------------------------------------------

json FriendsScreen::_list_of(std::string_view tab) const {
  // The result is returned by value, so callers work on their own copy. Without a hub it is an
  // empty array, which gives counts of 0 and the empty box. Any tab name other than requests or
  // invites yields the friends list.
  if (!_hub) return json::array();
  if (tab == TAB_REQUESTS) return _hub->get_incoming_requests();
  if (tab == TAB_INVITES) return _hub->get_battle_invites();
  return _hub->get_friends_list();
}

void FriendsScreen::select_tab(std::string_view tab) {
  // The name is stored first because both calls below read _current_tab, one to colour the tab and
  // the other to choose the cards. Copying the view into a string also lets a caller pass the
  // result of current_tab().
  _current_tab = std::string(tab);
  _refill_tabs();
  _rebuild_list();
}

void FriendsScreen::_refill_tabs() {
  // These keys are matched to TABS by index, so the two arrays must keep the same order.
  constexpr std::array<std::string_view, 3> KEYS = {"friends_tab_list", "friends_tab_requests", "friends_tab_invites"};
  for (std::size_t i = 0; i < TABS.size(); ++i) {
    if (!_tabs[i]) continue;
    // Counts count every entry, records or not.
    const int count = static_cast<int>(_list_of(TABS[i]).size());
    _tabs[i]->set_text(format_text("%s (%d)", {t(KEYS[i]), count}));
    kit().style_button(*_tabs[i], TABS[i] == _current_tab ? TAB_ON : TAB_OFF, 23.0f);
  }
}

// The player's own code is rewritten along with the lists, since it too can change with an update
// from the hub.
void FriendsScreen::_on_friends_updated() {
  if (_my_code) _my_code->set_text(format_text(t("friends_my_code"), {context().online.get_my_friend_code()}));
  _refill_tabs();
  _rebuild_list();
}

// The whole list is replaced on each call, so scroll position is not kept. The old guard is
// dropped first, then the old list is hidden at once because queue_free() removes it only later;
// without hiding it, both lists could be drawn together.
void FriendsScreen::_rebuild_list() {
  ++_rebuilds;
  _guard = {};
  if (_list) {
    _list->set_visible(false);
    _list->queue_free();
  }
  _list = create_child<eng::ScrollList>("FriendsList");
  // The list ends 14 above the bottom of the view: it starts at 546 and is 560 shorter than the
  // view, so on a view 1280 high it is 720 tall and ends at 1266.
  _list->set_rect({{ROW_X, LIST_TOP}, {vp().x - 32, vp().y - 560}});
  _list->get_content().set_separation(CARD_GAP);
  _list->get_content().set_mouse_filter(eng::MouseFilter::PASS);
  _list->get_content().set_name("FriendsListVBox");
  // The guard must be attached before any card is added, because _add_card() connects its buttons
  // through it.
  _guard = ScrollDragGuard::attach(_list);
  // The modal layer stays on top of the new list.
  if (ModalLayer* layer = modal_layer()) move_child(*layer, get_child_count() - 1);
  const float w = vp().x - 32;
  int cards = 0;
  for (const json& entry : _list_of(_current_tab)) {
    // An entry that is not an object gets no card, though the tab's count includes it. A list
    // holding one such entry therefore shows a count of 1 above the empty box.
    if (!entry.is_object()) continue;
    ++cards;
    if (_current_tab == TAB_REQUESTS) {
      _add_request_card(entry, w);
    } else if (_current_tab == TAB_INVITES) {
      _add_invite_card(entry, w);
    } else {
      _add_friend_card(entry, w);
    }
  }
  if (cards > 0) return;
  _add_empty_box(_current_tab == TAB_REQUESTS  ? "friends_empty_requests"
                 : _current_tab == TAB_INVITES ? "friends_empty_invites"
                                               : "friends_empty_list",
                 w);
}

void FriendsScreen::_add_empty_box(std::string_view key, float w) {
  eng::Panel* box = kit().row_panel(_list->get_content(), {0, 0}, {w, 170}, PANEL_FILL, PANEL_BORDER, "FriendsEmptyBox");
  box->set_custom_minimum_size({w, 170});
  box->set_mouse_filter(eng::MouseFilter::PASS);
  eng::Label* text = kit().label(*box, t(key), 26.0f, PALE_BLUE.with_alpha(0.85f), {}, "FriendsEmptyText");
  text->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  text->set_wrap(eng::TextWrap::WORDS);
  text->set_rect({{20, 0}, {w - 40, 170}});
}

// Every card: a title, a line below it, an action button and a ✖ at its right end. Card buttons do
// nothing after a drag of the list.
eng::Panel* FriendsScreen::_add_card(const CardSpec& spec, float w) {
  eng::Panel* card = kit().row_panel(_list->get_content(), {0, 0}, {w, spec.height}, PANEL_FILL, PANEL_BORDER, spec.name);
  card->set_custom_minimum_size({w, spec.height});
  card->set_mouse_filter(eng::MouseFilter::PASS);
  card->set_clip_contents(true);
  // The texts end 300 before the card's right edge. The action button starts at 94 plus its own
  // width from that edge, so an action up to 206 wide stays clear of them. With a width of 196 it
  // starts 290 from the edge, leaving 10 between.
  const float text_w = w - spec.left - 300;
  kit().label(*card, spec.title, spec.title_size, spec.title_color, {}, spec.title_name)
      ->set_rect({{spec.left, 22}, {text_w, 48}});
  kit().label(*card, spec.info, 23.0f, SUB_TEXT, {}, spec.info_name)->set_rect({{spec.left, 78}, {text_w, 40}});
  const float y = (spec.height - 80) / 2;
  eng::Button* action = kit().button(*card, spec.action_name, spec.action_text,
                                     {{w - 16 - 66 - 12 - spec.action_width, y}, {spec.action_width, 80}},
                                     spec.action_color, 25.0f);
  // The action is copied out of the spec, which is a local or a temporary of the caller and does
  // not outlive this call. The same holds for the drop button below.
  _guard.connect_tap(*action, [this, act = spec.action] {
    click();
    act();
  });
  eng::Button* drop =
      kit().button(*card, spec.drop_name, t("friends_remove_btn"), {{w - 16 - 66, y}, {66, 80}}, REMOVE_GREY, 26.0f);
  _guard.connect_tap(*drop, [this, act = spec.drop] {
    click();
    act();
  });
  return card;
}

// The title falls back in steps: the display name, then the friend code, then a fixed word. The
// code joins the info line only when there is one, so no separator is left dangling. With 120
// trophies and the code VX-A7K2 the line reads "🏆 120  •  VX-A7K2".
void FriendsScreen::_add_friend_card(const json& f, float w) {
  const std::string id = frame::id_text(f, "id");
  const std::string code = plain_name(frame::text(f, "friend_code"));
  std::string line = format_text("🏆 %d", {frame::integer(f, "trophies", 0)});
  if (!code.empty()) line += "  •  " + code;
  // CardSpec is filled by position, here and in the other two card builders. Swapping two
  // neighbouring fields of the same type in the header would still compile and put the values in
  // the wrong places.
  CardSpec spec{"FriendCard_" + id, 146.0f, 70.0f,
                text_or(f, "display_name", code.empty() ? std::string("Friend") : code), "FriendName", 30.0f,
                eng::Color::WHITE, line, "FriendInfo", "InviteBattleBtn", t("friends_invite_btn"), 190.0f, DUEL_ORANGE,
                [this, id] { _challenge(id); }, "RemoveFriendBtn", [this, id] {
                  if (_hub) (void)_hub->remove_friend(id);
                }};
  eng::Panel* card = _add_card(spec, w);
  auto* dot = card->create_child<StatusDot>(frame::boolean(f, "online", false) ? ONLINE_DOT : OFFLINE_DOT);
  // The dot spans 20 to 54, which is why this card's texts start at 70 rather than 24. At a height
  // of 146 it sits at 56, centred.
  dot->set_rect({{20, (spec.height - 34) / 2}, {34, 34}});
}

// The info line shows the friend code, or the cleaned id when no code came. The buttons always
// send the id, never the text on show.
void FriendsScreen::_add_request_card(const json& r, float w) {
  const std::string id = frame::id_text(r, "id");
  const std::string code = plain_name(frame::text(r, "friend_code"));
  (void)_add_card(CardSpec{"RequestCard_" + id, 142.0f, 24.0f,
                           text_or(r, "display_name", code.empty() ? std::string("Player") : code), "RequestName", 29.0f,
                           eng::Color::WHITE, "ID: " + (code.empty() ? plain_name(id) : code), "RequestInfo",
                           "AcceptRequestBtn", t("friends_accept_btn"), 196.0f, GREEN,
                           [this, id] {
                             if (_hub) (void)_hub->accept_friend_request(id);
                           },
                           "DeclineRequestBtn",
                           [this, id] {
                             if (_hub) (void)_hub->decline_friend_request(id);
                           }},
                  w);
}

void FriendsScreen::_add_invite_card(const json& inv, float w) {
  // The room code from frame::room_code() names the card and goes back to the hub on accept or
  // decline, while the label shows it through plain_name(). Keep the two apart, so that display
  // cleaning does not alter what is sent.
  const std::string room = frame::room_code(frame::text(inv, "room_code"));
  const std::string line = format_text("%s  •  🏆 %d", {format_text(t("online_pvp_room_code_lbl"), {plain_name(room)}),
                                                        frame::integer(inv, "from_trophies", 0)});
  (void)_add_card(CardSpec{"InviteCard_" + room, 146.0f, 24.0f, "⚔ " + text_or(inv, "from_name", "Friend"), "InviteFrom",
                           29.0f, INVITE_GOLD, line, "InviteInfo", "AcceptInviteBtn", t("friends_invite_btn"), 196.0f,
                           JOIN_GREEN, [this, room] { _join(room); }, "DeclineInviteBtn",
                           [this, room] {
                             if (_hub) _hub->decline_battle_invite(room);
                           }},
                  w);
}

// --- actions ------------------------------------------------------------------------------------------

void FriendsScreen::_add_friend() {
  click();
  if (!_hub || !_code_input) return;
  const std::string typed = _code_input->get_text();
  // The code is noted before the hub is called, so that a result signalled during the call already
  // finds it for its message in _on_action_result().
  _last_code = friends::normalized_code(typed);
  const json answer = _hub->add_friend_by_code(typed);
  // A success empties the field and leaves the message to the hub's result signal. A failure keeps
  // the typed text so the player can correct it, and shows the reason as a text key, with a
  // default when the answer names none.
  if (frame::boolean(answer, "ok", false)) {
    _code_input->set_text("");
    return;
  }
  show_toast(t(frame::text(answer, "reason", "friends_invalid_code")), RED_TOAST);
}

void FriendsScreen::_on_action_result(bool ok, const std::string& message) {
  // Only the game's own texts are filled with the code; a server's message is shown as it came.
  std::string text = context().i18n.has_key(message) ? format_text(t(message), {_last_code}) : plain_name(message, 120);
  show_toast(text, ok ? GREEN_TOAST : RED_TOAST);
}

void FriendsScreen::_challenge(const std::string& friend_id) {
  if (!_hub) return;
  const json answer = _hub->invite_friend_to_battle(friend_id);
  if (!frame::boolean(answer, "ok", false)) {
    show_toast(t("friends_battle_soon"), YELLOW_TOAST);
    return;
  }
  show_toast("Вызов отправлен! Ожидание друга...", GREEN_TOAST);
}

void FriendsScreen::_join(const std::string& room_code) {
  show_toast("Входим в бой...", GREEN_TOAST);
  // A missing hub and a refused invite end the same way: the test stops at the null pointer before
  // any call is made through it, and the second toast follows the first.
  if (!_hub || !_hub->accept_battle_invite(room_code)) show_toast(t("friends_battle_soon"), YELLOW_TOAST);
}

// --- the weekly board and the back key ------------------------------------------------------------------

void FriendsScreen::open_weekly() {
  ModalLayer* layer = modal_layer();
  if (!layer || !_hub) return;
  // The toast callback holds this screen. That works because the modal sits in this screen's own
  // layer and reports through its owner.
  WeeklyModal::open_in(*layer, kit(), vp(),
                       WeeklyModalServices{*_hub, context().i18n, context().audio,
                                           [this](const std::string& text, eng::Color c) { show_toast(text, c); }});
}

bool FriendsScreen::_weekly_open() const {
  const ModalLayer* layer = modal_layer();
  // The modal is recognised by the name its constructor gives it, so renaming it there means
  // renaming it here.
  return layer && layer->has_modal() && layer->modal()->get_name() == "WeeklyModal";
}

// Back undoes one level at a time: an open modal is closed first, and only with none open does the
// screen leave for the menu. A true result from _weekly_open() also means the layer is not null.
// The key is reported as handled on each path.
bool FriendsScreen::on_back_pressed() {
  ModalLayer* layer = modal_layer();
  if (_weekly_open()) {
    layer->clear();
    return true;
  }
  if (layer && layer->has_modal()) {
    click();
    close_modal();
    return true;
  }
  click();
  context().scenes.goto_scene("menu");
  return true;
}

}  // namespace vx
