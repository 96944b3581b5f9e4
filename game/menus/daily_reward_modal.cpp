// The daily reward calendar and the exit confirmation.
#include "game/menus/daily_reward_modal.h"

#include "engine/ui/color_rect.h"
#include "game/core/text_format.h"
#include "game/menus/kit/modal_card.h"
#include "game/menus/kit/modal_dim.h"

#include <algorithm>
#include <vector>

namespace vx {

namespace {
// Builds two cards on a modal layer lent by the caller: the reward calendar and the question
// before leaving the game. Both open() methods empty the layer, lay a dim, then place the card
// above it. The calendar first takes its geometry from layout(), then fills each cell from the
// reward table and the progress service. The button handlers keep pointers to the layer and the
// context, so both must outlive the card. Closing empties the layer first and runs the caller's
// callback after that.
constexpr float DIM_OPACITY = 0.72f;
constexpr eng::Color TITLE_COLOR{1.0f, 0.84f, 0.3f, 1.0f};
constexpr eng::Color NOTICE_COLOR{1.0f, 0.62f, 0.45f, 1.0f};
constexpr eng::Color BOOSTER_COLOR{1.0f, 0.86f, 0.45f, 1.0f};
constexpr eng::Color TODAY_FILL{0.24f, 0.45f, 0.34f, 0.95f};
constexpr eng::Color TODAY_BORDER{1.0f, 0.85f, 0.28f, 1.0f};
constexpr eng::Color TICK_COLOR{0.4f, 1.0f, 0.5f, 1.0f};
constexpr eng::Color CLAIM_COLOR{0.24f, 0.72f, 0.42f, 1.0f};
constexpr eng::Color CLOSE_COLOR{0.3f, 0.38f, 0.56f, 1.0f};
constexpr eng::Color EXIT_TITLE_COLOR{1.0f, 0.76f, 0.28f, 1.0f};
constexpr eng::Color NO_COLOR{0.28f, 0.38f, 0.58f, 1.0f};
constexpr eng::Color YES_COLOR{0.82f, 0.28f, 0.3f, 1.0f};

// Removes spaces and tabs only, and gives an empty view for blank text. The result points into the
// caller's text and must not outlive it.
std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

// Empty parts are kept: "a,,b" gives three parts and an empty text gives one empty part. The parts
// are views into s.
std::vector<std::string_view> split(std::string_view s, char by) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = s.find(by);
    parts.push_back(s.substr(0, at));
    // Without a further separator, the substr() above has already taken the whole rest as the last
    // part.
    if (at == std::string_view::npos) return parts;
    s.remove_prefix(at + 1);
  }
}

// The layer emptied and taking taps, under a black dim of the calendar's opacity.
ModalDim* open_dim(ModalLayer& layer) {
  layer.clear();
  layer.take_taps();
  return layer.create_child<ModalDim>(DIM_OPACITY);
}

}  // namespace

eng::Vec2 DailyLayout::cell_position(int i) const {
  const int column = i % 4, line = i / 4;
  return {22.0f + static_cast<float>(column) * (cell_width + 10.0f),
          grid_top + static_cast<float>(line) * DailyRewardModal::LINE_STEP};
}

DailyLayout DailyRewardModal::layout(eng::Vec2 vp, bool streak_was_reset) {
  DailyLayout l;
  l.card_width = std::min(vp.x - 40.0f, 680.0f);
  l.grid_top = streak_was_reset ? 108.0f : 84.0f;
  // The 74 is a margin of 22 on both sides plus three gaps of 10. A card of 680 gives cells of
  // 151.5, the fourth running from 506.5 to 658.
  l.cell_width = (l.card_width - 74.0f) / 4.0f;
  l.cell_height = CELL_HEIGHT;
  // The two cell heights leave out the 12 px between the lines, so the buttons start 26 below the
  // lower cells. With a grid top of 84 the cells end at 376, the buttons start at 402 and the card
  // is 502 tall.
  l.buttons_top = l.grid_top + 2 * CELL_HEIGHT + 38.0f;
  l.card_height = l.buttons_top + 100.0f;
  return l;
}

