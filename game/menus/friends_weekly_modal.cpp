// The weekly board's card, its rows and the claim.
#include "game/menus/friends_weekly_modal.h"

#include "game/core/text_format.h"
#include "game/menus/kit/modal_card.h"
#include "game/menus/kit/modal_dim.h"
#include "game/online/friends_records.h"
#include "game/online/frame_fields.h"
#include "game/online/online_http.h"
#include "game/online/weekly_board.h"

namespace vx {

namespace {

using json = nlohmann::json;

// Shows the weekly board as a card over the screen and lets the player claim a prize from it.
// open_in() puts the card up with a loading text and starts the request; fill() turns the answer
// into rows and reveals the claim button if there is something to claim. claim() then sends the
// second request and _claimed() settles the button. Both answers arrive later through a reference
// that may find the modal gone, so neither touches it without checking.
constexpr eng::Color GOLD_TITLE{1.0f, 0.84f, 0.28f, 1.0f};
constexpr eng::Color CARD_FILL{0.11f, 0.13f, 0.25f, 1.0f};
constexpr eng::Color ME_FILL{0.2f, 0.3f, 0.52f, 0.96f};
constexpr eng::Color OTHER_FILL{0.14f, 0.17f, 0.3f, 0.96f};
constexpr eng::Color GOLD_BORDER{1.0f, 0.84f, 0.3f, 1.0f};
constexpr eng::Color PALE_BORDER{0.55f, 0.8f, 1.0f, 0.25f};
constexpr eng::Color WINS_GOLD{1.0f, 0.86f, 0.35f, 1.0f};
constexpr eng::Color CLAIM_ORANGE{0.86f, 0.5f, 0.12f, 1.0f};
constexpr eng::Color CLOSE_GREY{0.3f, 0.36f, 0.52f, 1.0f};
// The hint runs from 84 to 220, the info line from 222 to 262, and the list starts at 268. A
// taller hint needs the other two moved down as well.
constexpr float HINT_BAND = 136.0f;
constexpr float LIST_FROM_TOP = 268.0f;
constexpr float LIST_FROM_BOTTOM = 200.0f;

eng::Label* centred(const ScreenKit& kit, eng::Node& parent, std::string_view text, float size, eng::Color color,
                    eng::Rect2 rect, std::string name) {
  eng::Label* l = kit.label(parent, text, size, color, {}, std::move(name));
  l->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  l->set_wrap(eng::TextWrap::WORDS);
  l->set_rect(rect);
  return l;
}

}  // namespace

WeeklyModal::WeeklyModal(const ScreenKit& kit, eng::Vec2 vp, WeeklyModalServices services)
    : eng::Control("WeeklyModal"), _kit(kit), _s(std::move(services)) {
  set_rect({{0, 0}, vp});
  // The modal covers the whole view and stops the mouse, so taps beside the card do not reach the
  // screen beneath.
  set_mouse_filter(eng::MouseFilter::STOP);
  create_child<ModalDim>(DIM_OPACITY);  // a tap on it does nothing
  // The height is capped at 1120 and otherwise leaves 60 of the view free: a view 1280 high gives
  // 1120, one 1000 high gives 940.
  const eng::Vec2 size{card_width(vp, 24.0f, 690.0f), std::min(vp.y - 60.0f, 1120.0f)};
  eng::Panel* card = centred_card(kit, *this, vp, size, "WeeklyCard");
  card->set_style(kit.panel_box(CARD_FILL));  // opaque: the screen's cards never show through
  const float w = size.x;
  centred(kit, *card, _s.i18n.t("weekly_title"), 40.0f, GOLD_TITLE, {{20, 20}, {w - 40, 60}}, "WeeklyTitle");
  centred(kit, *card, _s.i18n.t("weekly_hint"), 23.0f, {1, 1, 1, 0.9f}, {{28, 84}, {w - 56, HINT_BAND}}, "WeeklyHint");
  _info = centred(kit, *card, _s.i18n.t("weekly_loading"), 25.0f, eng::Color::WHITE, {{20, 222}, {w - 40, 40}},
                  "WeeklyInfo");
  _list = card->create_child<eng::ScrollList>("WeeklyList");
  _list->set_rect({{20, LIST_FROM_TOP}, {w - 40, size.y - LIST_FROM_TOP - LIST_FROM_BOTTOM}});
  _list->get_content().set_separation(10.0f);
  _claim = kit.button(*card, "WeeklyClaimBtn", "", {{24, size.y - 190 - 80}, {w - 48, 80}}, CLAIM_ORANGE, 25.0f);
  // The button stays hidden until fill() reads a claimable board, so it cannot be pressed while
  // loading or after a failed load.
  _claim->set_visible(false);
  _claim->pressed.connect(*_claim, [this] { claim(); });
  eng::Button* close =
      kit.button(*card, "WeeklyCloseBtn", _s.i18n.t("close"), {{(w - 320) / 2, size.y - 96 - 78}, {320, 78}}, CLOSE_GREY);
  close->pressed.connect(*close, [this] {
    _s.audio.play_sfx("click");
    // Emptying the layer lets taps through to the screen again.
    if (auto* layer = dynamic_cast<ModalLayer*>(get_parent())) {
      // Nothing of the modal is used after clear(), since the layer gives it up there; hence the
      // return straight after.
      layer->clear();
      return;
    }
    // This path serves a modal whose parent is not a modal layer. It is hidden now because
    // queue_free() removes it only later.
    set_visible(false);
    queue_free();
  });
  pop_in(*card, 0.86f, 0.18);
}

// The modal goes up before the request, so the loading text shows at once. If the layer gives back
// no modal, no request is sent and the result is null.
WeeklyModal* WeeklyModal::open_in(ModalLayer& layer, const ScreenKit& kit, eng::Vec2 vp, const WeeklyModalServices& s) {
  s.audio.play_sfx("click");
  auto* modal = layer.open(std::make_unique<WeeklyModal>(kit, vp, s));
  if (!modal) return nullptr;
  // A late answer finds the modal gone and changes nothing.
  s.hub.fetch_weekly_leaderboard([ref = eng::ObjectRef<WeeklyModal>(modal)](int status, const std::optional<json>& body) {
    // The reference can still resolve while the modal waits to be freed, so the deletion mark is
    // checked too.
    if (WeeklyModal* open = ref.get(); open && !open->is_queued_for_deletion()) open->fill(status, body);
  });
  return modal;
}

// Status 401 asks the player to log in. Any other failure shows the general error, and so does a
// success whose body is missing or is not an object. Rows are added to the list without clearing
// it, so this is meant to run once for each modal.
void WeeklyModal::fill(int status, const std::optional<json>& body) {
  if (!is_success(status) || !body || !body->is_object()) {
    _info->set_text(_s.i18n.t(status == 401 ? "weekly_need_login" : "weekly_error"));
    return;
  }
  const WeeklyBoard board = read_weekly_board(*body);
  _info->set_text(format_text(_s.i18n.t("weekly_ends_in"), {board.days_left(), board.hours_left()}));
  const float w = _list->get_size().x;
  const std::string you = _s.i18n.t("weekly_you");
  for (std::size_t i = 0; i < board.rows.size(); ++i) {
    const WeeklyRow& row = board.rows[i];
    eng::Panel* panel = _kit.row_panel(_list->get_content(), {0, 0}, {w, ROW_HEIGHT}, row.me ? ME_FILL : OTHER_FILL,
                                       is_podium(row) ? GOLD_BORDER : PALE_BORDER, "WeeklyRow_" + std::to_string(i + 1));
    panel->set_custom_minimum_size({w, ROW_HEIGHT});
    panel->set_mouse_filter(eng::MouseFilter::PASS);
    panel->set_clip_contents(true);
    eng::Label* left = _kit.label(*panel, place_mark(row) + "  " + row_name(row, you), 27.0f, eng::Color::WHITE, {},
                                  "WeeklyRowName");
    left->set_align(eng::HAlign::LEFT, eng::VAlign::CENTER);
    left->set_rect({{18, 0}, {w - 150, ROW_HEIGHT}});
    eng::Label* right = _kit.label(*panel, format_text("⚔ %d", {row.wins}), 28.0f, WINS_GOLD, {}, "WeeklyRowWins");
    right->set_align(eng::HAlign::RIGHT, eng::VAlign::CENTER);
    right->set_rect({{w - 140, 0}, {122, ROW_HEIGHT}});
  }
  // The note follows the rows and does not replace them: a board whose players all have no wins
  // shows both.
  if (!board.has_wins()) {
    eng::Label* empty = _kit.label(_list->get_content(), _s.i18n.t("weekly_empty"), 24.0f, {0.88f, 0.94f, 1.0f, 0.85f},
                                   {}, "WeeklyEmpty");
    empty->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
    empty->set_wrap(eng::TextWrap::WORDS);
    empty->set_custom_minimum_size({w, 84});
  }
  if (board.claimable) {
    _claim->set_text(format_text(_s.i18n.t("weekly_claim_btn"), {board.last_place, _chest_name(board.chest)}));
    _claim->set_visible(true);
  }
}

// Serves the claim button's text and the message after a claim, so both name a chest in the same
// way.
std::string WeeklyModal::_chest_name(const std::string& chest) const {
  // A chest the game does not know is shown as the server's plain text, never looked up.
  if (!friends::is_prize_chest(chest)) return plain_name(chest);
  return _s.i18n.t("chest_" + chest);
}

void WeeklyModal::claim() {
  _s.audio.play_sfx("click");
  // Disabled before the request goes out, so a second tap cannot send another claim while the
  // first is pending. Only a failed answer enables it again.
  _claim->set_disabled(true);
  _s.hub.claim_weekly_reward([ref = eng::ObjectRef<WeeklyModal>(this)](int status, const std::optional<json>& body) {
    if (WeeklyModal* open = ref.get(); open && !open->is_queued_for_deletion()) open->_claimed(status, body);
  });
}

void WeeklyModal::_claimed(int status, const std::optional<json>& body) {
  // A good status alone is not enough: the body must be an object whose "ok" is true. The button
  // then stays disabled and shows the result as its text.
  if (is_success(status) && body && body->is_object() && frame::boolean(*body, "ok", false)) {
    _s.audio.play_sfx("chest");
    const std::string text =
        format_text(_s.i18n.t("weekly_claimed"), {_chest_name(frame::text(*body, "chest", "common"))});
    _claim->set_text(text);
    if (_s.toast) _s.toast(text, CLAIMED_TOAST);
    return;
  }
  // The claim did not go through, so the button is given back for another try and keeps its text.
  _claim->set_disabled(false);
  if (_s.toast) _s.toast(_s.i18n.t("weekly_error"), ERROR_TOAST);
}

}  // namespace vx
