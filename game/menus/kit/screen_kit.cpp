// The kit's panels, labels and buttons.
#include "game/menus/kit/screen_kit.h"

namespace vx {

// Builds styled panels, labels and buttons as children of the node it is given and returns them
// for the screen to fill or connect. Panels, labels and buttons read their look from the one
// KitStyle, while rows use fixed constants. The box functions only compute a look; the builders
// apply it, and style_button can also restyle a button that already exists.
eng::StyleBox ScreenKit::panel_box(std::optional<eng::Color> fill) const {
  eng::StyleBox box;
  box.bg_color = fill.value_or(_style.panel_fill);
  box.corner_radius = _style.panel_radius;
  box.border_width = _style.panel_border_width;
  box.border_color = _style.panel_border;
  box.shadow_size = _style.panel_shadow;
  box.shadow_color = _style.panel_shadow_color;
  // The shadow falls by half its size: a panel_shadow of 12 moves it 6 px down, and 0 leaves it in
  // place.
  box.shadow_offset = {0.0f, _style.panel_shadow * 0.5f};
  return box;
}

eng::Panel* ScreenKit::panel(eng::Node& parent, eng::Vec2 position, eng::Vec2 size, std::optional<eng::Color> fill,
                             std::string name) const {
  auto* p = parent.create_child<eng::Panel>(panel_box(fill), std::move(name));
  p->set_art_cache(eng::ArtCache::ON);
  p->set_rect({position, size});
  return p;
}

eng::Panel* ScreenKit::row_panel(eng::Node& parent, eng::Vec2 position, eng::Vec2 size, RowLook look,
                                 std::string name) const {
  // Only picks the two colours; the overload below builds the row, so both kinds share one shape.
  const bool lit = look == RowLook::HIGHLIGHTED;
  return row_panel(parent, position, size, lit ? ROW_HIGHLIGHT_FILL : ROW_FILL,
                   lit ? ROW_HIGHLIGHT_BORDER : ROW_BORDER_COLOR, std::move(name));
}

eng::Panel* ScreenKit::row_panel(eng::Node& parent, eng::Vec2 position, eng::Vec2 size, eng::Color fill,
                                 eng::Color border, std::string name) const {
  // Reads nothing from _style, so a change to a screen's style leaves its rows as they are.
  eng::StyleBox box;
  box.bg_color = fill;
  box.corner_radius = ROW_RADIUS;
  box.border_width = ROW_BORDER;
  box.border_color = border;
  auto* p = parent.create_child<eng::Panel>(box, std::move(name));
  p->set_art_cache(eng::ArtCache::ON);
  p->set_rect({position, size});
  return p;
}

eng::Label* ScreenKit::label(eng::Node& parent, std::string_view text, float size, eng::Color color,
                             std::optional<float> outline, std::string name) const {
  auto* l = parent.create_child<eng::Label>(std::string(text), std::move(name));
  eng::TextStyle style;
  style.size = size;
  style.weight = eng::FontWeight::BOLD;
  style.color = color;
  // Only a missing outline falls back to the style; an explicit 0 is kept and gives a label
  // without one.
  style.outline = outline.value_or(_style.label_outline);
  style.outline_color = {0.0f, 0.0f, 0.0f, _style.label_outline_alpha};
  l->set_style(style);
  // Lets a tap on the text reach the control beneath, such as a row or a card.
  l->set_mouse_filter(eng::MouseFilter::IGNORE);
  return l;
}

eng::StyleBox ScreenKit::button_box(eng::Color base, eng::ButtonState state) const {
  eng::StyleBox box;
  box.corner_radius = _style.button_radius;
  // The width depends on the normal opacity alone, so a style with button_border_alpha 0 has no
  // border when disabled either, whatever button_disabled_border_alpha says.
  box.border_width = _style.button_border_alpha > 0.0f ? 2.0f : 0.0f;
  box.border_color = {1.0f, 1.0f, 1.0f, _style.button_border_alpha};
  box.shadow_size = _style.button_shadow;
  box.shadow_color = {0.0f, 0.0f, 0.0f, 0.35f};
  box.shadow_offset = {0.0f, _style.button_shadow * 0.5f};
  switch (state) {
    case eng::ButtonState::NORMAL: box.bg_color = base; break;
    case eng::ButtonState::HOVER: box.bg_color = base.lightened(_style.hover_lighten); break;
    case eng::ButtonState::PRESSED: box.bg_color = base.darkened(_style.pressed_darken); break;
    case eng::ButtonState::DISABLED:
      switch (_style.disabled) {
        case DisabledLook::DARKENED: box.bg_color = base.darkened(_style.disabled_darken); break;
        case DisabledLook::GREY:
          box.bg_color = _style.disabled_grey;
          // Only the grey look changes the border's opacity: with the MENU style it drops from
          // 0.16 to 0.05. The darkened and unchanged looks keep the normal border.
          box.border_color.a = _style.button_disabled_border_alpha;
          break;
        case DisabledLook::BASE: box.bg_color = base; break;
      }
      break;
  }
  return box;
}

eng::Color ScreenKit::button_text_color(eng::ButtonState state) const {
  if (state == eng::ButtonState::DISABLED) return {1.0f, 1.0f, 1.0f, _style.disabled_text_alpha};
  return eng::Color::WHITE;
}

void ScreenKit::style_button(eng::Button& button, eng::Color base, float text_size) const {
  // Sets all four states from one base colour, so calling this again with another base leaves no
  // state in the old colour.
  for (const eng::ButtonState s : {eng::ButtonState::NORMAL, eng::ButtonState::HOVER, eng::ButtonState::PRESSED,
                                   eng::ButtonState::DISABLED}) {
    button.set_style(s, button_box(base, s));
    button.set_text_color(s, button_text_color(s));
  }
  // Starts from the button's current text style, so whatever is not set below survives a restyle.
  eng::TextStyle text = button.get_text_style();
  // Zero or a negative size means the style's own: with SHOP, 0 gives 19 and 24 stays 24.
  text.size = text_size > 0.0f ? text_size : _style.button_text_size;
  text.weight = eng::FontWeight::BOLD;
  text.outline = 2.0f;
  text.outline_color = {0.0f, 0.0f, 0.0f, 0.35f};
  button.set_text_style(text);
  button.set_art_cache(eng::ArtCache::ON);
  // Cut at the edges, unless the screen chose another way for this button (restyling keeps it).
  if (button.get_text_overflow() == eng::TextOverflow::GROW) button.set_text_overflow(eng::TextOverflow::CLIP);
}

eng::Button* ScreenKit::button(eng::Node& parent, std::string name, std::string_view text, eng::Rect2 rect,
                               eng::Color base, float text_size) const {
  auto* b = parent.create_child<eng::Button>(std::string(text), std::move(name));
  style_button(*b, base, text_size);
  b->set_rect(rect);
  return b;
}

}  // namespace vx
