// The battle screen's own look for its panels and buttons, shared by the result card and the quit
// confirmation drawn on its overlay.
#pragma once

#include "game/menus/kit/kit_style.h"

namespace vx {

inline constexpr KitStyle BATTLE_SCREEN_STYLE{
    .panel_radius = 18.0f, .panel_fill = {0.11f, 0.13f, 0.23f, 0.9f}, .panel_border_width = 2.0f,
    .panel_border = {0.65f, 0.78f, 1.0f, 0.18f}, .panel_shadow = 8.0f, .panel_shadow_color = {0.0f, 0.0f, 0.0f, 0.35f},
    .label_outline_alpha = 0.78f, .label_outline = 4.0f, .button_radius = 14.0f, .button_border_alpha = 0.16f,
    .button_disabled_border_alpha = 0.05f, .button_shadow = 5.0f, .hover_lighten = 0.12f, .pressed_darken = 0.16f,
    .disabled = DisabledLook::GREY, .disabled_grey = {0.26f, 0.28f, 0.36f, 1.0f}, .disabled_text_alpha = 0.45f};

}  // namespace vx
