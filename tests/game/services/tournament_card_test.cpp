// The tournament card on a screen: the menu's tournament button opens it; a paid entry without the
// gold is refused through the screen's toast and changes nothing; the dim and the close button call the
// close function once each; without a toast function the refusal shows inside the card and fades; the
// running round's row is the highlighted one.
#include "tests/game/services/screen_fixture.h"

#include "game/menus/kit/modal_layer.h"
#include "game/menus/tournament_modal.h"

namespace vx {
namespace {

constexpr eng::Color LIT_BORDER{1.0f, 0.82f, 0.22f, 1.0f};

struct TournamentCard : ScreenFixture {
  int closes = 0;

  TournamentCard() { game->i18n().set_language("en"); }
  // The card opened by hand on the menu's modal layer, with a counting close function and no toasts.
  eng::Panel& open_on_menu() {
    show_menu();
    ModalLayer& layer = *menu().modal_layer();
    eng::Panel* card = TournamentModal::open_in(OpenIn{layer, {720, 1280}, [this] { ++closes; }, {}}, menu().context());
    frames(0.3);
    return *card;
  }
  // Today's free entry taken (and the tournament lost), without going to the battle.
  void use_the_free_entry() { game->save().data["tournament_last_free_day"] = progress().day_index(); }
};

TEST_F(TournamentCard, the_menus_button_opens_the_card_and_a_paid_entry_without_gold_is_refused_by_a_toast) {
  use_the_free_entry();
  game->save().data["gold"] = 99;
  show_menu();
  tap("TournamentButton");
  frames(0.3);
  ASSERT_NE(named("TournamentCard"), nullptr);
  EXPECT_EQ(button_text("TournamentPlayButton"), "▶ ENTER (100 💰)");
  tap("TournamentPlayButton");
  frames(0.05);
  EXPECT_EQ(last_toast(), "NOT ENOUGH GOLD");
  EXPECT_EQ(progress().gold(), 99);
  EXPECT_FALSE(progress().is_tournament_active());
  EXPECT_TRUE(menu().modal_layer()->has_modal());
  tap("TournamentCloseButton");
  frames(0.05);
  EXPECT_FALSE(menu().modal_layer()->has_modal());
  EXPECT_FALSE(menu().modal_layer()->takes_taps());
}

TEST_F(TournamentCard, the_dim_and_the_close_button_each_call_the_close_function_once) {
  open_on_menu();
  tap(eng::Vec2{360, 40});  // the dim, above the card
  EXPECT_EQ(closes, 1);
  tap("TournamentCloseButton");
  EXPECT_EQ(closes, 2);
}

TEST_F(TournamentCard, without_a_toast_function_the_refusal_shows_in_the_card_and_fades_away) {
  use_the_free_entry();
  game->save().data["gold"] = 0;
  eng::Panel& card = open_on_menu();
  tap("TournamentPlayButton");
  frames(0.05);
  const auto* inline_toast = dynamic_cast<const eng::Label*>(card.find_node("TournamentToast"));
  ASSERT_NE(inline_toast, nullptr);
  EXPECT_EQ(inline_toast->get_text(), "NOT ENOUGH GOLD");
  EXPECT_EQ(last_toast(), "");
  frames(1.4);
  EXPECT_EQ(card.find_node("TournamentToast"), nullptr);
  EXPECT_EQ(closes, 0);
}

TEST_F(TournamentCard, only_the_running_rounds_row_is_highlighted) {
  game->save().data["tournament_active"] = true;
  game->save().data["tournament_round"] = 3;
  eng::Panel& card = open_on_menu();
  for (int r = 1; r <= 3; ++r) {
    SCOPED_TRACE(r);
    const auto* row = dynamic_cast<const eng::Panel*>(card.find_node("TournamentRound_" + std::to_string(r)));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->get_style().border_color == LIT_BORDER, r == 3);
  }
  EXPECT_EQ(button_text("TournamentPlayButton"), "▶ CONTINUE ROUND 3/3");
}

}  // namespace
}  // namespace vx
