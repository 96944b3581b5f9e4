// The booster row under the board: its buttons, their stock or price texts and the one-per-turn dim.
#include "game/battle/screen/battle_screen.h"

#include "engine/text/font_chain.h"
#include "game/battle/screen/battle_hud_text.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

// Builds the booster buttons that suit the mode, registers them in _boosters by kind, then keeps
// their texts and dimming up to date. _build_boosters_bar has to run first, because the other
// methods work on what that map holds. A press goes straight to the battle; texts and dimming
// change only when the refresh methods read the progress and the battle again.
struct BoosterButtonLook {
  std::string_view kind;
  std::string_view name;
  eng::Color color;
};
constexpr std::array<BoosterButtonLook, 6> BUTTONS{{
    {"hammer", "HammerButton", {0.85f, 0.46f, 0.16f, 1.0f}},
    {"shuffle", "ShuffleButton", {0.28f, 0.56f, 0.92f, 1.0f}},
    {"extra", "ExtraButton", {0.26f, 0.72f, 0.46f, 1.0f}},
    {"rocket", "RocketButton", {0.92f, 0.3f, 0.28f, 1.0f}},
    {"bomb", "BombButton", {0.62f, 0.36f, 0.95f, 1.0f}},
    {"storm", "StormButton", {1.0f, 0.55f, 0.12f, 1.0f}},
}};
constexpr float GAP = 8.0f;
constexpr float DIMMED_ALPHA = 0.42f;
constexpr int LEAST_FONT = 16;

}  // namespace

// Gives null for a kind that was not built, such as "rocket" in the campaign, so callers have to
// test the result.
eng::Button* BattleScreen::booster_button(std::string_view kind) const {
  const auto it = _boosters.find(kind);
  return it == _boosters.end() ? nullptr : it->second;
}

void BattleScreen::_build_boosters_bar(float row_top) {
  const bool campaign = _battle->is_campaign;
  // The 24 is three gaps of 8, so four buttons fit beside the emote button. The campaign's three
  // buttons use the same width.
  const float bw = std::floor((_vp.x - 28.0f - EMOTE_BTN_W - 10.0f - 24.0f) / 4.0f);
  std::array<std::string_view, 4> order{};
  int count = 0;
  float left = 0.0f;
  if (campaign) {
    order = {"hammer", "shuffle", "extra", ""};
    count = 3;
    // Aligns the row right: three buttons and two gaps end MARGIN short of the screen's edge.
    left = _vp.x - MARGIN - (3.0f * bw + 2.0f * GAP);
  } else {
    order = {"hammer", "rocket", "bomb", "storm"};
    count = 4;
    left = MARGIN + EMOTE_BTN_W + 10.0f;
  }
  for (const BoosterButtonLook& look : BUTTONS) {
    // Hammer, shuffle and extra always exist (the last two hidden in duels); the duel's own three
    // only outside the campaign.
    const bool duel_only = look.kind == "rocket" || look.kind == "bomb" || look.kind == "storm";
    if (campaign && duel_only) continue;
    // Stays -1 for shuffle and extra in a duel. They are placed at slot 0, over the hammer, and
    // hidden below, so lookups still find them.
    int slot = -1;
    for (int i = 0; i < count; ++i)
      if (order[static_cast<std::size_t>(i)] == look.kind) slot = i;
    eng::Button* b = _kit.button(*this, std::string(look.name), "",
                                 {{left + static_cast<float>(std::max(slot, 0)) * (bw + GAP), row_top}, {bw, _booster_h}},
                                 look.color, static_cast<float>(_booster_fs));
    b->set_text_overflow(eng::TextOverflow::CLIP);
    if (slot < 0) b->hide();
    const std::string kind(look.kind);
    b->pressed.connect(*this, [this, kind] {
      _sfx("click");
      // The battle may be gone while the button still exists; the click sound plays either way.
      if (!_battle) return;
      if (kind == "shuffle")
        (void)_battle->activate_booster_shuffle();
      else if (kind == "extra")
        (void)_battle->activate_booster_extra();
      else if (kind == "hammer" && _battle->is_campaign)
        (void)_battle->activate_booster_hammer();
      else
        (void)_battle->activate_booster(kind);
    });
    _boosters[kind] = b;
  }
}

void BattleScreen::_refresh_booster_counts() {
  if (!_battle) return;
  const bool timed = _battle->is_campaign && _battle->campaign_kind == "timed";
  for (auto& [kind, button] : _boosters) {
    const hud::BoosterLook& look = hud::booster_look(kind);
    const std::string icon =
        kind == "extra" ? _t(timed ? "bst_extra_time_icon" : "bst_extra_moves_icon") : std::string(look.icon);
    button->set_text(hud::booster_text(icon, _context.progress.booster_count(kind), look.price));
    // Hidden buttons get their text but skip the width measuring.
    if (button->is_visible()) _fit_booster_font(button);
  }
}

// Starts again from the full size each time, so a text that got shorter can grow back. The size
// drops by 1 until the text fits or reaches LEAST_FONT; what is still too wide is clipped. A
// button 120 wide leaves 106 for text.
void BattleScreen::_fit_booster_font(eng::Button* button) {
  eng::TextStyle style = button->get_text_style();
  style.size = static_cast<float>(_booster_fs);
  eng::FontChain* fonts = get_fonts();
  if (fonts) {
    const float room = button->get_size().x - 14.0f;
    while (style.size > LEAST_FONT && fonts->measure_width(button->get_text(), style) > room) style.size -= 1.0f;
  }
  button->set_text_style(style);
}

void BattleScreen::_update_booster_limit_dim() {
  const int dim = _battle->booster_limit_reached() ? 1 : 0;
  // Writes to the buttons only when the state flips, so repeated calls cost one comparison.
  if (dim == _booster_dim_state) return;
  _booster_dim_state = dim;
  for (std::string_view kind : {"hammer", "rocket", "bomb", "storm"})
    if (eng::Button* b = booster_button(kind)) {
      // Only alpha is replaced, which keeps whatever tint the button carries.
      eng::Color m = b->get_modulate();
      m.a = dim == 1 ? DIMMED_ALPHA : 1.0f;
      b->set_modulate(m);
    }
}

}  // namespace vx
