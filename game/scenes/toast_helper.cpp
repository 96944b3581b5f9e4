// Building, placing and timing a toast.
#include "game/scenes/toast_helper.h"

#include "engine/core/tween.h"
#include "engine/text/font_chain.h"
#include "engine/text/utf8.h"
#include "engine/ui/label.h"
#include "engine/ui/viewport.h"

#include <algorithm>

namespace vx {

namespace {

constexpr eng::Color PANEL_COLOR{0.08f, 0.09f, 0.16f, 0.94f};
constexpr float CORNER_RADIUS = 14.0f;
constexpr float BORDER_WIDTH = 2.0f;
constexpr float BORDER_ALPHA = 0.55f;
constexpr eng::Color SHADOW_COLOR{0.0f, 0.0f, 0.0f, 0.5f};
constexpr float SHADOW_SIZE = 10.0f;
constexpr eng::Margins MARGINS{20.0f, 14.0f, 20.0f, 14.0f};
constexpr float OUTLINE = 4.0f;
constexpr eng::Color OUTLINE_COLOR{0.0f, 0.0f, 0.0f, 0.95f};

// Gives null when the node has no viewport above it; text_width() then estimates each line from
// its character count instead of measuring it.
eng::FontChain* fonts_above(const eng::Node* node) {
  const eng::Viewport* vp = eng::find_viewport(node);
  return vp ? vp->get_fonts() : nullptr;
}

// The widest line of the text (split at line breaks) in the label's style.
float text_width(std::string_view text, const eng::TextStyle& style, eng::FontChain* fonts) {
  float widest = 0.0f;
  std::size_t start = 0;
  for (;;) {
    const std::size_t nl = text.find('\n', start);
    // For "ab\ncd" the first break is at 2, so the first line is two characters long and the next
    // search starts at 3. With no break left, npos as the length takes the rest. A trailing break
    // leaves start equal to the size, which substr accepts, and the last line is empty.
    const std::string_view line = text.substr(start, nl == std::string_view::npos ? nl : nl - start);
    const float w = fonts ? fonts->measure_width(line, style)
                          : eng::Label::FALLBACK_CHAR_WIDTH * static_cast<float>(eng::utf8::count(line));
    widest = std::max(widest, w);
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
  return widest;
}

}  // namespace

double ToastHelper::display_seconds(std::string_view text) {
  const double chars = static_cast<double>(eng::utf8::count(text));
  // Twenty characters give 0.05 * 20 + 1.8 = 2.8 seconds. Up to 8 characters the result stays at
  // 2.2, and from 74 on it stays at 5.5. Characters are counted as UTF-8, not as bytes, so that
  // text in other alphabets does not stand longer for its encoding.
  return std::clamp(SECONDS_PER_CHARACTER * chars + BASE_SECONDS, LEAST_SECONDS, GREATEST_SECONDS);
}

eng::Vec2 ToastHelper::screen_size(const eng::Node* parent) {
  const eng::Viewport* vp = eng::find_viewport(parent);
  if (!vp) return FALLBACK_SCREEN;
  const eng::Vec2 size = vp->get_size();
  // Both sides must pass the limit; if either fails, the whole fallback size is used rather than a
  // mix of the two.
  return size.x > MIN_SCREEN_SIDE && size.y > MIN_SCREEN_SIDE ? size : FALLBACK_SCREEN;
}

ToastWidths ToastHelper::widths(eng::Vec2 screen) {
  const float greatest = std::min(screen.x - SCREEN_SIDE_MARGIN, GREATEST_WIDTH);
  // The lower bound is capped by the upper one because show() passes both to std::clamp, which
  // needs them in order. A 720 px screen gives 280 to 620; a 300 px screen gives 252 for both.
  return {std::min(LEAST_WIDTH, greatest), greatest};
}

eng::PanelContainer* ToastHelper::show(eng::Node* parent, std::string_view text, eng::Color color) {
  if (!parent) return nullptr;
  const eng::Vec2 screen = screen_size(parent);
  const ToastWidths w = widths(screen);

  eng::StyleBox box;
  box.bg_color = PANEL_COLOR;
  box.corner_radius = CORNER_RADIUS;
  box.border_width = BORDER_WIDTH;
  box.border_color = {color.r, color.g, color.b, BORDER_ALPHA};
  box.shadow_color = SHADOW_COLOR;
  box.shadow_size = SHADOW_SIZE;
  auto panel = std::make_unique<eng::PanelContainer>(box, MARGINS, "Toast");
  // The panel and its label both ignore the mouse, so that a toast does not take presses meant for
  // the controls under it.
  panel->set_mouse_filter(eng::MouseFilter::IGNORE);
  panel->set_z_index(Z_INDEX);

  auto* label = panel->create_child<eng::Label>(std::string(text), "ToastLabel");
  eng::TextStyle style;
  style.size = FONT_SIZE;
  style.color = color;
  style.outline = OUTLINE;
  style.outline_color = OUTLINE_COLOR;
  label->set_style(style);
  label->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  label->set_wrap(eng::TextWrap::WORDS);
  label->set_mouse_filter(eng::MouseFilter::IGNORE);

  // A widest line of 300 px makes a panel of 348 px and a label of 308 px. Those 8 spare pixels
  // keep a line that fits from being wrapped by rounding; text beyond the greatest width wraps at
  // words.
  const float width = std::clamp(text_width(text, style, fonts_above(parent)) + TEXT_PADDING, w.least, w.greatest);
  panel->set_custom_minimum_size({width, MIN_HEIGHT});
  label->set_custom_minimum_size({width - LABEL_INSET, 0.0f});

  // The parent owns the toast from here on; the raw pointer is for the set-up below and for the
  // caller.
  eng::PanelContainer* toast = parent->add_child(std::move(panel));
  if (!toast) return nullptr;
  // Measured once it is under the viewport, with the viewport's fonts.
  const float height = std::max(MIN_HEIGHT, toast->get_combined_minimum_size().y);
  // 80 px below the middle, never within 60 px of the top or bottom edge (the top wins on a tiny screen).
  const float top = std::max(EDGE_GAP, std::min(screen.y / 2.0f - height / 2.0f + BELOW_CENTRE,
                                                 screen.y - height - EDGE_GAP));
  // On a 720 by 1280 screen a toast 48 px high has its top at 640 - 24 + 80 = 696, well above the
  // lower limit of 1172.
  toast->set_rect({{(screen.x - width) / 2.0f, top}, {width, height}});
  // With the pivot in the middle the toast grows from its centre, not from its corner.
  toast->set_pivot_offset({width / 2.0f, height / 2.0f});
  toast->set_scale({0.0f, 0.0f});

  eng::Tween& tween = toast->create_tween();
  tween.set_trans(eng::Trans::BACK).set_ease(eng::Ease::OUT);
  // The steps run one after another: pop in, stand, fade, free. For 20 characters that is 0.18 +
  // 2.8 + 0.4 = 3.38 seconds.
  tween.tween_vec2([toast](eng::Vec2 s) { toast->set_scale(s); }, {0.0f, 0.0f}, {1.0f, 1.0f}, POP_SECONDS)
      .bind_to(*toast);
  tween.interval(display_seconds(text));
  // The overshooting ease dips below zero at the end; opacity stops there.
  tween.tween_method([toast](float a) { toast->set_opacity(std::clamp(a, 0.0f, 1.0f)); }, 1.0f, 0.0f, FADE_SECONDS)
      .bind_to(*toast);
  tween.callback([toast] { toast->queue_free(); });
  // The toast frees itself when the tween ends, so a caller must not use this pointer after that.
  return toast;
}

}  // namespace vx
