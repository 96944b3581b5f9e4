// The VK ID card, the waiting modal and the manual code modal.
#include "game/menus/vk_account_card.h"

#include "game/core/text_format.h"
#include "game/menus/kit/modal_card.h"

#include <algorithm>

namespace vx {

namespace {

// Draws the VK ID card and runs the modals of its sign-in. Presses change the account's sign-in
// state; the account's signals come back to the card, which redraws itself from that state and
// moves the open modal along. Both modals are built on one frame from _setup_card, which also
// forgets the widgets of the modal before, so a late status finds the current label or none. The
// result of a sign-in arrives by signal, not from the press that began it.
constexpr eng::Color VK_BLUE{0.0f, 0.47f, 1.0f, 1.0f};
constexpr eng::Color LIGHT_BLUE{0.55f, 0.9f, 1.0f, 1.0f};
constexpr eng::Color PALE_BLUE{0.88f, 0.94f, 1.0f, 1.0f};
constexpr eng::Color LOGOUT_RED{0.66f, 0.28f, 0.3f, 1.0f};
constexpr eng::Color BUTTON_BLUE{0.2f, 0.45f, 0.9f, 1.0f};
constexpr eng::Color PREVIEW_GREEN{0.25f, 0.7f, 0.4f, 1.0f};
constexpr eng::Color PLAIN{0.3f, 0.38f, 0.56f, 1.0f};
constexpr eng::Color TOAST_OK{0.42f, 0.92f, 0.56f, 1.0f};
constexpr eng::Color TOAST_FAIL{1.0f, 0.45f, 0.4f, 1.0f};
constexpr eng::Color TOAST_NOT_NOW{1.0f, 0.84f, 0.28f, 1.0f};
constexpr eng::Color TOAST_UNDER_WAY{0.55f, 0.9f, 1.0f, 1.0f};
constexpr eng::Color TOAST_SIGNED_OUT{1.0f, 0.78f, 0.35f, 1.0f};
constexpr eng::Color EXPIRED{1.0f, 0.8f, 0.32f, 1.0f};
constexpr eng::Color ERROR_RED{1.0f, 0.52f, 0.45f, 1.0f};
constexpr float DIM = 0.76f;

// Cuts blanks at both ends and keeps those inside: " a b\n" becomes "a b". A text of blanks alone
// is emptied by the first loop, and the second then has nothing to skip.
std::string trimmed(std::string s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!s.empty() && blank(s.back())) s.pop_back();
  std::size_t i = 0;
  while (i < s.size() && blank(s[i])) ++i;
  return s.substr(i);
}

// A missing key and a value that isn't a string both give an empty text, so callers need only one
// test and get<std::string> can't throw on a wrong type.
std::string field(const nlohmann::json& j, const char* key) {
  const auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

// Screen and account are kept as plain pointers, so both have to outlive the card.
VkAccountCard::VkAccountCard(KitScreen& screen, OnlineAccount& account, float width,
                             std::function<std::optional<std::string>()> clipboard)
    : eng::Control("VkProfileCard"), _screen(&screen), _account(&account), _width(width),
      _clipboard(std::move(clipboard)) {
  set_size({width, HEIGHT});
  account.vk_login_status_changed.connect(*this, [this](const std::string& status, const std::string&) { _on_status(status); });
  account.auth_completed.connect(*this, [this](bool success, const nlohmann::json&) { _on_auth_completed(success); });
  account.vk_profile_changed.connect(*this, [this](const nlohmann::json&) { rebuild(); });
  rebuild();
}

void VkAccountCard::_clear_modals() {
  // The screen may have no modal layer yet; then there is nothing to clear.
  if (ModalLayer* layer = _screen->modal_layer()) layer->clear();
}

void VkAccountCard::rebuild() {
  // The old content may hold the button whose press is running now: it is hidden and freed later.
  for (int i = 0; i < get_child_count(); ++i) {
    eng::Node* child = get_child(i);
    if (auto* item = dynamic_cast<eng::CanvasItem*>(child)) item->set_visible(false);
    child->queue_free();
  }
  const ScreenKit& kit = _screen->kit();
  eng::Panel* panel = kit.panel(*this, {0, 0}, {_width, HEIGHT}, {}, "VkCardPanel");
  VkSignIn& sign_in = _account->sign_in();
  if (sign_in.is_vk_linked()) {
    eng::Panel* badge = kit.row_panel(*panel, {16, (HEIGHT - 88) / 2}, {88, 88}, VK_BLUE, VK_BLUE, "VkBadge");
    eng::Label* vk = kit.label(*badge, "VK", 32.0f, eng::Color::WHITE, {}, "VkBadgeText");
    vk->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
    vk->set_rect({{0, 0}, {88, 88}});
    std::string name = field(sign_in.get_vk_profile(), "display_name");
    if (name.empty()) name = "VK Командор";
    // Taken off are the margin, the badge and the gap (16 + 88 + 16, so the text starts at 120),
    // then the button's 150 and 28 more. A card 600 wide leaves 302: the text ends at 422 and the
    // button starts at 434.
    const float text_w = _width - 16 - 88 - 16 - 150 - 28;
    eng::Label* shown = kit.label(*panel, name, 30.0f, eng::Color::WHITE, {}, "VkDisplayNameLabel");
    shown->set_wrap(eng::TextWrap::WORDS);
    shown->set_rect({{120, 22}, {text_w, 60}});
    eng::Label* status = kit.label(*panel, format_text(_screen->t("vk_linked_status"), {sign_in.get_my_friend_code()}),
                                   22.0f, LIGHT_BLUE, {}, "VkStatusLabel");
    status->set_rect({{120, 88}, {text_w, 44}});
    eng::Button* out = kit.button(*panel, "VkLogoutBtn", _screen->t("vk_logout_btn"),
                                  {{_width - 150 - 16, (HEIGHT - 68) / 2}, {150, 68}}, LOGOUT_RED);
    out->pressed.connect(*this, [this] { press_sign_out(); });
    return;
  }
  // Polling changes only the line's text and colour. The sign-in button stays, and pressing it
  // brings the waiting modal back after it was closed.
  const bool polling = sign_in.is_vk_polling();
  eng::Label* line = kit.label(*panel, _screen->t(polling ? "vk_card_waiting" : "vk_card_desc"), 23.0f,
                               polling ? LIGHT_BLUE : PALE_BLUE, {}, "VkStatusLabel");
  line->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  line->set_wrap(eng::TextWrap::WORDS);
  line->set_rect({{16, 8}, {_width - 32, 68}});
  eng::Button* in = kit.button(*panel, "VkLoginBtn", _screen->t("vk_login_btn"), {{16, 82}, {_width - 32, 62}}, BUTTON_BLUE);
  in->pressed.connect(*this, [this] { press_sign_in(); });
}

void VkAccountCard::press_sign_in() {
  _screen->click();
  VkSignIn& sign_in = _account->sign_in();
  // A sign-in already under way is shown again instead of a second one being started. The waiting
  // modal's retry button comes through here as well.
  if (sign_in.is_vk_polling()) return open_waiting_modal("waiting");
  const nlohmann::json started = sign_in.start_vk_login();
  // "browser" leads to the waiting modal. "native" opens nothing here and leaves the outcome to
  // the account's signals. Any other mode, or none, falls through to the manual code modal.
  const std::string mode = field(started, "mode");
  if (mode == "browser") return open_waiting_modal("starting");
  if (mode == "native") return;
  open_manual_modal("needs_config");
}

void VkAccountCard::press_sign_out() {
  _screen->click();
  _account->sign_in().logout_vk();
  _screen->show_toast(_screen->t("vk_logged_out_toast"), TOAST_SIGNED_OUT);
}

eng::Panel* VkAccountCard::_setup_card(float height) {
  const eng::Vec2 vp = _screen->vp();
  // 18 free on each side up to a width of 620: a viewport of 400 gives 364, and from 656 on the
  // card stays at 620.
  const eng::Vec2 size{std::min(vp.x - 36.0f, 620.0f), height};
  // Without a layer there is no card, and both callers stop on the null.
  if (!_screen->modal_layer()) return nullptr;
  ModalLayer& layer = *_screen->modal_layer();
  eng::Panel* card = open_in_frame(OpenIn{layer, vp, [this] { _clear_modals(); }, {}}, _screen->kit(), DIM, size, 1.0f, 0.0);
  card->set_name("VkSetupModal");
  eng::Label* title = _screen->kit().label(*card, _screen->t("vk_setup_modal_title"), 26.0f, LIGHT_BLUE, {}, "VkSetupTitle");
  title->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  title->set_rect({{16, 18}, {size.x - 32, 44}});
  // Each modal sets only its own references after this. Left as they were, a status or a submit
  // could reach for widgets of the modal that was replaced.
  _poll_status = {};
  _retry = {};
  _input = {};
  return card;
}

void VkAccountCard::open_waiting_modal(std::string_view status) {
  eng::Panel* card = _setup_card(454.0f);
  if (!card) return;
  const float w = card->get_size().x;
  const ScreenKit& kit = _screen->kit();
  eng::Label* line = kit.label(*card, "", 20.0f, LIGHT_BLUE, {}, "VkPollStatusLabel");
  line->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  line->set_wrap(eng::TextWrap::WORDS);
  line->set_rect({{20, 70}, {w - 40, 110}});
  _poll_status = eng::ObjectRef<eng::Label>(line);
  eng::Button* retry = kit.button(*card, "VkRetryLoginBtn", _screen->t("vk_retry_login_btn"), {{24, 194}, {w - 48, 62}}, BUTTON_BLUE);
  retry->pressed.connect(*this, [this] { press_sign_in(); });
  _retry = eng::ObjectRef<eng::Button>(retry);
  eng::Button* manual = kit.button(*card, "VkManualToggleBtn", _screen->t("vk_manual_fallback_btn"), {{24, 270}, {w - 48, 62}}, PLAIN, 18.0f);
  // Unlike Cancel below, this switch doesn't stop the polling: the browser sign-in goes on while
  // the code field is open.
  manual->pressed.connect(*this, [this] {
    _screen->click();
    open_manual_modal("browser");
  });
  eng::Button* cancel = kit.button(*card, "VkModalCloseBtn", _screen->t("cancel"), {{24, 360}, {w - 48, 62}}, PLAIN);
  cancel->pressed.connect(*this, [this] {
    _screen->click();
    // Comes before rebuild, which reads is_vk_polling to choose the card's text. Clearing and
    // rebuilding here means the press doesn't depend on a status signal; if one arrives too, the
    // work is merely repeated.
    _account->sign_in().cancel_vk_polling(false);
    _clear_modals();
    rebuild();
  });
  // Last, because it writes through _poll_status and _retry; it gives the empty line its text and
  // decides whether the retry button shows.
  _apply_status(status);
}

void VkAccountCard::_apply_status(std::string_view status) {
  eng::Label* line = _poll_status.get();
  // No label means the waiting modal isn't the one open, for example after the switch to the
  // manual modal, and the status then concerns the card alone.
  if (!line) return;
  // Default for "waiting" and for any unknown status. An unknown one also hides the retry button
  // but leaves the line's colour as it was.
  std::string_view key = "vk_waiting_status";
  std::optional<eng::Color> color;
  bool retry = false;
  if (status == "starting") {
    key = "vk_starting_status";
    color = LIGHT_BLUE;
  } else if (status == "waiting") {
    color = LIGHT_BLUE;
  } else if (status == "expired") {
    key = "vk_expired_status";
    color = EXPIRED;
    retry = true;
  } else if (status == "error") {
    key = "vk_error_status";
    color = ERROR_RED;
    retry = true;
  }
  line->set_text(_screen->t(key));
  if (color) line->set_font_color(*color);
  if (eng::Button* b = _retry.get()) b->set_visible(retry);
}

void VkAccountCard::open_manual_modal(std::string_view mode) {
  // Any mode but "browser" counts as missing configuration: it gets the setup text and the preview
  // button where "browser" has the paste button.
  const bool browser = mode == "browser";
  eng::Panel* card = _setup_card(520.0f);
  if (!card) return;
  const float w = card->get_size().x;
  const ScreenKit& kit = _screen->kit();
  eng::Label* body = kit.label(*card, _screen->t(browser ? "vk_browser_modal_body" : "vk_setup_modal_body"), 19.0f,
                               PALE_BLUE, {}, "VkSetupBody");
  body->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  body->set_wrap(eng::TextWrap::WORDS);
  body->set_rect({{20, 66}, {w - 40, 120}});
  auto* input = card->create_child<eng::LineEdit>("VkCallbackInput");
  input->set_rect({{24, 196}, {w - 48, 58}});
  input->set_placeholder(_screen->t("vk_callback_placeholder"));
  input->set_max_length(MAX_PASTE);
  input->set_style(kit.panel_box(eng::Color{0.06f, 0.08f, 0.16f, 1.0f}), kit.panel_box(eng::Color{0.08f, 0.1f, 0.2f, 1.0f}));
  _input = eng::ObjectRef<eng::LineEdit>(input);
  eng::Button* submit = kit.button(*card, "VkSubmitCodeBtn", _screen->t("vk_submit_code"), {{24, 266}, {w - 48, 62}}, BUTTON_BLUE);
  submit->pressed.connect(*this, [this] { submit_code(); });
  if (browser) {
    eng::Button* paste = kit.button(*card, "VkPasteBtn", _screen->t("vk_paste_btn"), {{24, 340}, {w - 48, 62}}, PLAIN);
    paste->pressed.connect(*this, [this] {
      _screen->click();
      // The clipboard function may be absent or may return nothing; either way the field is
      // emptied. The text is trimmed because a copied address often brings a line break along.
      const std::optional<std::string> text = _clipboard ? _clipboard() : std::nullopt;
      if (eng::LineEdit* field_edit = _input.get()) field_edit->set_text(trimmed(text.value_or("")));
    });
  } else {
    eng::Button* preview = kit.button(*card, "VkPreviewBtn", _screen->t("vk_preview_btn"), {{24, 340}, {w - 48, 62}}, PREVIEW_GREEN);
    preview->pressed.connect(*this, [this] {
      _screen->context().audio.play_sfx("reward");
      (void)_account->sign_in().link_local_vk_preview("VK Командор");
      _clear_modals();
    });
  }
  eng::Button* close = kit.button(*card, "VkModalCloseBtn", _screen->t("close"), {{24, 430}, {w - 48, 62}}, PLAIN);
  close->pressed.connect(*this, [this] { _clear_modals(); });
}

void VkAccountCard::submit_code() {
  _screen->click();
  eng::LineEdit* input = _input.get();
  std::string text = input ? input->get_text() : std::string();
  // Cut again here: a text that reached the field some other way is never parsed whole.
  if (text.size() > MAX_PASTE) text.resize(MAX_PASTE);
  const nlohmann::json parsed = VkAuthClient::parse_callback_url(text);
  const std::string code = field(parsed, "code");
  // Only the code is demanded here. A missing device_id or state goes on as an empty text, for
  // complete_vk_pkce_login to accept or refuse.
  if (code.empty()) {
    _screen->show_toast(_screen->t("vk_invalid_code_toast"), TOAST_FAIL);
    return;
  }
  if (!_account->sign_in().complete_vk_pkce_login(code, field(parsed, "device_id"), field(parsed, "state"))) {
    // The toast tells the two refusals apart: with the server enabled it speaks of the state,
    // otherwise of waiting for online play. The modal stays open, so another address can be
    // pasted.
    const bool enabled = _screen->context().online.is_server_enabled();
    _screen->show_toast(_screen->t(enabled ? "vk_state_mismatch_toast" : "online_pvp_wait_msg"), TOAST_NOT_NOW);
    return;
  }
  // Acceptance only means that the exchange is under way; _on_auth_completed reports how it ended.
  _clear_modals();
  _screen->show_toast(_screen->t("vk_verifying_toast"), TOAST_UNDER_WAY);
}

void VkAccountCard::_on_status(const std::string& status) {
  // Redraws the card for every status, even with no modal open. The modals live on the screen's
  // layer, not under the card, so their widgets survive this and _apply_status can still write to
  // them.
  rebuild();
  if (status == "completed" || status == "cancelled") {
    _clear_modals();
    return;
  }
  _apply_status(status);
}

void VkAccountCard::_on_auth_completed(bool success) {
  if (success) {
    _clear_modals();
    _screen->show_toast(_screen->t("vk_login_ok_toast"), TOAST_OK);
    return;
  }
  // A failure leaves an open modal in place, so the player can try again from there.
  _screen->show_toast(_screen->t("vk_login_fail_toast"), TOAST_FAIL);
}

}  // namespace vx
