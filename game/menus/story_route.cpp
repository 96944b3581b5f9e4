// The story card and its slides.
#include "game/menus/story_route.h"

#include "game/menus/kit/modal_dim.h"

namespace vx {

namespace {
// Shows a story one slide at a time on a card over a dim. open_story turns away a request without
// slides, so the rest may index the first slide unchecked. ready builds the labels and the button,
// and _show_slide fills them from the current index. A press on the button runs _next, which
// either moves the index forward and fills the card again or closes it.
constexpr float CARD_HEIGHT = 460.0f;
constexpr eng::Color SPEAKER_COLOR{1.0f, 0.86f, 0.34f, 1.0f};
}  // namespace

StoryCard::StoryCard(ScreenContext& context, eng::Vec2 vp, StoryRequest request)
    : SelfClosingModal("StoryCard"), _context(context), _vp(vp), _request(std::move(request)) {}

void StoryCard::ready() {
  (void)create_child<ModalDim>(0.72f);
  const float cw = card_width(_vp, 36.0f, 620.0f);
  eng::Panel* card = centred_card(_kit, *this, _vp, {cw, CARD_HEIGHT}, "StoryDialogCard");
  eng::Label* badge = _kit.label(*card, _request.badge, 18.0f, _request.accent, {}, "StoryBadge");
  badge->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  badge->set_rect({{20, 16}, {cw - 40, 30}});
  eng::Label* speaker = _kit.label(*card, _request.speaker, 24.0f, SPEAKER_COLOR, {}, "StorySpeaker");
  speaker->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  speaker->set_rect({{20, 52}, {cw - 40, 36}});
  _text = _kit.label(*card, "", 20.0f, eng::Color::WHITE, {}, "StoryText");
  _text->set_wrap(eng::TextWrap::WORDS);
  _text->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  _text->set_rect({{28, 100}, {cw - 56, CARD_HEIGHT - 200}});
  _button = _kit.button(*card, "StoryNextBtn", "", {{(cw - 240) / 2, CARD_HEIGHT - 84}, {240, 64}},
                        _request.accent.darkened(0.2f), 20.0f);
  _button->pressed.connect(*this, [this] { _next(); });
  // Has to follow the creation of both _text and _button: _show_slide tests only _text and then
  // writes to the button too. It also gives the button its first text.
  _show_slide();
  pop_in(*card, 0.85f, 0.2);
}

void StoryCard::_show_slide() {
  if (!_text) return;
  _text->set_text(_request.slides[static_cast<std::size_t>(_slide)]);
  // With three slides, index 2 gives 2 + 1 >= 3, so the button reads "close"; a story of one slide
  // reads "close" from the start.
  const bool last = _slide + 1 >= static_cast<int>(_request.slides.size());
  _button->set_text(_context.i18n.t(last ? "close" : "onb_next"));
}

void StoryCard::_next() {
  _context.audio.play_sfx("click");
  if (_slide + 1 >= static_cast<int>(_request.slides.size())) {
    close();
    return;
  }
  ++_slide;
  _show_slide();
}

void StoryCard::dismiss() {
  _context.audio.play_sfx("click");
  close();
}

StoryCard* open_story(eng::Node& layer, ScreenContext& context, eng::Vec2 vp, StoryRequest request) {
  if (request.slides.empty()) return nullptr;
  return layer.add_child(std::make_unique<StoryCard>(context, vp, std::move(request)));
}

}  // namespace vx