std::string DailyRewardModal::reward_text(const DailyRewardRow& row) {
  if (row.kind == "gold") return format_text("💰 %s", {std::to_string(row.value_amount)});
  if (row.kind == "gems") return format_text("💎 %s", {std::to_string(row.value_amount)});
  // Any other kind shows the gift alone, without an amount.
  return "🎁";
}

std::string DailyRewardModal::booster_line(std::string_view boosters) {
  // A blank list gives an empty text, which tells open() to add no booster label to the cell.
  if (trim(boosters).empty()) return {};
  const std::vector<std::string_view> parts = split(boosters, ',');
  std::string line = "+";
  for (const std::string_view part : parts) {
    const std::vector<std::string_view> pair = split(part, ':');
    // A part that is not exactly "name:count" is skipped and the others are still shown.
    if (pair.size() != 2) continue;
    line += GameManager::booster_icon(trim(pair[0]));
    // atoi() needs a terminated string, which a view does not promise, hence the copy. Text that
    // is not a number gives 0 and so shows no count.
    const int count = std::atoi(std::string(trim(pair[1])).c_str());
    // "hammer:2" shows its icon with ×2, while "hammer:2,rocket:1" shows two icons and no counts.
    if (count > 1 && parts.size() == 1) line += format_text("×%d", {count});
  }
  return line;
}

eng::Panel* DailyRewardModal::open(ModalLayer& layer, eng::Vec2 vp, ScreenContext& context, const ScreenKit& kit,
                                   std::function<void()> on_close, std::function<void()> on_claimed) {
  context.audio.play_sfx("click");
  (void)open_dim(layer);  // a press on it does nothing
  GameManager& progress = context.progress;
  // The same flag moves the grid down in layout() and adds the notice below, so the notice (y 70
  // to 100) always has its room above a grid top of 108.
  const bool reset = progress.daily_streak_was_reset();
  const DailyLayout l = layout(vp, reset);
  eng::Panel* card = centred_card(kit, layer, vp, {l.card_width, l.card_height}, "DailyCard");

  eng::Label* title = kit.label(*card, context.i18n.t("daily_title"), 34.0f, TITLE_COLOR, {}, "Title");
  title->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  title->set_rect({{20, 18}, {l.card_width - 40, 50}});
  if (reset) {
    eng::Label* notice =
        kit.label(*card, context.i18n.t("daily_streak_reset"), 20.0f, NOTICE_COLOR, {}, "DailyStreakNotice");
    notice->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
    notice->set_rect({{20, 70}, {l.card_width - 40, 30}});
  }

  const bool can_claim = progress.can_claim_daily();
  // Counted from 0 like the rows, while the cell names count from 1.
  const int today = progress.next_daily_index();
  const int taken = progress.daily_claimed_count();
  const auto& rows = GameManager::daily_rewards();
  for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
    const DailyRewardRow& row = rows[static_cast<std::size_t>(i)];
    const eng::Vec2 at = l.cell_position(i);
    const std::string name = "DailyCell" + std::to_string(i + 1);
    // Today's cell is lit only while its reward can be claimed; after the claim no cell is lit.
    eng::Panel* cell = (can_claim && i == today)
                           ? kit.row_panel(*card, at, {l.cell_width, l.cell_height}, TODAY_FILL, TODAY_BORDER, name)
                           : kit.panel(*card, at, {l.cell_width, l.cell_height}, {}, name);
    if (can_claim && i == today) {
      // The style is copied, changed and set back, so only the border width differs from what the
      // kit gave.
      eng::StyleBox lit = cell->get_style();
      lit.border_width = 4.0f;
      cell->set_style(lit);
    }
    eng::Label* day = kit.label(*cell, format_text(context.i18n.t("daily"), {row.day}), 20.0f,
                                {1.0f, 1.0f, 1.0f, 0.85f}, {}, "Day");
    day->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
    day->set_rect({{0, 8}, {l.cell_width, 28}});
    eng::Label* reward = kit.label(*cell, reward_text(row), 28.0f, eng::Color::WHITE, {}, "Reward");
    reward->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
    reward->set_rect({{0, 44}, {l.cell_width, 40}});
    const std::string boosters = booster_line(row.booster);
    if (!boosters.empty()) {
      eng::Label* line = kit.label(*cell, boosters, 22.0f, BOOSTER_COLOR, {}, "Boosters");
      line->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
      line->set_rect({{0, 90}, {l.cell_width, 34}});
    }
    if (i < taken) {
      // Added after the labels so that it darkens them too; the tick is its child and stays bright
      // above it.
      auto* shade = cell->create_child<eng::ColorRect>(eng::Color{0.0f, 0.0f, 0.0f, 0.5f}, "DailyTaken");
      shade->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
      shade->set_mouse_filter(eng::MouseFilter::IGNORE);
      eng::Label* tick = kit.label(*shade, "✅", 56.0f, TICK_COLOR);
      tick->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
      tick->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
    }
  }

  // The 62 is two outer margins of 24 and a gap of 14, and the rest is shared 62 to 38 between the
  // buttons. On a card of 680 the claim button is about 383 wide and the close button about 235,
  // ending at 656.
  const float claim_w = (l.card_width - 62.0f) * 0.62f;
  eng::Button* claim = kit.button(*card, "DailyClaimButton",
                                  context.i18n.t(can_claim ? "daily_claim" : "daily_claimed"),
                                  {{24, l.buttons_top}, {claim_w, 76}}, CLAIM_COLOR, 25.0f);
  claim->set_disabled(!can_claim);
  ModalLayer* layer_ref = &layer;
  ScreenContext* ctx = &context;
  claim->pressed.connect(*claim, [layer_ref, ctx, on_claimed] {
    (void)ctx->progress.claim_daily();
    ctx->audio.play_sfx("reward");
    ctx->audio.play_sfx("click");
    // The layer is already empty when on_claimed runs, and the change of scene is asked for last.
    layer_ref->clear();
    if (on_claimed) on_claimed();
    ctx->scenes.goto_scene("menu");
  });
  eng::Button* close = kit.button(*card, "DailyCloseButton", context.i18n.t("close"),
                                  {{38 + claim_w, l.buttons_top}, {(l.card_width - 62.0f) * 0.38f, 76}},
                                  CLOSE_COLOR, 25.0f);
  close->pressed.connect(*close, [layer_ref, ctx, on_close] {
    ctx->audio.play_sfx("click");
    layer_ref->clear();
    if (on_close) on_close();
  });
  return card;
}

