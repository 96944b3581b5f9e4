// The tournament card: its ladder, its entry and the refusal without gold.
#include "game/menus/tournament_modal.h"

#include "engine/core/tween.h"
#include "game/core/text_format.h"
#include "game/menus/kit/modal_layer.h"
#include "game/menus/kit/screen_kit.h"

#include <array>
#include <string_view>

namespace vx {

namespace {
// Builds the tournament card in one pass from the progress of the moment: title, description,
// three ladder rows and two buttons. The lit row and the play text are worked out once and don't
// follow later changes on an open card. After that only the button handlers act. Play asks the
// progress to start the tournament and answers with a sound or a refusal; close hands over to the
// caller.
constexpr eng::Color CARD_BORDER{0.75f, 0.65f, 1.0f, 0.3f};
constexpr eng::Color TITLE_COLOR{1.0f, 0.84f, 0.25f, 1.0f};
constexpr eng::Color ROW_LIT{0.22f, 0.28f, 0.45f, 1.0f};
constexpr eng::Color ROW_LIT_BORDER{1.0f, 0.82f, 0.22f, 1.0f};
constexpr eng::Color ROW_FILL{0.14f, 0.16f, 0.28f, 1.0f};
constexpr eng::Color ROW_BORDER{1.0f, 1.0f, 1.0f, 0.14f};
constexpr eng::Color PRIZE_COLOR{1.0f, 0.86f, 0.3f, 1.0f};
constexpr eng::Color PLAY_COLOR{0.24f, 0.74f, 0.42f, 1.0f};
constexpr eng::Color CLOSE_COLOR{0.28f, 0.36f, 0.56f, 1.0f};
constexpr eng::Color REFUSED{1.0f, 0.4f, 0.4f, 1.0f};

// The two keys are looked up in the language texts, while the prize is drawn as written here. It
// is display text only: editing it changes no reward.
struct LadderRow {
  std::string_view arena_key;
  std::string_view tag_key;
  std::string_view prize;
};
constexpr std::array<LadderRow, 3> LADDER = {{
    {"arena_crystal_valley", "tourn_r1_tag", "55 💰  +12 🏆"},
    {"arena_fire_lands", "tourn_r2_tag", "85 💰  +12 🏆"},
    {"arena_dragon_mountain", "tourn_r3_tag", "🎁 + 200 💰 + 10 💎"},
}};

// A message inside the card when the caller gave no toast function: shown 0.55 s, faded over 0.65 s.
void inline_toast(const ScreenKit& kit, eng::Panel& card, const std::string& text, eng::Color color) {
  // The label sits across the middle of the card: at a height of 610 it covers y 285 to 325.
  const float w = card.get_size().x;
  eng::Label* label = kit.label(card, text, 20.0f, color, {}, "TournamentToast");
  label->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  label->set_rect({{20, card.get_size().y / 2 - 20}, {w - 40, 40}});
  eng::Label* target = label;
  eng::Tween& tween = label->create_tween();
  tween.interval(0.55);
  tween.tween_method([target](float a) { target->set_opacity(a); }, 1.0f, 0.0f, 0.65);
  // The label goes 1.2 s after it appeared (0.55 + 0.65), so repeated refusals don't pile up
  // invisible labels on the card.
  tween.callback([target] { target->queue_free(); });
}
}  // namespace

int TournamentModal::highlighted_round(const GameManager& progress) {
  // Rows count from 1, so 0 matches none of them.
  return progress.is_tournament_active() ? progress.tournament_round() : 0;
}

std::string TournamentModal::play_text(const GameManager& progress, const I18n& i18n) {
  // A running tournament comes before the entry texts: a player in round 2 reads "continue" with 2
  // filled in, even if a free entry is also available.
  if (progress.is_tournament_active()) return format_text(i18n.t("tournament_continue"), {progress.tournament_round()});
  return i18n.t(progress.can_free_tournament() ? "tournament_start_free" : "tournament_start_paid");
}

eng::Panel* TournamentModal::open_in(const OpenIn& args, ScreenContext& context) {
  static constexpr ScreenKit kit{kit_styles::TOURNAMENT};
  const float cw = card_width(args.vp, 32.0f, 620.0f);
  eng::Panel* card = open_in_frame(args, kit, 0.74f, {cw, CARD_HEIGHT}, 0.85f, 0.18);
  card->set_name("TournamentCard");
  eng::StyleBox plate = kit.panel_box(eng::Color{0.13f, 0.15f, 0.26f, 1.0f});
  plate.border_width = 2.0f;
  plate.border_color = CARD_BORDER;
  card->set_style(plate);

  const I18n& i18n = context.i18n;
  eng::Label* title = kit.label(*card, i18n.t("tournament_title"), 28.0f, TITLE_COLOR, {}, "TournamentTitle");
  title->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  title->set_rect({{20, 18}, {cw - 40, 44}});
  eng::Label* desc = kit.label(*card, i18n.t("tournament_desc"), 19.0f, eng::Color::WHITE, {}, "TournamentDesc");
  desc->set_wrap(eng::TextWrap::WORDS);
  desc->set_align(eng::HAlign::CENTER, eng::VAlign::CENTER);
  desc->set_rect({{24, 68}, {cw - 48, 148}});

  const int lit = highlighted_round(context.progress);
  for (int r = 1; r <= 3; ++r) {
    // Round r reads entry r - 1, so the loop's bound and the size of LADDER have to change
    // together.
    const LadderRow& row = LADDER[static_cast<std::size_t>(r - 1)];
    const bool on = r == lit;
    // Rows are 72 high in steps of 82: they start at 224, 306 and 388, and the last ends at 460,
    // above the buttons at 522.
    eng::Panel* panel = kit.row_panel(*card, {24, 224.0f + 82.0f * static_cast<float>(r - 1)}, {cw - 48, 72},
                                      on ? ROW_LIT : ROW_FILL, on ? ROW_LIT_BORDER : ROW_BORDER,
                                      format_text("TournamentRound_%d", {r}));
    eng::Label* name = kit.label(*panel, format_text("%s) %s", {r, i18n.t(row.arena_key)}), 17.0f, eng::Color::WHITE);
    name->set_align(eng::HAlign::LEFT, eng::VAlign::CENTER);
    name->set_rect({{14, 0}, {cw - 250, 72}});
    eng::Label* prize = kit.label(*panel, i18n.t(row.tag_key) + "\n" + std::string(row.prize), 16.0f, PRIZE_COLOR);
    prize->set_align(eng::HAlign::RIGHT, eng::VAlign::CENTER);
    // The right edge is 14 short of the row's, like the name's inset on the left. On a card 620
    // wide the name's box ends at 384 and this one starts at 330; the opposite alignments keep
    // short texts apart in that overlap.
    prize->set_rect({{cw - 290, 0}, {228, 72}});
  }

  // The 210 covers the left margin, the gap, the close button and the right margin (16 + 16 + 150
  // + 28). On a card 620 wide, play runs from 16 to 426 and close from 442 to 592.
  const float play_w = cw - 210;
  eng::Button* play = kit.button(*card, "TournamentPlayButton", play_text(context.progress, i18n),
                                 {{16, CARD_HEIGHT - 88}, {play_w, 68}}, PLAY_COLOR, 21.0f);
  // The handler runs long after open_in has returned, so the toast function is copied out of args.
  // The context is held by pointer only and has to outlive the card.
  ScreenContext* c = &context;
  auto on_toast = args.on_toast;
  play->pressed.connect(*card, [c, on_toast, card] {
    if (c->progress.start_tournament().success) {
      c->audio.play_sfx("special");
      return;
    }
    c->audio.play_sfx("click");
    const std::string text = c->i18n.t("insufficient_gold");
    if (on_toast) {
      on_toast(text, REFUSED);
    } else {
      inline_toast(ScreenKit{kit_styles::TOURNAMENT}, *card, text, REFUSED);
    }
  });
  eng::Button* close = kit.button(*card, "TournamentCloseButton", i18n.t("close"),
                                  {{play_w + 32, CARD_HEIGHT - 88}, {150, 68}}, CLOSE_COLOR);
  auto on_close = args.on_close;
  close->pressed.connect(*card, [on_close] {
    // Without an on_close from the caller the press does nothing; the card never removes itself.
    if (on_close) on_close();
  });
  return card;
}

}  // namespace vx
