// The quit confirmation's dim, card and two buttons.
#include "game/battle/end/quit_confirmation.h"

#include "engine/core/tween.h"
#include "engine/ui/color_rect.h"
#include "game/battle/end/battle_end_style.h"
#include "game/menus/kit/modal_card.h"
#include "game/menus/kit/screen_kit.h"

namespace vx {

namespace {
// Puts a yes-or-no question over the whole screen. The constructor sets up a full-size control
// that stops the pointer, and ready() then builds its children: a black dim that fades in and a
// card with title, text and two buttons. A press on either button is passed on as no_pressed or
// yes_pressed, and the control stays until its owner removes it. The texts are read through a
// reference, so the I18n object must outlive ready().
constexpr float DIM_ALPHA = 0.65f;
constexpr double DIM_SECONDS = 0.16;
constexpr double POP_SECONDS = 0.2;
constexpr eng::Color TITLE_COLOR{1.0f, 0.72f, 0.3f, 1.0f};
constexpr eng::Color BODY_COLOR{1.0f, 1.0f, 1.0f, 0.86f};
constexpr eng::Color NO_COLOR{0.28f, 0.38f, 0.58f, 1.0f};
constexpr eng::Color YES_COLOR{0.82f, 0.28f, 0.3f, 1.0f};
}  // namespace

QuitConfirmation::QuitConfirmation(const I18n& i18n, eng::Vec2 vp)
    : eng::Control("QuitConfirm"), _i18n(i18n), _vp(vp) {
  set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  set_mouse_filter(eng::MouseFilter::STOP);
}

bool QuitConfirmation::gui_input(const eng::InputEvent& event, eng::Vec2 local) {
  (void)local;
  const eng::PointerEvent* p = eng::as_pointer(event);
  // A key or other non-pointer event gives a null pointer and so false; hovering is left unclaimed
  // too.
  return p && p->phase != eng::PointerPhase::HOVER;
}

void QuitConfirmation::ready() {
  const ScreenKit kit(BATTLE_SCREEN_STYLE);
  auto* dim = create_child<eng::ColorRect>(eng::Color::BLACK.with_alpha(0.0f), "QuitDim");
  dim->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  // The dim lets the pointer through, so this control's own STOP filter and gui_input deal with
  // it.
  dim->set_mouse_filter(eng::MouseFilter::IGNORE);
  eng::Tween& fade = dim->create_tween();
  fade.tween_method([dim](float a) { dim->set_color(eng::Color::BLACK.with_alpha(a)); }, 0.0f, DIM_ALPHA, DIM_SECONDS)
      .bind_to(*dim);

  eng::Panel* card = kit.panel(*this, centred(_vp, CARD_SIZE), CARD_SIZE, {}, "QuitCard");
  eng::Label* title = kit.label(*card, _i18n.t("quit_title"), 26.0f, TITLE_COLOR, {}, "QuitTitle");
  title->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  title->set_rect({{20.0f, 22.0f}, {CARD_SIZE.x - 40.0f, 40.0f}});
  eng::Label* body = kit.label(*card, _i18n.t("quit_body"), 20.0f, BODY_COLOR, {}, "QuitBody");
  body->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  body->set_wrap(eng::TextWrap::WORDS);
  body->set_rect({{24.0f, 72.0f}, {CARD_SIZE.x - 48.0f, 84.0f}});
  // 270 - 58 - 28 = 184, which leaves 28 below the buttons and 28 above them, as the body ends at
  // 156.
  const float top = CARD_SIZE.y - BUTTON_SIZE.y - 28.0f;
  eng::Button* no = kit.button(*card, "QuitNoBtn", _i18n.t("no"), {{24.0f, top}, BUTTON_SIZE}, NO_COLOR, 20.0f);
  // The left edge is 440 - 24 - 186 = 230; the other button ends at 210, so 20 stays between them.
  eng::Button* yes = kit.button(*card, "QuitYesBtn", _i18n.t("yes"),
                                {{CARD_SIZE.x - 24.0f - BUTTON_SIZE.x, top}, BUTTON_SIZE}, YES_COLOR, 20.0f);
  no->pressed.connect(*this, [this] { no_pressed.emit(); });
  yes->pressed.connect(*this, [this] { yes_pressed.emit(); });
  pop_in(*card, 0.0f, POP_SECONDS);
}

}  // namespace vx
