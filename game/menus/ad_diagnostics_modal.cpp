// The ad diagnostics view.
#include "game/menus/ad_diagnostics_modal.h"

#include "engine/ui/viewport.h"
#include "game/core/text_format.h"
#include "game/menus/kit/modal_dim.h"

namespace vx {

namespace {
// Builds a card around one text label and fills that label from report(), which asks the platform
// again at each call. ready() lays out the dim, the card, the label and the two buttons, and calls
// refresh() as soon as the label exists; the refresh button takes the same path later. Nothing
// read from the platform is stored except as the label's text.
constexpr float CARD_MARGIN = 40.0f;
constexpr float CARD_WIDEST = 640.0f;
constexpr eng::Color TITLE_COLOR{0.45f, 0.85f, 0.95f, 1.0f};
constexpr eng::Color TEXT_COLOR{0.9f, 0.94f, 1.0f, 1.0f};
constexpr eng::Color REFRESH_COLOR{0.18f, 0.58f, 0.72f, 1.0f};
constexpr eng::Color CLOSE_COLOR{0.3f, 0.38f, 0.56f, 1.0f};
constexpr std::string_view FIELD_SEPARATOR = " | ";
// A tool for whoever tests the ads, in the fixed Russian of its button on the settings screen.
constexpr std::string_view TITLE = "Диагностика рекламы";
constexpr std::string_view REWARDED = "Видео за награду: ";
constexpr std::string_view LAST_ERROR = "Последняя ошибка: %s (код %d)";
constexpr std::string_view REFRESH = "Обновить";
constexpr std::string_view CLOSE = "Закрыть";
}  // namespace

AdDiagnosticsModal::AdDiagnosticsModal(ScreenContext& context)
    : SelfClosingModal("AdDiagnosticsModal"), _context(context) {}

std::string AdDiagnosticsModal::field_lines(std::string_view line) {
  std::string out;
  // The exit sits in the middle because the last field has no separator after it. "A: 1 | B: 2"
  // gives two indented lines with no newline at the end; an empty line gives the indent alone.
  for (std::size_t at = 0;;) {
    const std::size_t next = line.find(FIELD_SEPARATOR, at);
    out += "  ";
    out += line.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at);
    if (next == std::string_view::npos) break;
    out += "\n";
    at = next + FIELD_SEPARATOR.size();
  }
  return out;
}

std::string AdDiagnosticsModal::report() const {
  const Platform& platform = _context.platform;
  const I18n& i18n = _context.i18n;
  std::string text;
  for (const std::string_view placement : PLACEMENTS) {
    const std::string line = platform.get_ad_diagnostics(placement);
    text += "[" + std::string(placement) + "]\n";
    // field_lines("") would leave a blank indented row, so an empty answer is replaced here by the
    // translated placeholder.
    text += (line.empty() ? "  " + i18n.t("diag_empty") : field_lines(line)) + "\n\n";
  }
  text += std::string(REWARDED) + (platform.has_rewarded_ads() ? "да" : "нет") + "\n";
  const std::string reason = platform.get_last_ad_error_reason();
  text += format_text(LAST_ERROR,
                      {reason.empty() ? std::string("—") : reason,
                       static_cast<std::int64_t>(platform.get_last_ad_error_code())});
  return text;
}

void AdDiagnosticsModal::refresh() {
  // _text is null until ready() has made the label, so an earlier call does nothing.
  if (_text) _text->set_text(report());
}

void AdDiagnosticsModal::ready() {
  // Without a viewport the layout falls back to a 720 by 1280 screen.
  const eng::Vec2 vp = get_viewport() ? get_viewport()->get_size() : eng::Vec2{720, 1280};
  auto* dim = create_child<ModalDim>(0.74f);
  dim->pressed_down.connect(*this, [this] {
    _context.audio.play_sfx("click");
    close();
  });
  const float cw = card_width(vp, CARD_MARGIN, CARD_WIDEST);
  eng::Panel* card = centred_card(_kit, *this, vp, {cw, CARD_HEIGHT}, "AdDiagnosticsCard");
  eng::Label* title = _kit.label(*card, TITLE, 26.0f, TITLE_COLOR, {}, "Title");
  title->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  title->set_rect({{20, 16}, {cw - 40, 44}});
  _text = _kit.label(*card, "", 18.0f, TEXT_COLOR, 3.0f, "AdDiagnosticsText");
  _text->set_wrap(eng::TextWrap::WORDS);
  _text->set_align(eng::HAlign::LEFT, eng::VAlign::TOP);
  // The text runs from 72 to 502 on the 600-high card, 16 above the buttons at 518.
  _text->set_rect({{28, 72}, {cw - 56, CARD_HEIGHT - 170}});
  refresh();

  // The 60 is three gaps of 20. A card 640 wide gives buttons of 290, at 20 to 310 and 330 to 620.
  const float bw = (cw - 60) / 2;
  eng::Button* again = _kit.button(*card, "AdDiagnosticsRefresh", REFRESH,
                                   {{20, CARD_HEIGHT - 82}, {bw, 62}}, REFRESH_COLOR);
  again->pressed.connect(*this, [this] {
    _context.audio.play_sfx("click");
    refresh();
  });
  eng::Button* close_button = _kit.button(*card, "AdDiagnosticsClose", CLOSE,
                                          {{40 + bw, CARD_HEIGHT - 82}, {bw, 62}}, CLOSE_COLOR);
  close_button->pressed.connect(*this, [this] {
    _context.audio.play_sfx("click");
    close();
  });
  pop_in(*card, 0.86f, 0.18);
}

}  // namespace vx
