// The top bar's parts.
#include "game/menus/kit/top_bar.h"

#include "game/menus/kit/kit_style.h"

#include <algorithm>

namespace vx {

TopBar::TopBar(const ScreenKit& kit, eng::Node& parent, eng::Vec2 vp, std::string_view title,
               std::string_view back_text, const TopBarLook& look)
    : _kit(kit), _look(look) {
  const float width = vp.x - 2 * MARGIN;
  const float height = _look.height;
  // A low bar keeps a few pixels above and below its back button.
  const eng::Vec2 back{BACK_SIZE.x, std::min(BACK_SIZE.y, height - 12.0f)};
  _bar = kit.panel(parent, {MARGIN, MARGIN}, {width, height}, {}, "TopBar");
  _back = kit.button(*_bar, "BackButton", back_text, {{MARGIN, (height - back.y) / 2}, back}, kit_colors::BACK_BUTTON,
                     BACK_TEXT);
  // The title sits in a box of its own that clips it, since a label grows to its text.
  _title_box = _bar->create_child<eng::Control>("TitleBox");
  _title_box->set_mouse_filter(eng::MouseFilter::IGNORE);
  _title_box->set_clip_contents(true);
  _title_box->set_rect({{BACK_SIZE.x + 2 * MARGIN, 0}, {width - 2 * (BACK_SIZE.x + 2 * MARGIN), height}});
  _title = kit.label(*_title_box, title, _look.title_text, eng::Color::WHITE, {}, "Title");
  _title->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  _title->set_rect({{0, 0}, _title_box->get_size()});
  if (_look.counters == CounterLayout::STACKED) {
    auto* column = _bar->create_child<eng::VBoxContainer>("Counters");
    column->set_alignment(eng::BoxAlign::CENTER);
    column->set_separation(0.0f);
    _counters = column;
  } else {
    auto* row = _bar->create_child<eng::HBoxContainer>("Counters");
    row->set_alignment(eng::BoxAlign::END);
    row->set_separation(14.0f);
    _counters = row;
  }
  _counters->set_mouse_filter(eng::MouseFilter::IGNORE);
  _counters->set_anchors(1.0f, 0.0f, 1.0f, 1.0f);
  _counters->set_offsets(-(width / 2 - BACK_SIZE.x), 0.0f, -MARGIN, 0.0f);
}

void TopBar::fit_title(float right) {
  const float left = _title_box->get_position().x;
  const float room = std::max(0.0f, right - MARGIN - left);
  const float height = _look.height;
  _title_box->set_rect({{left, 0}, {room, height}});
  // Measured on a box with no width of its own, the label's size is its text's.
  float size = _look.title_text;
  for (;;) {
    _title->set_font_size(size);
    _title->set_rect({{0, 0}, {0, height}});
    if (size <= MIN_TITLE_TEXT || _title->get_combined_minimum_size().x <= room) break;
    size -= 1.0f;
  }
  _title->set_rect({{0, 0}, {room, height}});
}

eng::Label* TopBar::add_counter(std::string_view text, eng::Color color) {
  eng::Label* l = _kit.label(*_counters, text, _look.counter_text, color, _look.counter_outline);
  l->set_align(eng::HAlign::RIGHT, eng::VAlign::CENTER);
  return l;
}

}  // namespace vx
