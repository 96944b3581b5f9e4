// The settings screen: its switches, the language, the tour, the legal pages and the account deletion.
#include "game/menus/settings_screen.h"

#include "engine/core/object.h"
#include "game/core/local_wipe.h"
#include "game/menus/ad_diagnostics_modal.h"
#include "game/menus/kit/modal_card.h"
#include "game/menus/vk_account_card.h"
#include "engine/sys/clipboard.h"

#include <algorithm>
#include <utility>

namespace vx {

namespace {
constexpr eng::Color ON_COLOR{0.25f, 0.7f, 0.4f, 1.0f};
constexpr eng::Color OFF_COLOR{0.35f, 0.35f, 0.4f, 1.0f};
constexpr eng::Color LOW_COLOR{0.42f, 0.52f, 0.68f, 1.0f};
constexpr eng::Color OTHER_LANGUAGE{0.22f, 0.26f, 0.42f, 1.0f};
constexpr eng::Color TUTORIAL_COLOR{0.55f, 0.38f, 0.88f, 1.0f};
constexpr eng::Color LEGAL_COLOR{0.3f, 0.4f, 0.6f, 1.0f};
constexpr eng::Color DELETE_COLOR{0.82f, 0.28f, 0.3f, 1.0f};
constexpr eng::Color DIAGNOSTICS_COLOR{0.18f, 0.58f, 0.72f, 1.0f};
constexpr eng::Color BUILD_COLOR{1.0f, 1.0f, 1.0f, 0.55f};
constexpr eng::Color BROWSER_FAILED_COLOR{1.0f, 0.45f, 0.45f, 1.0f};
constexpr eng::Color STEP1_TITLE{1.0f, 0.45f, 0.45f, 1.0f};
constexpr eng::Color STEP2_TITLE{1.0f, 0.25f, 0.25f, 1.0f};
constexpr eng::Color STEP2_BODY{1.0f, 0.85f, 0.85f, 0.95f};
constexpr eng::Color NEXT_COLOR{0.85f, 0.32f, 0.32f, 1.0f};
constexpr eng::Color CONFIRM_COLOR{0.9f, 0.18f, 0.18f, 1.0f};
constexpr eng::Color CANCEL_COLOR{0.3f, 0.38f, 0.56f, 1.0f};
constexpr eng::Color PROGRESS_COLOR{0.9f, 0.9f, 0.3f, 1.0f};
constexpr eng::Color DELETED_COLOR{0.3f, 0.9f, 0.4f, 1.0f};
constexpr eng::Color LOCAL_DELETED_COLOR{1.0f, 0.7f, 0.3f, 1.0f};
constexpr TopBarLook TOP_BAR{.height = 68.0f};
constexpr float PANEL_GAP = 16.0f;
constexpr float SIDE = 24.0f;
constexpr float ROW_LABEL_SIZE = 21.0f;
constexpr float ROW_HEIGHT = 58.0f;
constexpr float SWITCH_WIDTH = 170.0f;
}  // namespace

// The save manager is held by reference and must outlive the screen; the folder path is the
// screen's own.
SettingsScreen::SettingsScreen(ScreenContext& context, SaveManager& save, std::filesystem::path data_folder)
    : KitScreen("SettingsScreen", context, kit_styles::SETTINGS), _save(save), _folder(std::move(data_folder)) {}

// Returns the stored settings with the missing keys filled in, or the defaults alone when what is
// stored is not an object. Stored {"music": false} keeps that value and gains the other four. The
// defaults exist in memory only until a switch calls _write.
nlohmann::json SettingsScreen::_read_settings() const {
  nlohmann::json stored = _save.get_value("settings", nlohmann::json::object());
  if (!stored.is_object()) stored = nlohmann::json::object();
  // Each inner pair starts with a string, which is why the JSON library reads this list as an
  // object and not as an array of arrays.
  const nlohmann::json defaults = {{"music", true}, {"sound", true}, {"vibration", true}, {"language", "ru"},
                                   {"graphics", "high"}};
  for (const auto& [key, value] : defaults.items())
    if (!stored.contains(key)) stored[key] = value;
  return stored;
}

// Only a stored boolean false reads as off; a missing key or a value of another type counts as on.
// The type test has to come before get, which throws when the value is not a boolean.
bool SettingsScreen::_flag(std::string_view key) const {
  const auto it = _settings.find(std::string(key));
  return it == _settings.end() || !it->is_boolean() || it->get<bool>();
}

// The whole object is stored under one key, so entries this screen does not know survive a toggle.
// The result is ignored: the switch stays changed on screen even if saving fails.
void SettingsScreen::_write() { (void)_save.set_value("settings", _settings); }

eng::Label* SettingsScreen::_row_label(eng::Node& panel, float y, std::string_view key) {
  eng::Label* l = kit().label(panel, t(key), ROW_LABEL_SIZE, eng::Color::WHITE, {}, std::string(key) + "Label");
  l->set_align(eng::HAlign::LEFT, eng::VAlign::CENTER);
  l->set_rect({{22.0f, y}, {260.0f, ROW_HEIGHT}});
  return l;
}

void SettingsScreen::build() {
  _settings = _read_settings();
  add_background();
  const float panel_top = add_top_bar(t("settings_title"), TOP_BAR).bottom() + PANEL_GAP;
  const ServerConfig& config = context().config;
  const bool ad_test = config.is_ad_test_build();
  const float width = vp().x - 2 * SIDE;
  // The height is picked before the rows are laid out and does not follow them, so a new row needs
  // larger height constants too.
  eng::Panel* panel = kit().panel(*this, {SIDE, panel_top}, {width, ad_test ? PANEL_HEIGHT_AD_TEST : PANEL_HEIGHT},
                                  {}, "OptionsPanel");
  // On a 720 px wide view the panel is 672 px, the switches start at 480 and a full-width button
  // is 628 px.
  const float right = width - 22.0f - SWITCH_WIDTH;
  const float full = width - 44.0f;
  // y is the top of the next row, and each row advances it by its own height plus a gap. The
  // switches come at 20, 90, 160 and 230, the language at 300, the tour at 374, the legal pages at
  // 444 and the deletion at 512. A row that is left out does not advance y, so the rows below move
  // up.
  float y = 20.0f;

  // Buttons are made here without text and in the off colour; restyle, at the end of build, gives
  // them their real look. The lambda captures locals by reference and must not be kept past build.
  auto switch_row = [&](std::string_view key, std::string name, auto on_press) {
    _row_label(*panel, y, key);
    eng::Button* b = kit().button(*panel, std::move(name), "", {{right, y}, {SWITCH_WIDTH, ROW_HEIGHT}}, OFF_COLOR);
    b->pressed.connect(*this, on_press);
    y += 70.0f;
    return b;
  };
  _music = switch_row("music", "MusicButton", [this] { toggle_music(); });
  _sound = switch_row("sound", "SoundButton", [this] { toggle_sound(); });
  _vibration = switch_row("vibration", "VibrationButton", [this] { toggle_vibration(); });
  _graphics = switch_row("graphics", "GraphicsButton", [this] { toggle_graphics(); });

  _row_label(*panel, y, "language");
  // Two 80 px halves with 10 px between them fill the 170 px of a switch, so the language buttons
  // line up with the column above.
  const float half_switch = (SWITCH_WIDTH - 10.0f) / 2.0f;
  _ru = kit().button(*panel, "LangRuButton", "RU", {{right, y}, {half_switch, ROW_HEIGHT}}, OTHER_LANGUAGE);
  _en = kit().button(*panel, "LangEnButton", "EN", {{right + half_switch + 10.0f, y}, {half_switch, ROW_HEIGHT}},
                     OTHER_LANGUAGE);
  _ru->pressed.connect(*this, [this] { choose_language("ru"); });
  _en->pressed.connect(*this, [this] { choose_language("en"); });
  y += 74.0f;

  eng::Button* replay = kit().button(*panel, "ReplayTutorialButton", t("replay_tutorial"),
                                     {{22.0f, y}, {full, ROW_HEIGHT}}, TUTORIAL_COLOR);
  replay->pressed.connect(*this, [this] {
    click();
    context().progress.start_guided_onboarding();
  });
  y += 70.0f;

  if (!config.is_yandex_games()) {
    // The pair shares the full width: with 628 px each button is 308 px, the second starts at 342
    // and ends at 650, 22 px from the panel's edge.
    const float half = (full - 12.0f) / 2.0f;
    eng::Button* privacy =
        kit().button(*panel, "PrivacyButton", t("privacy"), {{22.0f, y}, {half, ROW_HEIGHT}}, LEGAL_COLOR);
    eng::Button* terms =
        kit().button(*panel, "TermsButton", t("terms"), {{34.0f + half, y}, {half, ROW_HEIGHT}}, LEGAL_COLOR);
    privacy->pressed.connect(*this, [this] { open_page(ServerConfig::PRIVACY_POLICY_URL); });
    terms->pressed.connect(*this, [this] { open_page(ServerConfig::TERMS_OFFER_URL); });
    y += 68.0f;
  }

  eng::Button* del = kit().button(*panel, "DeleteAccountButton", t("delete_account"),
                                  {{22.0f, y}, {full, ROW_HEIGHT}}, DELETE_COLOR);
  del->pressed.connect(*this, [this] { open_deletion_step1(); });
  y += 68.0f;

  if (ad_test) {
    eng::Button* diag = kit().button(*panel, "AdDiagnosticsButton", "🛠\uFE0F Диагностика рекламы",
                                     {{22.0f, y}, {full, ROW_HEIGHT}}, DIAGNOSTICS_COLOR);
    diag->pressed.connect(*this, [this] { open_ad_diagnostics(); });
    y += 66.0f;
  }

  eng::Label* build_line = kit().label(*panel, config.get_build_info_string(), 16.0f, BUILD_COLOR, {}, "BuildInfo");
  build_line->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  build_line->set_rect({{0.0f, y + 6.0f}, {width, 30.0f}});

  // The card is placed from the panel's real bottom edge, so it follows whichever height was
  // chosen above.
  _add_account_card(panel->get_position().y + panel->get_size().y + 16.0f, width);
  add_modal_layer();
  restyle();
}

void SettingsScreen::open_ad_diagnostics() {
  click();
  // A second press while the view is open makes no second one.
  if (ad_diagnostics()) return;
  auto* view = create_child<AdDiagnosticsModal>(context());
  _diagnostics = eng::ObjectRef<AdDiagnosticsModal>(*view);
}

// A view that is playing its closing counts as none, so a new one can be opened and a back press
// is not spent on closing it again. The reference yields null once the view has been freed.
AdDiagnosticsModal* SettingsScreen::ad_diagnostics() const {
  AdDiagnosticsModal* view = _diagnostics.get();
  return view && !view->is_closing() ? view : nullptr;
}

// The diagnostics view is a direct child of the screen and not part of the modal layer, so it is
// asked first, before the base class handles the press.
bool SettingsScreen::on_back_pressed() {
  if (AdDiagnosticsModal* view = ad_diagnostics()) {
    click();
    view->close();
    return true;
  }
  return KitScreen::on_back_pressed();
}

void SettingsScreen::_add_account_card(float top, float width) {
  // The VK ID card below the options: sign in, or the linked profile and sign-out.
  OnlineAccount* account = context().hub ? context().hub->account() : nullptr;
  if (!account || !context().online.is_server_enabled()) return;
  // The clipboard is handed over as a function, so it is read when the card asks for it and not
  // when the screen is built.
  auto* card = add_child(std::make_unique<VkAccountCard>(*this, *account, width, [] { return eng::get_clipboard_text(); }));
  card->set_position({SIDE, top});
}

void SettingsScreen::_style_switch(eng::Button* button, bool on) {
  if (!button) return;
  button->set_text(t(on ? "on" : "off"));
  kit().style_button(*button, on ? ON_COLOR : OFF_COLOR);
}

// Brings all switches in line with _settings; every toggle calls it after changing a value. The
// language highlight comes from the translation service and not from _settings, so it shows the
// language really in use.
void SettingsScreen::restyle() {
  _style_switch(_music, _flag("music"));
  _style_switch(_sound, _flag("sound"));
  _style_switch(_vibration, _flag("vibration"));
  if (_graphics) {
    const bool low = _settings.value("graphics", std::string("high")) == "low";
    _graphics->set_text(t(low ? "gfx_low" : "gfx_high"));
    kit().style_button(*_graphics, low ? LOW_COLOR : ON_COLOR);
  }
  const std::string lang = context().i18n.current_lang();
  if (_ru) kit().style_button(*_ru, lang == "ru" ? ON_COLOR : OTHER_LANGUAGE);
  if (_en) kit().style_button(*_en, lang == "en" ? ON_COLOR : OTHER_LANGUAGE);
}

// Enabling comes before the request for the menu track, so the request is made with music already
// on. Turning music off needs no further call here.
void SettingsScreen::toggle_music() {
  click();
  const bool on = !_flag("music");
  _settings["music"] = on;
  _write();
  restyle();
  context().audio.set_music_enabled(on);
  if (on) context().audio.play_music("menu");
}

// Unlike the other switches, this one does not click first. The click comes after the sound has
// been enabled, so switching on is confirmed by a sound and switching off stays silent.
void SettingsScreen::toggle_sound() {
  const bool on = !_flag("sound");
  _settings["sound"] = on;
  _write();
  restyle();
  context().audio.set_sound_enabled(on);
  if (on) click();
}

void SettingsScreen::toggle_vibration() {
  click();
  const bool on = !_flag("vibration");
  _settings["vibration"] = on;
  _write();
  restyle();
  // A short buzz shows the player what was switched on; switching off gives none.
  if (on) context().platform.vibrate(VIBRATION_MS);
}

void SettingsScreen::toggle_graphics() {
  click();
  _settings["graphics"] = _settings.value("graphics", std::string("high")) == "high" ? "low" : "high";
  _write();
  restyle();
}

// Labels got their text in build, and restyle redoes only the switches, so the scene is entered
// again to make every text in the new language. The language must be set before that.
void SettingsScreen::choose_language(std::string_view code) {
  click();
  context().i18n.set_language(code);
  context().scenes.goto_scene("settings");
}

void SettingsScreen::open_page(std::string_view url) {
  click();
  // On the web the page opens it and reports nothing; elsewhere a refusal of the system's opener shows.
  if (!context().platform.open_url(url) && !context().platform.is_web())
    show_toast(std::string(BROWSER_FAILED) + "\n" + std::string(url), BROWSER_FAILED_COLOR);
}

// A token alone is not enough: with the server switched off the player counts as local, and a
// deletion then stays on the device.
bool SettingsScreen::signed_in() const {
  return context().online.is_server_enabled() && !context().online.auth_token().empty();
}

// Builds what both deletion steps share: the dim, the title, the wrapped text and the cancel
// button on the left. On a 720 px wide view the card is 520 px and a button 230 px, so cancel
// spans 20 to 250 and the right half, 270 to 500, is left for the caller's button. Both callers
// repeat this width formula, so a change here must be made there too.
eng::Panel* SettingsScreen::_deletion_card(float dim, std::string_view title_key, eng::Color title_color,
                                           std::string body, eng::Color body_color) {
  const eng::Vec2 size{std::min(vp().x - 48.0f, 520.0f), 340.0f};
  // A tap on the dim does nothing: only the card's buttons close a step.
  eng::Panel* card = open_in_frame(OpenIn{add_modal_layer(), vp(), {}, {}}, kit(), dim, size, 0.0f, 0.2);
  card->set_name("DeleteCard");
  eng::Label* title = kit().label(*card, t(title_key), 24.0f, title_color, {}, "DeleteTitle");
  title->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  title->set_rect({{16.0f, 18.0f}, {size.x - 32.0f, 40.0f}});
  eng::Label* text = kit().label(*card, body, 19.0f, body_color, {}, "DeleteBody");
  text->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  text->set_wrap(eng::TextWrap::WORDS);
  text->set_rect({{22.0f, 66.0f}, {size.x - 44.0f, 170.0f}});
  const float bw = (size.x - 60.0f) / 2.0f;
  eng::Button* cancel = kit().button(*card, "DeleteCancelButton", t("cancel"), {{20.0f, 256.0f}, {bw, 62.0f}},
                                     CANCEL_COLOR);
  cancel->pressed.connect(*this, [this] {
    click();
    close_modal();
  });
  return card;
}

// The text tells the player whether an online account or just the progress on this device is at
// stake. Nothing is deleted until confirm_deletion.
void SettingsScreen::open_deletion_step1() {
  click();
  eng::Panel* card = _deletion_card(0.72f, "delete_account_title_step1", STEP1_TITLE,
                                    t(signed_in() ? "delete_account_body_step1_online" : "delete_account_body_step1_local"),
                                    eng::Color::WHITE);
  const float w = card->get_size().x, bw = (w - 60.0f) / 2.0f;
  eng::Button* next =
      kit().button(*card, "DeleteNextButton", t("delete_account_next"), {{40.0f + bw, 256.0f}, {bw, 62.0f}}, NEXT_COLOR);
  next->pressed.connect(*this, [this] { open_deletion_step2(); });
}

void SettingsScreen::open_deletion_step2() {
  click();
  eng::Panel* card =
      _deletion_card(0.8f, "delete_account_title_step2", STEP2_TITLE, t("delete_account_body_step2"), STEP2_BODY);
  const float w = card->get_size().x, bw = (w - 60.0f) / 2.0f;
  eng::Button* confirm = kit().button(*card, "DeleteConfirmButton", t("delete_account_confirm"),
                                      {{40.0f + bw, 256.0f}, {bw, 62.0f}}, CONFIRM_COLOR, 18.0f);
  confirm->pressed.connect(*this, [this] { confirm_deletion(); });
}

// The sign-in state is read again here, so the path follows the state at the moment of confirming
// and not the text shown in step one. A local player is wiped at once. A signed-in one is wiped
// only after the server reports success, so a failed request leaves the progress on the device
// untouched.
void SettingsScreen::confirm_deletion() {
  click();
  close_modal();
  if (!signed_in()) {
    local_wipe();
    show_toast(t("delete_account_local_success"), LOCAL_DELETED_COLOR);
    return;
  }
  show_toast(t("delete_account_progress"), PROGRESS_COLOR);
  // The answer can come after the screen is gone, so the callback holds an object reference that
  // can be tested, and not a bare this.
  const eng::ObjectRef<SettingsScreen> self(*this);
  context().online.delete_account([self](bool ok, std::string reason) {
    SettingsScreen* screen = self.get();
    if (!screen || !screen->is_inside_tree()) return;
    if (ok) {
      screen->local_wipe();
      screen->show_toast(screen->t("delete_account_success"), DELETED_COLOR);
      return;
    }
    std::string text = screen->t("delete_account_fail_server");
    // The two known reasons are covered by the translated text. Another one is added on its own
    // line, so "timeout" would show as "[timeout]" below the message.
    if (!reason.empty() && reason != "server_unavailable" && reason != "not_logged_in") text += "\n[" + reason + "]";
    screen->show_toast(text, kit_colors::FAILURE);
  });
}

// Resets the save and the local files first, then brings what is held in memory in line with them:
// the chosen hero and arena, the settings, the switches and the audio.
void SettingsScreen::local_wipe() {
  _save.reset_progress();
  (void)remove_local_progress_files(_folder);
  GameManager& progress = context().progress;
  progress.set_current_hero_id(std::string(GameManager::DEFAULT_HERO_ID));
  progress.set_current_arena_id(std::string(GameManager::DEFAULT_ARENA_ID));
  // _write stores the whole cached object, so without reading it again the next toggle would put
  // the old settings back into the save.
  _settings = _read_settings();
  restyle();
  // The flags may have changed without a toggle, so the audio has to be told separately.
  context().audio.set_music_enabled(_flag("music"));
  context().audio.set_sound_enabled(_flag("sound"));
  // The save was reset directly, so the signal is sent by hand to make the listeners refresh the
  // amounts they show.
  progress.currencies_changed.emit();
}

}  // namespace vx
