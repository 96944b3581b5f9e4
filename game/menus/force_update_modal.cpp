// The update prompt's card, texts and buttons.
#include "game/menus/force_update_modal.h"

#include "engine/core/log.h"
#include "engine/sys/open_url.h"
#include "game/menus/kit/modal_dim.h"
#include "game/menus/kit/kit_style.h"
#include "game/menus/kit/screen_kit.h"

#include <algorithm>

namespace vx {

namespace {

// Shows the prompt to update the app, with texts and buttons chosen by platform, store build and
// whether the update is mandatory. setup() drops earlier children, stores the prompt and builds
// the card; it must run before the modal shows anything. The update button goes through
// _press_update(), while the second button either quits the app or calls dismiss(), which tells
// the listeners and removes the modal.
constexpr eng::Color GOLD{1.0f, 0.84f, 0.3f, 1.0f};
constexpr eng::Color LIGHT_BLUE{0.5f, 0.85f, 1.0f, 1.0f};
constexpr eng::Color ORANGE{1.0f, 0.6f, 0.2f, 1.0f};
constexpr eng::Color GREEN{0.22f, 0.72f, 0.42f, 1.0f};
constexpr eng::Color RED{0.76f, 0.3f, 0.28f, 1.0f};
constexpr eng::Color GREY{0.36f, 0.38f, 0.46f, 1.0f};

// Built on the first call and then shared by all prompts until the program ends.
const ScreenKit& prompt_kit() {
  static const ScreenKit kit{kit_styles::UPDATE_PROMPT};
  return kit;
}

}  // namespace

ForceUpdateModal::ForceUpdateModal(I18n& i18n, AudioManager& audio, Platform& platform)
    : eng::Control("ForceUpdateModal"), _i18n(&i18n), _audio(&audio), _platform(&platform) {
  set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  set_mouse_filter(eng::MouseFilter::STOP);
}

bool ForceUpdateModal::may_open(std::string_view url) {
  return url.substr(0, 8) == "https://" && eng::is_web_url(url);
}

std::string ForceUpdateModal::body_text(std::string_view body, const UpdatePrompt& prompt, bool optional_case) {
  std::string out;
  // Without a version name the text begins directly with the body. The notes, when there are any,
  // follow after a blank line.
  if (!prompt.version_name.empty())
    out = (optional_case ? "Доступна версия " + prompt.version_name + "!" : "Версия: " + prompt.version_name) + "\n";
  out += body;
  if (!prompt.notes.empty()) out += "\n\n" + prompt.notes;
  return out;
}

void ForceUpdateModal::setup(eng::Vec2 vp, std::string reason, const UpdatePrompt& prompt, bool is_store_build) {
  while (get_child_count() > 0) get_child(0)->queue_free();
  // The handlers read this copy when pressed, so the caller's prompt need not live on.
  _prompt = prompt;
  _reason = std::move(reason);
  _store = is_store_build;
  const bool mandatory = prompt.is_mandatory;
  const ScreenKit& kit = prompt_kit();
  auto* dim = create_child<ModalDim>(mandatory ? 0.94f : 0.82f, "Dim", eng::Color{0.02f, 0.03f, 0.08f, 1.0f});
  dim->pressed_down.connect(*this, [this] {
    if (!_prompt.is_mandatory) dismiss();
  });
  const float w = std::min(vp.x - 40.0f, 620.0f);
  // Notes make the card 40 px taller, and the body's box, sized from h, takes all of that.
  const float h = prompt.notes.empty() ? 470.0f : 510.0f;
  // The prompt's own card: radius 22, a 3 px border, orange when the update is a must, light blue when not.
  eng::Panel* card = kit.panel(*this, {(vp.x - w) / 2, (vp.y - h) / 2}, {w, h}, {}, "UpdateCard");
  eng::StyleBox box = card->get_style();
  box.border_color = mandatory ? ORANGE : LIGHT_BLUE;
  card->set_style(box);
  // The web texts win over the store ones, and those win over the two site texts. Only the site
  // pair depends on whether the update is mandatory.
  std::string_view key = mandatory ? "site_force_upd" : "site_opt_upd";
  if (_platform->is_web()) key = "web_upd";
  else if (is_store_build) key = "force_upd";
  const std::string k(key);
  eng::Label* title = kit.label(*card, _i18n->t(k + "_title"), 28.0f, mandatory ? GOLD : LIGHT_BLUE, {}, "UpdateTitle");
  title->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  title->set_rect({{16, 24}, {w - 32, 56}});
  eng::Label* body = kit.label(*card, body_text(_i18n->t(k + "_body"), prompt, k == "site_opt_upd"), 19.0f,
                               {1, 1, 1, 0.92f}, {}, "UpdateBody");
  body->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  body->set_wrap(eng::TextWrap::WORDS);
  // The 264 keeps room for the title and both buttons: at a height of 470 the body ends at 294 and
  // the update button starts at 308.
  body->set_rect({{20, 88}, {w - 40, h - 264}});
  eng::Button* update = kit.button(*card, "UpdateButton", _i18n->t(k + "_btn"), {{24, h - 162}, {w - 48, 68}}, GREEN, 22.0f);
  update->pressed.connect(*this, [this] { _press_update(); });
  // A store build gets the quit button even for an optional update.
  const bool blocking = mandatory || is_store_build;
  const std::string second = blocking ? (_platform->is_web() ? "web_exit_btn" : "force_upd_exit") : "site_opt_upd_later";
  eng::Button* other = kit.button(*card, "UpdateSecondButton", _i18n->t(second), {{24, h - 84}, {w - 48, 58}},
                                  blocking ? RED : GREY, 20.0f);
  other->pressed.connect(*this, [this, blocking] {
    _audio->play_sfx("click");
    if (blocking) {
      _platform->quit_app();
    } else {
      dismiss();
    }
  });
}

// The prompt stays open after the press, whichever way the update is started. The address is used
// only outside the web and store builds.
void ForceUpdateModal::_press_update() {
  _audio->play_sfx("click");
  if (_platform->is_web()) {
    _platform->reload_page();
  } else if (_store) {
    _platform->open_store_update_page();
  } else if (may_open(_prompt.update_url)) {
    _platform->open_url(_prompt.update_url);
  } else if (!_prompt.update_url.empty()) {
    eng::log_warning("[ForceUpdateModal]", "an update address that is not https is not opened");
  }
}

void ForceUpdateModal::dismiss() {
  // queue_free() does not remove the modal at once, so another press could still arrive; the flag
  // keeps the signal to one emission.
  if (_dismissed) return;
  _dismissed = true;
  dismissed.emit();
  queue_free();
}

}  // namespace vx
