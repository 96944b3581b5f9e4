// The story card: dim, badge, counter, skip, portrait, speaker, body and the next button.
#include "game/menus/story_dialogue_modal.h"

#include "game/core/text_format.h"
#include "game/menus/kit/modal_card.h"
#include "game/menus/kit/modal_dim.h"

#include <utility>

namespace vx {

namespace {
constexpr float DIM_OPACITY = 0.84f;
constexpr eng::Color DIM_COLOR{0.02f, 0.03f, 0.08f, 1.0f};
constexpr eng::Color CARD_FILL{0.11f, 0.13f, 0.25f, 0.98f};
constexpr eng::Color COUNTER_COLOR{0.84f, 0.9f, 1.0f, 0.85f};
constexpr eng::Color SPEAKER_COLOR{1.0f, 0.86f, 0.3f, 1.0f};
constexpr eng::Color SKIP_COLOR{0.28f, 0.34f, 0.52f, 1.0f};
constexpr eng::Color NEXT_COLOR{0.22f, 0.72f, 0.42f, 1.0f};
constexpr float BADGE_LIGHTEN = 0.25f;
constexpr float PORTRAIT_SCALE = 1.05f;
constexpr eng::Vec2 PORTRAIT_AT{102.0f, 232.0f};
constexpr float POP_FROM = 0.84f;
constexpr double POP_SECONDS = 0.18;

// A one-line label cut at the edges of its box: the box clips, since a label grows to its text.
eng::Label* cut_label(const ScreenKit& kit, eng::Node& parent, eng::Rect2 box, std::string_view text, float size,
                      eng::Color color, float outline, const std::string& name) {
  auto* holder = parent.create_child<eng::Control>(name + "Box");
  holder->set_mouse_filter(eng::MouseFilter::IGNORE);
  holder->set_clip_contents(true);
  holder->set_rect(box);
  eng::Label* label = kit.label(*holder, text, size, color, outline, name);
  label->set_rect({{0.0f, 0.0f}, box.size});
  return label;
}
}  // namespace

std::vector<std::string> chapter_story_slides(std::string_view story_id, const I18n& i18n) {
  std::vector<std::string> slides;
  for (int j = 1; j <= 3; ++j) {
    const std::string key = format_text("ch_story_%s_%d", {std::string(story_id), j});
    if (i18n.has_key(key)) slides.push_back(i18n.t(key));
  }
  return slides;
}

eng::Color chapter_story_accent(std::string_view story_id) {
  const std::string_view head = story_id.substr(0, 3);
  if (head == "ch2") return {1.0f, 0.48f, 0.18f, 1.0f};
  if (head == "ch3") return {0.5f, 0.9f, 1.0f, 1.0f};
  if (head == "ch4") return {0.75f, 0.45f, 1.0f, 1.0f};
  if (head == "ch5") return {1.0f, 0.8f, 0.25f, 1.0f};
  return {0.35f, 0.78f, 1.0f, 1.0f};
}

StoryDialogueModal::StoryDialogueModal(const I18n& i18n, AudioManager& audio, eng::Pcg32& looks)
    : eng::Control("StoryDialogueModal"), _i18n(i18n), _audio(audio), _looks(looks) {
  set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  set_mouse_filter(eng::MouseFilter::STOP);
  set_z_index(DRAW_ORDER);
}

bool StoryDialogueModal::gui_input(const eng::InputEvent& event, eng::Vec2 local) {
  (void)local;
  const eng::PointerEvent* p = eng::as_pointer(event);
  return p && p->phase != eng::PointerPhase::HOVER;
}

void StoryDialogueModal::setup(eng::Vec2 vp, const std::string& badge_text, const std::string& speaker_name,
                               const std::string& hero_id, eng::Color accent, std::vector<std::string> slides) {
  for (int i = 0; i < get_child_count(); ++i) {
    if (auto* item = dynamic_cast<eng::CanvasItem*>(get_child(i))) item->set_visible(false);
    get_child(i)->queue_free();
  }
  _slides = std::move(slides);
  if (_slides.empty()) _slides.emplace_back();
  _index = 0;

  create_child<ModalDim>(DIM_OPACITY, "StoryDim", DIM_COLOR);
  const float cw = card_width(vp, 28.0f, CARD_WIDEST);
  eng::Panel* card = _kit.panel(*this, centred(vp, {cw, CARD_HEIGHT}), {cw, CARD_HEIGHT}, CARD_FILL, "StoryCard");
  card->set_clip_contents(true);

  eng::Label* badge = cut_label(_kit, *card, {{20.0f, 16.0f}, {cw - 256.0f, 36.0f}}, plain_text(badge_text), 16.0f,
                                accent.lightened(BADGE_LIGHTEN), 3.0f, "StoryBadge");
  badge->set_align(eng::HAlign::LEFT, eng::VAlign::CENTER);

  _counter = _kit.label(*card, "", 16.0f, COUNTER_COLOR, 3.0f, "StoryCounter");
  _counter->set_align(eng::HAlign::RIGHT, eng::VAlign::CENTER);
  _counter->set_rect({{cw - 232.0f, 16.0f}, {56.0f, 36.0f}});

  eng::Button* skip = _kit.button(*card, "SkipBtn", _i18n.t("story_skip"), {{cw - 166.0f, 12.0f}, {148.0f, 44.0f}},
                                  SKIP_COLOR, 17.0f);
  skip->pressed.connect(*this, [this] { dismiss(); });

  std::unique_ptr<HeroDisplay> figure =
      HeroDisplay::portrait(_looks, hero_id, accent, HeroDisplay::FIGURE_HEIGHT * PORTRAIT_SCALE);
  _portrait = card->add_child(std::move(figure));
  _portrait->set_position(PORTRAIT_AT);
  HeroDisplay* portrait = _portrait;
  call_deferred([portrait] { portrait->play_ready(); });

  (void)cut_label(_kit, *card, {{194.0f, 72.0f}, {cw - 218.0f, 40.0f}}, plain_text(speaker_name), 25.0f, SPEAKER_COLOR,
                  4.0f, "StorySpeaker");

  _body = _kit.label(*card, "", 20.0f, eng::Color::WHITE, 3.0f, "StoryBody");
  _body->set_wrap(eng::TextWrap::WORDS);
  _body->set_custom_minimum_size({cw - 218.0f, 0.0f});  // wraps at this width even before fonts are known
  _body->set_rect({{194.0f, 120.0f}, {cw - 218.0f, 240.0f}});

  _next = _kit.button(*card, "NextBtn", "", {{cw - 264.0f, CARD_HEIGHT - 82.0f}, {240.0f, 60.0f}}, NEXT_COLOR, 20.0f);
  _next->pressed.connect(*this, [this] { next(); });

  _show_slide();
  pop_in(*card, POP_FROM, POP_SECONDS);
}

void StoryDialogueModal::_show_slide() {
  if (!_body) return;
  _body->set_text(plain_text(_slides[static_cast<std::size_t>(_index)]));
  _counter->set_text(format_text("%d / %d", {_index + 1, slide_count()}));
  _next->set_text(_i18n.t(_index + 1 >= slide_count() ? "story_finish" : "story_next"));
}

void StoryDialogueModal::next() {
  if (_dismissed) return;
  _audio.play_sfx("click");
  if (_index + 1 < slide_count()) {
    ++_index;
    if (_portrait) _portrait->play_idle_alt();
    _show_slide();
    return;
  }
  dismiss();
}

void StoryDialogueModal::dismiss() {
  if (_dismissed) return;
  _dismissed = true;
  _audio.play_sfx("click");
  finished.emit();
  set_visible(false);
  if (is_inside_tree()) queue_free();
}

}  // namespace vx
