// The online lobby's two variants, its refresh from the hub's state and its presses.
#include "game/menus/online_lobby_modal.h"

#include "engine/ui/line_edit.h"
#include "game/core/text_format.h"
#include "game/menus/kit/kit_style.h"
#include "game/menus/kit/screen_kit.h"
#include "game/online/frame_fields.h"

namespace vx {

namespace {

constexpr float DIM_OPACITY = 0.76f;
constexpr eng::Color GREEN{0.22f, 0.72f, 0.42f, 1.0f};
constexpr eng::Color RED{0.76f, 0.3f, 0.28f, 1.0f};
constexpr eng::Color VIOLET{0.52f, 0.36f, 0.82f, 1.0f};
constexpr eng::Color BLUE{0.28f, 0.46f, 0.86f, 1.0f};
constexpr eng::Color GREY{0.36f, 0.38f, 0.46f, 1.0f};
constexpr eng::Color GOLD{1.0f, 0.84f, 0.3f, 1.0f};
constexpr eng::Color AMBER{0.55f, 0.38f, 0.08f, 1.0f};
constexpr eng::Color LIGHT_BLUE{0.4f, 0.85f, 1.0f, 1.0f};
constexpr eng::Color ROOM_GREEN{0.35f, 0.95f, 0.55f, 1.0f};
constexpr eng::Color CODE_RED{1.0f, 0.45f, 0.4f, 1.0f};
constexpr eng::Color WAIT_YELLOW{1.0f, 0.84f, 0.28f, 1.0f};

// The kit is built on the first call and then shared, so it does not depend on the order in which
// globals of other source files are initialised.
const ScreenKit& lobby_kit() {
  static const ScreenKit kit{kit_styles::LOBBY};
  return kit;
}

// The controls that the live lobby refreshes; owned by the card's nodes.
struct LiveControls {
  // These are plain pointers, valid only while the card stands. Handlers that use them must be
  // connected to the card or one of its controls.
  eng::Label* status = nullptr;
  eng::Button* find = nullptr;
  eng::Label* room = nullptr;
  eng::LineEdit* code = nullptr;
};

// Rewrites the status, the find button and the room line from the hub's current state, keeping
// nothing from earlier calls, so it can run at any time and any number of times.
void refresh(const LiveControls& c, const LobbyServices& s) {
  const ConnState state = s.hub.state();
  std::string_view status = "online_pvp_status_offline";
  bool searching = false;
  // There is no default case: a state that is not listed keeps the offline text, and compilers can
  // warn about it.
  switch (state) {
    case ConnState::CONNECTING: status = "online_pvp_status_connecting"; break;
    case ConnState::CONNECTED:
    case ConnState::IN_ROOM:
    case ConnState::IN_MATCH: status = "online_pvp_status_online"; break;
    case ConnState::MATCHMAKING:
      status = "online_pvp_status_searching";
      searching = true;
      break;
    case ConnState::DISCONNECTED:
    case ConnState::DISABLED: break;
  }
  c.status->set_text(s.i18n.t(status));
  c.find->set_text(s.i18n.t(searching ? "online_pvp_cancel_btn" : "online_pvp_find_btn"));
  // The one button both starts and cancels a search, so its colour has to change together with its
  // text.
  lobby_kit().style_button(*c.find, searching ? RED : GREEN, 22.0f);
  const std::string& room = s.hub.active_room_code();
  // An empty code clears the line, so the code of a room that was left does not linger.
  c.room->set_text(room.empty() ? std::string() : format_text(s.i18n.t("online_pvp_room_code_lbl"), {room}));
}

eng::Label* centred_label(eng::Node& card, std::string_view text, float size, eng::Color color, eng::Rect2 rect,
                          std::string name) {
  eng::Label* l = lobby_kit().label(card, text, size, color, {}, std::move(name));
  l->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  l->set_wrap(eng::TextWrap::WORDS);
  l->set_rect(rect);
  return l;
}

void toast(const OpenIn& args, const std::string& text, eng::Color color) {
  // The host may leave on_toast unset, and calling an empty std::function would throw.
  if (args.on_toast) args.on_toast(text, color);
}

void build_live(eng::Panel& card, float w, const OpenIn& args, const LobbyServices& s) {
  const ScreenKit& kit = lobby_kit();
  // Shared between the join handler and the hub subscriptions, which outlast this call. It keeps
  // the struct alive, not the controls it points to.
  auto c = std::make_shared<LiveControls>();
  c->status = centred_label(card, s.i18n.t("online_pvp_status_offline"), 20.0f, {1, 1, 1, 0.9f}, {{20, 96}, {w - 40, 56}},
                            "OnlinePvPStatus");
  c->find = kit.button(card, "OnlinePvPFindBtn", s.i18n.t("online_pvp_find_btn"), {{24, 162}, {w - 48, 76}}, GREEN, 22.0f);
  eng::Button* create =
      kit.button(card, "OnlinePvPCreateBtn", s.i18n.t("online_pvp_create_room"), {{24, 252}, {w - 48, 68}}, VIOLET, 20.0f);
  c->room = centred_label(card, "", 24.0f, GOLD, {{20, 330}, {w - 40, 40}}, "OnlinePvPRoomLabel");
  kit.row_panel(card, {24, 380}, {w - 48, 80}, RowLook::PLAIN, "OnlinePvPCodeRow");
  c->code = card.create_child<eng::LineEdit>("OnlinePvPCodeInput");
  // The width leaves room for the join button: on a 620 px card the field spans 36 to 418 and the
  // button 430 to 584, inside a row from 24 to 596.
  c->code->set_rect({{36, 392}, {w - 48 - 24 - 154 - 12, 56}});
  c->code->set_placeholder(s.i18n.t("online_pvp_code_placeholder"));
  c->code->set_max_length(OnlinePvPModal::CODE_MAX_LENGTH);
  eng::TextStyle style;
  style.size = 24.0f;
  c->code->set_text_style(style);
  eng::Button* join =
      kit.button(card, "OnlinePvPJoinBtn", s.i18n.t("online_pvp_join_room"), {{w - 24 - 12 - 154, 392}, {154, 56}}, BLUE, 22.0f);

  // The handlers run after this function has returned, so they capture copies and not the
  // reference parameters.
  const LobbyServices services = s;
  const OpenIn host = args;
  c->find->pressed.connect(*c->find, [services, host] {
    services.audio.play_sfx("click");
    // The press asks the hub for its state instead of trusting the button's text. A running search
    // is cancelled, and the return keeps the same press from starting a new one.
    if (services.hub.state() == ConnState::MATCHMAKING) {
      services.hub.cancel_matchmaking();
      return;
    }
    toast(host, "Поиск соперника...", LIGHT_BLUE);
    services.hub.find_random_match();
  });
  create->pressed.connect(*create, [services, host] {
    services.audio.play_sfx("click");
    toast(host, "Создаём комнату для друга...", LIGHT_BLUE);
    services.hub.create_friend_room();
  });
  join->pressed.connect(*join, [services, host, c] {
    services.audio.play_sfx("click");
    const std::string code = frame::room_code(c->code->get_text());
    // When room_code yields nothing, the placeholder text is shown again as a red hint and no
    // request goes to the hub.
    if (code.empty()) {
      toast(host, services.i18n.t("online_pvp_code_placeholder"), CODE_RED);
      return;
    }
    toast(host, format_text("Подключаемся к комнате %s...", {code}), LIGHT_BLUE);
    services.hub.join_friend_room(code);
  });
  // The subscriptions live as long as the card: they end when the host empties its layer.
  s.hub.state_changed.connect(card, [c, services](int, const std::string&) { refresh(*c, services); });
  s.hub.room_created.connect(card, [c, services, host](const std::string& room) {
    // The line is filled from the signal's own code, without waiting for a state change to trigger
    // refresh.
    c->room->set_text(format_text(services.i18n.t("online_pvp_room_code_lbl"), {room}));
    toast(host, format_text("Комната %s готова! Ожидаем соперника...", {room}), ROOM_GREEN);
  });
  // The hub may already be busy when the lobby opens: during a search, this turns the fresh green
  // find button into a red cancel button.
  refresh(*c, s);
  // Connects only from DISCONNECTED, so reopening the lobby does not disturb a connection, room or
  // search in progress. It comes after the subscriptions so that state changes made during the
  // call reach the card, which is also why the result can be dropped.
  if (s.hub.state() == ConnState::DISCONNECTED) (void)s.hub.connect_to_server();
}

// The variant for a disabled server. It subscribes to nothing and its action button only shows a
// toast, so the hub is never called from here.
void build_soon(eng::Panel& card, float w, const OpenIn& args, const LobbyServices& s) {
  const ScreenKit& kit = lobby_kit();
  eng::Panel* badge = kit.row_panel(card, {w / 2 - 150, 92}, {300, 50}, AMBER, GOLD, "OnlinePvPSoonBadge");
  centred_label(*badge, s.i18n.t("online_pvp_soon_badge"), 22.0f, GOLD, {{0, 0}, {300, 50}}, "BadgeText");
  centred_label(card, s.i18n.t("online_pvp_soon_desc"), 18.0f, {1, 1, 1, 0.9f}, {{24, 152}, {w - 48, 70}},
                "OnlinePvPSoonDesc");
  for (int i = 0; i < 3; ++i) {
    const std::string key = "online_pvp_feat_" + std::to_string(i + 1);
    eng::Label* row = kit.label(card, s.i18n.t(key), 17.0f, {0.85f, 0.92f, 1.0f, 1.0f}, {}, "Feature" + std::to_string(i + 1));
    row->set_wrap(eng::TextWrap::WORDS);
    // Rows start at 236, 298 and 360. The last one ends at 416, 8 px above the button, so a fourth
    // row would need a new layout.
    row->set_rect({{32, 236.0f + 62.0f * static_cast<float>(i)}, {w - 64, 56}});
  }
  const std::string text = s.i18n.t("online_pvp_find_btn") + " • " + s.i18n.t("coming_soon");
  eng::Button* preview = kit.button(card, "OnlinePvPSoonActionBtn", text, {{24, 424}, {w - 48, 64}}, GREY, 20.0f);
  const LobbyServices services = s;
  const OpenIn host = args;
  preview->pressed.connect(*preview, [services, host] {
    services.audio.play_sfx("click");
    toast(host, services.i18n.t("online_pvp_wait_msg"), WAIT_YELLOW);
  });
}

}  // namespace

// The variant is chosen once, at opening; a later change of is_server_enabled shows only when the
// lobby is opened again. The friends and close buttons are common to both variants and are placed
// from the card's bottom edge.
eng::Panel* OnlinePvPModal::open_in(const OpenIn& args, const LobbyServices& services) {
  const float w = card_width(args.vp, 32.0f, 620.0f);
  eng::Panel* card = open_in_frame(args, lobby_kit(), DIM_OPACITY, {w, CARD_HEIGHT}, 0.86f, 0.18);
  card->set_name("OnlinePvPCard");
  centred_label(*card, services.i18n.t("online_pvp_title"), 28.0f, {1, 1, 1, 1}, {{20, 24}, {w - 40, 56}}, "OnlinePvPTitle");
  if (services.hub.is_server_enabled()) {
    build_live(*card, w, args, services);
  } else {
    build_soon(*card, w, args, services);
  }
  const LobbyServices s = services;
  const OpenIn host = args;
  eng::Button* friends = lobby_kit().button(*card, "OnlinePvPFriendsBtn", services.i18n.t("online_pvp_friends_btn"),
                                            {{24, CARD_HEIGHT - 156}, {w - 48, 62}}, BLUE, 20.0f);
  friends->pressed.connect(*friends, [s, host] {
    s.audio.play_sfx("click");
    // The lobby is closed before the scene change is requested. A host without on_close still gets
    // the change.
    if (host.on_close) host.on_close();
    s.scenes.goto_scene("friends");
  });
  eng::Button* close =
      lobby_kit().button(*card, "OnlinePvPCloseBtn", services.i18n.t("close"), {{24, CARD_HEIGHT - 86}, {w - 48, 62}}, GREY, 20.0f);
  // No sound is played here: the close that MainMenu describes for its cards plays "click" itself.
  close->pressed.connect(*close, [host] {
    if (host.on_close) host.on_close();
  });
  return card;
}

}  // namespace vx
