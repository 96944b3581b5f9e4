// The guide's dims, hole, ring, arrow and card.
#include "game/menus/onboarding_overlay.h"

#include "engine/core/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "game/core/audio_manager.h"
#include "game/core/i18n.h"
#include "game/menus/hero_portrait.h"
#include "game/menus/kit/modal_card.h"
#include "game/menus/kit/modal_dim.h"

#include <algorithm>

namespace vx {

namespace {
constexpr float DIM_OPACITY = 0.74f;
constexpr eng::Color RING_COLOR{1.0f, 0.86f, 0.24f, 1.0f};
constexpr eng::Color ARROW_COLOR{1.0f, 0.88f, 0.24f, 1.0f};
constexpr eng::Color SPEAKER_COLOR{1.0f, 0.86f, 0.28f, 1.0f};
constexpr eng::Color NEXT_COLOR{0.2f, 0.72f, 0.42f, 1.0f};
constexpr eng::Color SKIP_COLOR{0.28f, 0.34f, 0.52f, 1.0f};
constexpr eng::Color PORTRAIT_COLOR{1.0f, 0.5f, 0.16f, 1.0f};

// A control that only takes the presses landing on it.
class TapGuard final : public eng::Control {
public:
  // STOP keeps a press on the hole from reaching the control underneath.
  explicit TapGuard(std::string name) : eng::Control(std::move(name)) { set_mouse_filter(eng::MouseFilter::STOP); }
  bool gui_input(const eng::InputEvent& event, eng::Vec2) override {
    const eng::PointerEvent* p = eng::as_pointer(event);
    // Hover is reported as unhandled, while each other pointer phase counts as taken.
    return p && p->phase != eng::PointerPhase::HOVER;
  }
};
}  // namespace

OnboardingOverlay::OnboardingOverlay(const I18n& i18n, AudioManager& audio, eng::Pcg32& looks)
    : eng::Control("OnboardingOverlay"), _i18n(i18n), _audio(audio), _looks(looks) {
  set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  // The guide covers the whole screen, so it must ignore the mouse itself, or the hole could not
  // let presses through to the target. Its children still take their own.
  set_mouse_filter(eng::MouseFilter::IGNORE);
  set_z_index(DRAW_ORDER);
}

// Works only from its arguments and touches no node. For a 720x1280 screen and a 200x80 target at
// (100, 900), pressable and without a button: the hole is (92, 892) to (308, 988), the arrow
// stands above at (172, 838), and the 660x196 card at (30, 632).
OnboardingGeometry OnboardingOverlay::geometry(eng::Vec2 vp, eng::Rect2 target, bool has_button,
                                               bool clickable_target) {
  OnboardingGeometry g;
  g.has_hole = target.size.x > 0.0f && target.size.y > 0.0f;
  const float card_w = std::min(vp.x - 28.0f, 660.0f);
  const float card_h = has_button ? 248.0f : 196.0f;
  float card_top = (vp.y - card_h) / 2.0f;
  if (g.has_hole) {
    const float l = std::max(0.0f, target.position.x - HOLE_GROWTH);
    const float t = std::max(0.0f, target.position.y - HOLE_GROWTH);
    const float r = std::min(vp.x, target.position.x + target.size.x + HOLE_GROWTH);
    const float b = std::min(vp.y, target.position.y + target.size.y + HOLE_GROWTH);
    // The max keeps the size from going negative when the target lies wholly outside the screen.
    g.hole = {{l, t}, {std::max(0.0f, r - l), std::max(0.0f, b - t)}};
    const eng::Rect2 strips[4] = {
        {{0, 0}, {vp.x, t}},
        {{0, b}, {vp.x, vp.y - b}},
        {{0, t}, {l, b - t}},
        {{r, t}, {vp.x - r, b - t}},
    };
    // Strips of half a pixel or less are dropped: a target flush with the left edge gives l = 0
    // and needs no left strip. The side strips span only the hole's height, so no area is dimmed
    // twice.
    for (const eng::Rect2& s : strips)
      if (s.size.x > 0.5f && s.size.y > 0.5f) g.strips[static_cast<std::size_t>(g.strip_count++)] = s;
    if (clickable_target) {
      g.arrow_above = t > 0.45f * vp.y;
      const float x = std::clamp(l + (r - l) / 2.0f - 28.0f, 8.0f, vp.x - 64.0f);
      g.arrow_position = {x, g.arrow_above ? t - 54.0f : b + 6.0f};
    }
    // The 64 px gap leaves room for the arrow: above the hole it covers t - 54 to t - 6 and bobs 8
    // px further, to t - 62.
    card_top = t > 0.46f * vp.y ? t - card_h - 64.0f : b + 64.0f;
  }
  // The lower bound of 82 keeps the card under the skip button, which ends at 66. The inner max is
  // needed on very low screens, because std::clamp is undefined when its upper bound is below its
  // lower one.
  card_top = std::clamp(card_top, 82.0f, std::max(82.0f, vp.y - card_h - 24.0f));
  g.card = {{(vp.x - card_w) / 2.0f, card_top}, {card_w, card_h}};
  return g;
}

void OnboardingOverlay::setup(eng::Vec2 vp, const std::string& text, const std::string& button_label,
                              eng::Rect2 target, bool clickable_target, const std::string& hero_id) {
  // The old parts are hidden as well as queued, so that they are not drawn beside the new ones
  // while their removal is pending. The index loop relies on queue_free leaving the child list
  // unchanged meanwhile.
  for (int i = 0; i < get_child_count(); ++i) {
    if (auto* item = dynamic_cast<eng::CanvasItem*>(get_child(i))) item->set_visible(false);
    get_child(i)->queue_free();
  }
  const bool has_button = !button_label.empty();
  const OnboardingGeometry g = geometry(vp, target, has_button, clickable_target);

  if (!g.has_hole) {
    // Without a target the whole dim acts as the next button, so a step with an empty button label
    // can still go on.
    auto* dim = create_child<ModalDim>(DIM_OPACITY, "OnboardingDim");
    dim->pressed_down.connect(*this, [this] { next_pressed.emit(); });
  } else {
    for (int i = 0; i < g.strip_count; ++i) {
      auto* strip = create_child<ModalDim>(DIM_OPACITY, "OnboardingDim");
      strip->set_anchors_and_offsets_preset(eng::Preset::TOP_LEFT);
      strip->set_rect(g.strips[static_cast<std::size_t>(i)]);
    }
    // A target that is only shown needs a guard over the hole, since nothing else there would stop
    // a press.
    if (!clickable_target) {
      auto* guard = create_child<TapGuard>("HoleGuard");
      guard->set_rect(g.hole);
    }
    eng::StyleBox ring_box;
    ring_box.bg_color = eng::Color::TRANSPARENT;
    ring_box.corner_radius = 16.0f;
    ring_box.border_width = 4.0f;
    ring_box.border_color = RING_COLOR;
    auto* ring = create_child<eng::Panel>(ring_box, "SpotlightRing");
    ring->set_art_cache(eng::ArtCache::ON);
    // The ring lies exactly over the hole, so taking the mouse would block a pressable target.
    ring->set_mouse_filter(eng::MouseFilter::IGNORE);
    ring->set_rect(g.hole);
    eng::Tween& pulse = ring->create_tween();
    pulse.set_loops(0);
    // The second step ends at the opacity where the first began, so a repeat shows no jump.
    pulse.tween_method([ring](float a) { ring->set_opacity(a); }, 1.0f, 0.45f, 0.55).bind_to(*ring);
    pulse.tween_method([ring](float a) { ring->set_opacity(a); }, 0.45f, 1.0f, 0.55).bind_to(*ring);
    if (clickable_target) {
      eng::Label* arrow = _kit.label(*this, g.arrow_above ? "👇" : "👆", 38.0f, ARROW_COLOR, 4.0f, "OnboardingArrow");
      arrow->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
      arrow->set_rect({g.arrow_position, ARROW_SIZE});
      const eng::Vec2 from = g.arrow_position;
      // The bob moves away from the hole, up when the arrow is above it and down when below.
      const eng::Vec2 to = from + eng::Vec2{0.0f, g.arrow_above ? -8.0f : 8.0f};
      eng::Tween& bob = arrow->create_tween();
      bob.set_loops(0);
      bob.tween_vec2([arrow](eng::Vec2 p) { arrow->set_position(p); }, from, to, 0.45).bind_to(*arrow);
      bob.tween_vec2([arrow](eng::Vec2 p) { arrow->set_position(p); }, to, from, 0.45).bind_to(*arrow);
    }
  }

  const float cw = g.card.size.x, ch = g.card.size.y;
  eng::Panel* card = _kit.panel(*this, g.card.position, g.card.size, {}, "SpeechCard");
  card->set_clip_contents(true);
  auto* figure = card->create_child<HeroPortrait>(_looks);
  figure->setup(PORTRAIT_COLOR, false, hero_id);
  figure->set_position({70.0f, ch * 0.56f});
  figure->set_scale({0.76f, 0.76f});
  figure->call_deferred([figure] { figure->play_ready(); });

  eng::Label* speaker = _kit.label(*card, _i18n.t("onb_speaker"), 18.0f, SPEAKER_COLOR, 3.0f, "Speaker");
  speaker->set_rect({{136, 14}, {cw - 154, 26}});
  speaker->set_clip_contents(true);
  eng::Label* body = _kit.label(*card, text, 19.0f, eng::Color::WHITE, 3.0f, "SpeechBody");
  body->set_wrap(eng::TextWrap::WORDS);
  // The text ends just before what stands under it: at 178 with the button starting at 180, or at
  // 154 with the hint starting at 158.
  body->set_rect({{136, 46}, {cw - 154, has_button ? ch - 116 : ch - 88}});
  if (has_button) {
    const float bw = std::min(240.0f, cw - 154);
    eng::Button* next = _kit.button(*card, "NextBtn", button_label, {{cw - 18 - bw, ch - 12 - 56}, {bw, 56}},
                                    NEXT_COLOR, 20.0f);
    next->pressed.connect(*this, [this] {
      _audio.play_sfx("click");
      next_pressed.emit();
    });
  } else if (g.has_hole && clickable_target) {
    eng::Label* hint = _kit.label(*card, "👆 " + _i18n.t("onb_tap_here"), 18.0f, SPEAKER_COLOR, 3.0f, "TapHint");
    hint->set_rect({{136, ch - 38}, {cw - 154, 28}});
  }
  // The skip button belongs to the guide and not to the card, so it keeps its corner wherever the
  // card is placed.
  eng::Button* skip =
      _kit.button(*this, "SkipBtn", _i18n.t("onb_skip"), {{vp.x - 178, 18}, {162, 48}}, SKIP_COLOR, 17.0f);
  skip->pressed.connect(*this, [this] {
    _audio.play_sfx("click");
    skip_pressed.emit();
  });
  pop_in(*card, 0.86f, 0.18);
}

}  // namespace vx
