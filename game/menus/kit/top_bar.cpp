// The top bar's parts.
#include "game/menus/kit/top_bar.h"

#include "game/menus/kit/kit_style.h"

namespace vx {

TopBar::TopBar(const ScreenKit& kit, eng::Node& parent, eng::Vec2 vp, std::string_view title,
               std::string_view back_text)
    : _kit(kit) {
  const float width = vp.x - 2 * MARGIN;
  _bar = kit.panel(parent, {MARGIN, MARGIN}, {width, HEIGHT}, {}, "TopBar");
  _back = kit.button(*_bar, "BackButton", back_text,
                     {{MARGIN, (HEIGHT - BACK_SIZE.y) / 2}, BACK_SIZE}, kit_colors::BACK_BUTTON, BACK_TEXT);
  _title = kit.label(*_bar, title, TITLE_TEXT, eng::Color::WHITE, {}, "Title");
  _title->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  _title->set_rect({{BACK_SIZE.x + 2 * MARGIN, 0}, {width - 2 * (BACK_SIZE.x + 2 * MARGIN), HEIGHT}});
  _counters = _bar->create_child<eng::HBoxContainer>("Counters");
  _counters->set_alignment(eng::BoxAlign::END);
  _counters->set_separation(14.0f);
  _counters->set_mouse_filter(eng::MouseFilter::IGNORE);
  _counters->set_anchors(1.0f, 0.0f, 1.0f, 1.0f);
  _counters->set_offsets(-(width / 2 - BACK_SIZE.x), 0.0f, -MARGIN, 0.0f);
}

eng::Label* TopBar::add_counter(std::string_view text, eng::Color color) {
  eng::Label* l = _kit.label(*_counters, text, COUNTER_TEXT, color);
  l->set_align(eng::HAlign::RIGHT, eng::VAlign::CENTER);
  return l;
}

}  // namespace vx