eng::Panel* ExitConfirmation::open(ModalLayer& layer, eng::Vec2 vp, ScreenContext& context, const ScreenKit& kit,
                                   std::function<void()> on_close) {
  context.audio.play_sfx("click");
  ModalDim* dim = open_dim(layer);
  ModalLayer* layer_ref = &layer;
  ScreenContext* ctx = &context;
  // One handler serves both the dim and the "no" button. It captures by value, because it runs
  // long after this method has returned.
  const auto close = [layer_ref, ctx, on_close] {
    ctx->audio.play_sfx("click");
    layer_ref->clear();
    if (on_close) on_close();
  };
  dim->pressed_down.connect(*dim, close);
  eng::Panel* card = centred_card(kit, layer, vp, CARD_SIZE, "ExitCard");
  eng::Label* title = kit.label(*card, context.i18n.t("exit_app_title"), 26.0f, EXIT_TITLE_COLOR, {}, "Title");
  title->set_align(eng::HAlign::CENTER, eng::VAlign::TOP);
  title->set_rect({{0, 20}, {CARD_SIZE.x, 40}});
  eng::Label* body = kit.label(*card, context.i18n.t("exit_app_body"), 20.0f, {1.0f, 1.0f, 1.0f, 0.9f}, {}, "Body");
  body->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  body->set_wrap(eng::TextWrap::WORDS);
  // The 404 is the card's 440 less a margin of 18 on both sides; like the button places below, it
  // must be changed together with CARD_SIZE.
  body->set_rect({{18, 72}, {404, 86}});
  eng::Button* no = kit.button(*card, "ExitNoButton", context.i18n.t("no"), {{22, 184}, {186, 60}}, NO_COLOR, 20.0f);
  no->pressed.connect(*no, close);
  eng::Button* yes =
      kit.button(*card, "ExitYesButton", context.i18n.t("yes"), {{232, 184}, {186, 60}}, YES_COLOR, 20.0f);
  yes->pressed.connect(*yes, [ctx] {
    ctx->audio.play_sfx("click");
    ctx->platform.quit_app();
  });
  pop_in(*card, 0.0f, 0.2);
  return card;
}

}  // namespace vx
