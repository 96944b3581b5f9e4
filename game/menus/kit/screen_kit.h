// ScreenKit: the three builders that every screen and modal lays itself out with (a rounded panel, an
// outlined label, a button styled in four states), made from the screen's own KitStyle, plus the row
// panel of modal cards. Panels and buttons paint their boxes once into cached textures.
#pragma once

#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/draw/color.h"
#include "engine/draw/style_box.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "game/menus/kit/kit_style.h"

#include <optional>
#include <string>
#include <string_view>

namespace vx {

enum class RowLook { PLAIN, HIGHLIGHTED };

class ScreenKit {
public:
  static constexpr float ROW_RADIUS = 14.0f;
  static constexpr float ROW_BORDER = 2.0f;
  static constexpr eng::Color ROW_FILL{0.14f, 0.17f, 0.3f, 0.96f};
  static constexpr eng::Color ROW_BORDER_COLOR{0.55f, 0.7f, 0.95f, 0.22f};
  static constexpr eng::Color ROW_HIGHLIGHT_FILL{0.16f, 0.28f, 0.24f, 0.96f};
  static constexpr eng::Color ROW_HIGHLIGHT_BORDER{0.35f, 0.92f, 0.52f, 1.0f};

  explicit constexpr ScreenKit(const KitStyle& style) : _style(style) {}

  // A panel at that position and size (in the parent's coordinates) that stops the taps landing on it.
  eng::Panel* panel(eng::Node& parent, eng::Vec2 position, eng::Vec2 size, std::optional<eng::Color> fill = {},
                    std::string name = {}) const;
  // A row of a card: radius 14, 2 px border, the plain or the highlighted colours.
  eng::Panel* row_panel(eng::Node& parent, eng::Vec2 position, eng::Vec2 size, RowLook look,
                        std::string name = {}) const;
  eng::Panel* row_panel(eng::Node& parent, eng::Vec2 position, eng::Vec2 size, eng::Color fill, eng::Color border,
                        std::string name = {}) const;
  // A label of that size and colour with the kit's black outline (its own width when given); labels
  // never take taps. The caller places it.
  eng::Label* label(eng::Node& parent, std::string_view text, float size, eng::Color color,
                    std::optional<float> outline = {}, std::string name = {}) const;
  // Gives the button the kit's four boxes for the base colour and its text size (the kit's default
  // when 0). Called again, it recolours the button.
  void style_button(eng::Button& button, eng::Color base, float text_size = 0.0f) const;
  // A styled button at a rect of the parent, text cut at its edges.
  eng::Button* button(eng::Node& parent, std::string name, std::string_view text, eng::Rect2 rect, eng::Color base,
                      float text_size = 0.0f) const;

  [[nodiscard]] eng::StyleBox panel_box(std::optional<eng::Color> fill = {}) const;
  [[nodiscard]] eng::StyleBox button_box(eng::Color base, eng::ButtonState state) const;
  [[nodiscard]] eng::Color button_text_color(eng::ButtonState state) const;
  [[nodiscard]] const KitStyle& style() const { return _style; }

private:
  const KitStyle& _style;
};

}  // namespace vx
