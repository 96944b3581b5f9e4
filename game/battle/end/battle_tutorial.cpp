// The coaching card's steps, its arrow and its end.
#include "game/battle/end/battle_tutorial.h"

#include "engine/core/tween.h"
#include "engine/ui/panel.h"
#include "game/battle/view/hero_display.h"
#include "game/core/text_format.h"

#include <algorithm>
#include <string>

namespace vx {

namespace {
// Runs the coaching card as one step counter that only set_step() turns into text, hook calls, the
// Next button and the arrow. start() builds the nodes and enters step 1. From there Next, the
// player's matches and the ability move the counter or end the card, and each of them passes
// through set_step() or finish(). _card and _finished together guard these entry points: with no
// card, or after the end, they change nothing on screen.
constexpr KitStyle TUTORIAL_STYLE{.panel_radius = 18.0f, .panel_fill = {0.14f, 0.11f, 0.28f, 0.97f},
                                  .panel_border_width = 3.0f, .panel_border = {1.0f, 0.84f, 0.22f, 1.0f},
                                  .panel_shadow = 12.0f, .panel_shadow_color = {0.0f, 0.0f, 0.0f, 0.55f},
                                  .label_outline_alpha = 0.72f, .label_outline = 3.0f,
                                  .button_border_alpha = 0.16f, .button_disabled_border_alpha = 0.05f,
                                  .button_shadow = 5.0f};
constexpr eng::Vec2 CARD_AT{14.0f, 198.0f};
constexpr float CARD_HEIGHT = 156.0f;
constexpr eng::Color RAY_COLOR{1.0f, 0.5f, 0.16f, 1.0f};
constexpr eng::Color HEADER_COLOR{1.0f, 0.86f, 0.26f, 1.0f};
constexpr eng::Color SKIP_COLOR{0.32f, 0.36f, 0.52f, 1.0f};
constexpr eng::Color NEXT_COLOR{0.95f, 0.62f, 0.14f, 1.0f};
constexpr eng::Color ARROW_COLOR{1.0f, 0.88f, 0.24f, 1.0f};
constexpr eng::Vec2 ARROW_SIZE{56.0f, 48.0f};
constexpr float ARROW_BOB = 8.0f;
constexpr double ARROW_BOB_SECONDS = 0.45;
}  // namespace

bool BattleTutorial::should_start(const GameManager& progress, bool is_online_pvp) {
  return !is_online_pvp && progress.should_start_onboarding();
}

BattleTutorial::BattleTutorial(Services services, Hooks hooks, eng::Vec2 vp)
    : eng::Control("BattleTutorial"), _s(services), _hooks(std::move(hooks)), _vp(vp), _kit(TUTORIAL_STYLE) {
  set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  set_mouse_filter(eng::MouseFilter::IGNORE);
  set_z_index(DRAW_ORDER);
}

void BattleTutorial::start() {
  // A second call would stack another card over the first, and a call after finish() would bring
  // back an ended tutorial, so both are ignored.
  if (_card || _finished) return;
  // The card keeps 14 free on each side: a viewport 400 wide gives a card 372 wide.
  const float cw = _vp.x - 28.0f;
  eng::Panel* card = _kit.panel(*this, CARD_AT, {cw, CARD_HEIGHT}, {}, "TutorialCard");
  card->set_clip_contents(true);
  card->set_mouse_filter(eng::MouseFilter::IGNORE);
  _card = card;

  HeroDisplay* ray = card->add_child(
      HeroDisplay::portrait(_s.looks, "ray", RAY_COLOR, HeroDisplay::FIGURE_HEIGHT * 0.62f));
  ray->set_position({54.0f, 82.0f});
  call_deferred([ray] { ray->play_ready(); });

  _header = _kit.label(*card, "", 18.0f, HEADER_COLOR, {}, "TutorialHeader");
  // The 172 kept free on the right is the Skip button's 150, its margin of 12 and a gap of 10, so
  // a long header is clipped before it reaches the button.
  _header->set_rect({{108.0f, 14.0f}, {cw - 108.0f - 172.0f, 26.0f}});
  _header->set_clip_contents(true);
  _body = _kit.label(*card, "", 18.0f, eng::Color::WHITE, {}, "TutorialBody");
  _body->set_wrap(eng::TextWrap::WORDS);
  // Under the Skip button (12..54 from the top) and above the Next button (from 104): two lines.
  _body->set_rect({{108.0f, 58.0f}, {cw - 108.0f - 18.0f, 44.0f}});

  eng::Button* skip = _kit.button(*card, "TutorialSkipBtn", _s.i18n.t("tut_skip"),
                                  {{cw - 12.0f - 150.0f, 12.0f}, {150.0f, 42.0f}}, SKIP_COLOR, 17.0f);
  skip->pressed.connect(*this, [this] { finish(); });
  _next = _kit.button(*card, "TutorialNextBtn", _s.i18n.t("tut_next"),
                      {{cw - 14.0f - 166.0f, 104.0f}, {166.0f, 44.0f}}, NEXT_COLOR, 19.0f);
  _next->pressed.connect(*this, [this] {
    _s.audio.play_sfx("click");
    set_step(_step + 1);
  });
  set_step(1);
}

void BattleTutorial::set_step(int step) {
  // Out-of-range steps are pulled in, so 0 becomes 1 and 8 becomes 7. The number is stored even
  // without a card; start() then sets it back to 1.
  _step = std::clamp(step, 1, STEPS);
  if (!_card || _finished) return;
  _header->set_text(format_text(_s.i18n.t("tut_header"), {_step}));
  _body->set_text(_s.i18n.t("tut_" + std::to_string(_step)));
  // The hooks run each time their step is entered, and an unset hook is skipped. A match at step 1
  // jumps straight to 3, so the move hint is then never asked for.
  if (_step == 2 && _hooks.highlight_move) _hooks.highlight_move();
  if (_step == 6 && _hooks.grant_energy) _hooks.grant_energy();
  _next->set_visible(_step != STEPS);
  // The old arrow goes first, so entering the last step twice does not leave two arrows.
  _remove_arrow();
  if (_step == STEPS) _place_arrow();
}

void BattleTutorial::on_player_matched(int cascade_step) {
  (void)cascade_step;
  if (!_card || _finished) return;
  // Matches at steps 6 and 7 change nothing, because from there the player has to use the ability.
  if (_step <= 2) set_step(3);
  else if (_step <= 5) set_step(6);
}

void BattleTutorial::on_ability_used() {
  if (!_card || _finished) return;
  // The grant is the first operand, so it is made even when no popup hook is set. It comes before
  // finish(), which changes the onboarding flags.
  if (_s.progress.grant_onboarding_completion_bonus() > 0 && _hooks.popup)
    _hooks.popup(_s.i18n.t("onb_done_bonus"), BONUS_COLOR);
  finish();
}

void BattleTutorial::finish() {
  if (_finished) return;
  // Set before anything else, so that a listener of ended, or any call made on the way, that
  // reaches finish() again returns at once.
  _finished = true;
  _s.progress.skip_onboarding();  // both tour flags set, the tour's step back to 0
  _step = 0;
  _remove_arrow();
  _card = nullptr;
  set_visible(false);
  if (is_inside_tree()) queue_free();
  // Emitted last, when listeners already see is_finished() as true and step() as 0.
  ended.emit();
}

void BattleTutorial::_place_arrow() {
  // Without the hook, or without a button on screen, the last step simply runs with no arrow.
  if (!_hooks.ability_button) return;
  const std::optional<eng::Rect2> button = _hooks.ability_button();
  if (!button) return;
  // The arrow sits 52 above the button's top. The inner max keeps the upper bound from falling
  // below the lower one on a tiny viewport, which std::clamp does not allow. With a height of 800
  // and a button at 700 the top is 648.
  const float top = std::clamp(button->position.y - 52.0f, 20.0f, std::max(20.0f, _vp.y - 60.0f));
  const float left =
      std::clamp(button->position.x + button->size.x / 2.0f - 28.0f, 10.0f, std::max(10.0f, _vp.x - 66.0f));
  _arrow = _kit.label(*this, "👇", 38.0f, ARROW_COLOR, {}, "TutorialArrow");
  _arrow->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  _arrow->set_rect({{left, top}, ARROW_SIZE});
  eng::Label* arrow = _arrow;
  const eng::Vec2 from{left, top}, to{left, top - ARROW_BOB};
  eng::Tween& bob = arrow->create_tween();
  bob.set_loops(0);
  // One tween up and one back end where they began, so a repeat has no jump. Each is bound to the
  // label because its setter holds a raw pointer to it.
  bob.tween_vec2([arrow](eng::Vec2 p) { arrow->set_position(p); }, from, to, ARROW_BOB_SECONDS).bind_to(*arrow);
  bob.tween_vec2([arrow](eng::Vec2 p) { arrow->set_position(p); }, to, from, ARROW_BOB_SECONDS).bind_to(*arrow);
}

void BattleTutorial::_remove_arrow() {
  if (!_arrow) return;
  // Hidden at once, since queue_free() removes the node only later.
  _arrow->set_visible(false);
  _arrow->queue_free();
  _arrow = nullptr;
}

}  // namespace vx
