// The look of one screen's panels, labels and buttons. Every screen and modal builds with the same
// three builders; only these constants differ between them, and each screen names its own set.
#pragma once

#include "engine/draw/color.h"

namespace vx {

// How a disabled button looks: its base colour darkened, a fixed grey, or unchanged.
enum class DisabledLook { DARKENED, GREY, BASE };

struct KitStyle {
  // Panels: one radius at every corner, a 2 px light border at low opacity, a soft black shadow.
  float panel_radius = 18.0f;
  eng::Color panel_fill{0.12f, 0.14f, 0.26f, 0.94f};
  float panel_border_width = 2.0f;
  eng::Color panel_border{0.65f, 0.8f, 1.0f, 0.18f};
  float panel_shadow = 0.0f;  // 0 for none
  eng::Color panel_shadow_color{0.0f, 0.0f, 0.0f, 0.45f};
  // Labels: a black outline.
  float label_outline_alpha = 0.72f;
  float label_outline = 4.0f;
  // Buttons: four flat boxes sharing one radius.
  float button_radius = 14.0f;
  float button_border_alpha = 0.0f;           // white 2 px border; 0 for none
  float button_disabled_border_alpha = 0.0f;  // the border of the disabled box
  float button_shadow = 0.0f;                 // 0 for none
  float hover_lighten = 0.12f;
  float pressed_darken = 0.15f;
  DisabledLook disabled = DisabledLook::DARKENED;
  float disabled_darken = 0.25f;
  eng::Color disabled_grey{0.26f, 0.28f, 0.36f, 1.0f};
  float disabled_text_alpha = 1.0f;  // white at this opacity on a disabled button
  float button_text_size = 20.0f;
};

namespace kit_styles {

// The screens' own look starts from the defaults above; each names only where it differs.
inline constexpr eng::Color CARD_FILL{0.11f, 0.13f, 0.25f, 0.98f};
inline constexpr eng::Color CARD_BORDER{0.65f, 0.8f, 1.0f, 0.24f};
inline constexpr eng::Color GOLD_BORDER{1.0f, 0.8f, 0.26f, 1.0f};

// The main menu with its daily reward and exit modals.
inline constexpr KitStyle MENU{.panel_fill = {0.12f, 0.14f, 0.26f, 0.92f}, .panel_border = {0.65f, 0.8f, 1.0f, 0.16f},
                               .panel_shadow = 6.0f, .label_outline_alpha = 0.72f, .button_radius = 16.0f,
                               .button_border_alpha = 0.16f, .button_disabled_border_alpha = 0.05f,
                               .button_shadow = 6.0f, .disabled = DisabledLook::GREY, .disabled_text_alpha = 0.5f};
// The quests and lucky wheel modals.
inline constexpr KitStyle QUESTS{.panel_radius = 20.0f, .panel_fill = CARD_FILL, .panel_border = CARD_BORDER,
                                 .panel_shadow = 12.0f, .label_outline_alpha = 0.78f, .button_border_alpha = 0.18f,
                                 .button_disabled_border_alpha = 0.05f, .disabled = DisabledLook::GREY,
                                 .disabled_grey = {0.24f, 0.26f, 0.35f, 1.0f}, .disabled_text_alpha = 0.55f,
                                 .button_text_size = 18.0f};
inline constexpr KitStyle WHEEL = QUESTS;
// The onboarding guide's card.
inline constexpr KitStyle ONBOARDING{.panel_radius = 20.0f, .panel_fill = CARD_FILL, .panel_border_width = 3.0f,
                                     .panel_border = GOLD_BORDER, .panel_shadow = 12.0f,
                                     .panel_shadow_color = {0.0f, 0.0f, 0.0f, 0.55f}, .label_outline_alpha = 0.72f,
                                     .label_outline = 3.0f, .button_border_alpha = 0.2f,
                                     .button_disabled_border_alpha = 0.2f, .button_shadow = 5.0f,
                                     .button_text_size = 18.0f};
// The story dialogue's card.
inline constexpr KitStyle STORY{.panel_radius = 22.0f, .panel_fill = CARD_FILL, .panel_border_width = 3.0f,
                                .panel_border = GOLD_BORDER, .panel_shadow = 14.0f,
                                .panel_shadow_color = {0.0f, 0.0f, 0.0f, 0.65f}, .label_outline_alpha = 0.72f,
                                .label_outline = 3.0f, .button_border_alpha = 0.22f,
                                .button_disabled_border_alpha = 0.22f, .button_shadow = 5.0f,
                                .button_text_size = 18.0f};
inline constexpr KitStyle TOURNAMENT{.panel_radius = 20.0f, .panel_fill = CARD_FILL, .panel_border = CARD_BORDER,
                                     .panel_shadow = 12.0f, .label_outline_alpha = 0.68f, .label_outline = 3.0f,
                                     .disabled_text_alpha = 0.65f, .button_text_size = 16.0f};
inline constexpr KitStyle LOBBY{.panel_radius = 20.0f, .panel_fill = CARD_FILL, .panel_border = CARD_BORDER,
                                .panel_shadow = 12.0f, .label_outline_alpha = 0.68f, .label_outline = 3.0f,
                                .disabled_darken = 0.28f};
inline constexpr KitStyle ARENA{.label_outline_alpha = 0.68f, .disabled_text_alpha = 0.65f, .button_text_size = 16.0f};
inline constexpr KitStyle CAMPAIGN{.panel_shadow = 6.0f, .label_outline_alpha = 0.75f, .disabled_text_alpha = 0.65f,
                                   .button_text_size = 16.0f};
inline constexpr KitStyle COLLECTION{.label_outline_alpha = 0.65f, .button_radius = 12.0f,
                                     .disabled_text_alpha = 0.7f, .button_text_size = 15.0f};
inline constexpr KitStyle HEROES{.panel_radius = 16.0f, .label_outline_alpha = 0.65f, .button_radius = 12.0f,
                                 .disabled_text_alpha = 0.7f, .button_text_size = 16.0f};
// The rewards and shop screens; the settings screen keeps white disabled text.
inline constexpr KitStyle REWARDS{.panel_shadow = 8.0f, .label_outline_alpha = 0.6f, .disabled_text_alpha = 0.7f,
                                  .button_text_size = 19.0f};
inline constexpr KitStyle SHOP = REWARDS;
inline constexpr KitStyle SETTINGS{.panel_shadow = 8.0f, .label_outline_alpha = 0.6f, .button_text_size = 19.0f};
inline constexpr KitStyle FRIENDS{.panel_shadow = 8.0f, .label_outline_alpha = 0.65f, .disabled_darken = 0.28f};
// The battle screen's buttons (its panels and labels are its own).
inline constexpr KitStyle BATTLE{.button_border_alpha = 0.16f, .button_disabled_border_alpha = 0.05f,
                                 .button_shadow = 5.0f, .pressed_darken = 0.16f, .disabled = DisabledLook::GREY,
                                 .disabled_text_alpha = 0.45f};
inline constexpr KitStyle UPDATE_PROMPT{.panel_radius = 22.0f, .panel_fill = CARD_FILL, .panel_border_width = 3.0f,
                                        .panel_border = GOLD_BORDER, .panel_shadow = 16.0f,
                                        .panel_shadow_color = {0.0f, 0.0f, 0.0f, 0.55f}, .label_outline = 3.0f,
                                        .disabled = DisabledLook::BASE};

}  // namespace kit_styles

// The meaning of a toast's or a result line's colour.
namespace kit_colors {
inline constexpr eng::Color FAILURE{1.0f, 0.4f, 0.4f, 1.0f};
inline constexpr eng::Color SUCCESS{0.42f, 0.92f, 0.56f, 1.0f};
inline constexpr eng::Color GAIN{1.0f, 0.84f, 0.28f, 1.0f};
inline constexpr eng::Color NOT_NOW{1.0f, 0.9f, 0.35f, 1.0f};
inline constexpr eng::Color UNDER_WAY{0.55f, 0.9f, 1.0f, 1.0f};
inline constexpr eng::Color BACKGROUND{0.08f, 0.1f, 0.19f, 1.0f};
inline constexpr eng::Color BACK_BUTTON{0.3f, 0.4f, 0.6f, 1.0f};
}  // namespace kit_colors

}  // namespace vx
