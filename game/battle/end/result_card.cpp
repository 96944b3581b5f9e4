// The result card's dim, panel, lines and buttons.
#include "game/battle/end/result_card.h"

#include "game/battle/end/battle_end_style.h"
#include "game/menus/kit/modal_card.h"
#include "game/menus/kit/modal_dim.h"
#include "game/menus/kit/screen_kit.h"
#include "game/menus/kit/text_fit.h"

#include <memory>
#include <utility>

namespace vx {

namespace {

// Turns a finished ResultCardContent into nodes: a dim, a clipped panel, the text lines and a
// column of buttons. The constructor stores the content and adds the BonusGold child, and ready()
// builds the rest from both. A press on the bonus button goes to BonusGold, whose button_changed
// comes back through _show_bonus to restyle that same button. The other presses leave as signals
// for the owner.
constexpr float TITLE_SIDE = 16.0f;   // room kept between the title and the card's sides
constexpr float TITLE_LEAST = 24.0f;  // the smallest size a fitted title takes

}  // namespace

ResultCard::ResultCard(ResultCardContent content, BonusGold::Services bonus)
    : eng::Control("ResultCard"), _content(std::move(content)) {
  set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  set_mouse_filter(eng::MouseFilter::IGNORE);
  // Added here and not in ready(), so bonus() can be dereferenced as soon as the card is
  // constructed. The node tree owns the child and _bonus only points at it.
  _bonus = add_child(std::make_unique<BonusGold>(std::move(bonus)));
}

void ResultCard::ready() {
  const ScreenKit kit(BATTLE_SCREEN_STYLE);
  const ResultCardContent& c = _content;
  create_child<ModalDim>(DIM_ALPHA, "ResultDim");
  eng::Panel* card = kit.panel(*this, c.card.position, c.card.size, {}, "ResultPanel");
  card->set_clip_contents(true);
  const float w = c.card.size.x;

  eng::Label* title = kit.label(*card, c.title, c.title_size, c.title_color, {}, "ResultTitle");
  title->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  // "👑 TOURNAMENT CHAMPION!" in Russian runs wider than the card: smaller, not cut by its edges.
  title->set_font_size(fit_line_size(c.title, title->get_style(), w - 2.0f * TITLE_SIDE, get_fonts(), TITLE_LEAST));
  // The height uses the unfitted size, so a shrunken title stays centred in the same band: at 72
  // it runs from 20 to 116.
  title->set_rect({{0.0f, 20.0f}, {w, c.title_size + 24.0f}});
  if (!c.stars.empty()) {
    eng::Label* stars =
        kit.label(*card, c.stars, ResultCardContent::STARS_TEXT, ResultCardContent::STARS_COLOR, {}, "ResultStars");
    stars->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
    stars->set_rect({{0.0f, 112.0f}, {w, 68.0f}});
  }
  eng::Label* lines = kit.label(*card, c.lines, ResultCardContent::LINES_TEXT, eng::Color::WHITE, {}, "ResultLines");
  lines->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  lines->set_wrap(eng::TextWrap::WORDS);
  lines->set_rect(c.lines_box);

  // A card 680 wide gives buttons 680 - 72 = 608 wide, starting at 36.
  const float bw = w - 2.0f * ResultCardContent::BUTTON_INSET, x = ResultCardContent::BUTTON_INSET;
  _bonus_button = kit.button(*card, "ResultBonusBtn", c.bonus.text,
                             {{x, ResultCardContent::BONUS_TOP}, {bw, ResultCardContent::BONUS_HEIGHT}}, c.bonus.color,
                             c.bonus.text_size);
  _bonus_button->set_disabled(!c.bonus.enabled);
  _bonus_button->pressed.connect(*this, [this] { _bonus->press(); });
  // Connected after _bonus_button is set, so a change reported from here on finds its button.
  _bonus->button_changed.connect(*this, [this](const BonusButton& look) { _show_bonus(look); });

  _next = kit.button(*card, "ResultNextBtn", c.next_text,
                     {{x, ResultCardContent::NEXT_TOP}, {bw, ResultCardContent::NEXT_HEIGHT}},
                     ResultCardContent::NEXT_COLOR, ResultCardContent::NEXT_TEXT);
  _next->pressed.connect(*this, [this] { next_pressed.emit(); });
  eng::Button* home = kit.button(*card, "ResultHomeBtn", c.home_text,
                                 {{x, ResultCardContent::HOME_TOP}, {bw, ResultCardContent::HOME_HEIGHT}},
                                 ResultCardContent::HOME_COLOR, ResultCardContent::HOME_TEXT);
  home->pressed.connect(*this, [this] { home_pressed.emit(); });
  // This button ends at 748 + 78 = 826, inside the 852 of a win but beyond the 760 of a loss, so
  // has_challenge must stay false on a losing card.
  if (c.has_challenge) {
    eng::Button* share = kit.button(*card, "ResultShareBtn", c.challenge_text,
                                    {{x, ResultCardContent::SHARE_TOP}, {bw, ResultCardContent::SHARE_HEIGHT}},
                                    ResultCardContent::SHARE_COLOR, ResultCardContent::SHARE_TEXT);
    share->pressed.connect(*this, [this] { share_pressed.emit(); });
  }
  pop_in(*card, 0.0f, POP_SECONDS);
}

void ResultCard::_show_bonus(const BonusButton& look) {
  // The pointer is null until ready() has made the button.
  if (!_bonus_button) return;
  const ScreenKit kit(BATTLE_SCREEN_STYLE);
  // Only the node changes: _content.bonus keeps the look the card was built with, and content()
  // still returns that one.
  _bonus_button->set_text(look.text);
  kit.style_button(*_bonus_button, look.color, look.text_size);
  _bonus_button->set_disabled(!look.enabled);
}

}  // namespace vx
