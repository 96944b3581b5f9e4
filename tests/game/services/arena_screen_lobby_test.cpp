// The arena screen's online button opens the online lobby card on the screen's modal layer, replacing
// whatever card stood there; the lobby's close button and the back key each empty the layer, and the
// second back key goes to the menu.
#include "tests/game/services/screen_fixture.h"

#include "game/menus/arena_screen.h"

namespace vx {
namespace {

struct ArenaLobby : ScreenFixture {
  ArenaScreen& open() {
    ArenaScreen& arena = enter<ArenaScreen>("arena");
    tap("ArenaOnlinePvPBtn");
    frames(0.3);
    return arena;
  }
  bool card_shown(std::string_view name) const {
    const auto* c = named(name);
    return c && c->is_visible_in_tree() && !c->is_queued_for_deletion();
  }
};

TEST_F(ArenaLobby, the_lobby_takes_the_place_of_the_tournament_card_and_its_close_button_empties_the_layer) {
  ArenaScreen& arena = enter<ArenaScreen>("arena");
  arena.open_tournament();
  frames(0.05);
  ASSERT_TRUE(card_shown("TournamentCard"));
  arena.open_online_lobby();
  frames(0.3);
  EXPECT_TRUE(card_shown("OnlinePvPCard"));
  EXPECT_FALSE(card_shown("TournamentCard"));
  EXPECT_TRUE(arena.modal_layer()->takes_taps());
  tap("OnlinePvPCloseBtn");
  frames(0.05);
  EXPECT_FALSE(arena.modal_layer()->has_modal());
  EXPECT_FALSE(arena.modal_layer()->takes_taps());
}

TEST_F(ArenaLobby, the_online_button_opens_the_lobby_and_the_back_key_closes_it_then_goes_to_the_menu) {
  ArenaScreen& arena = open();
  ASSERT_TRUE(card_shown("OnlinePvPCard"));
  EXPECT_EQ(last_toast(), "");  // no "coming soon" any more
  back();
  EXPECT_FALSE(arena.modal_layer()->has_modal());
  EXPECT_EQ(game->scenes().current_scene(), &arena);
  back();
  settle();
  EXPECT_EQ(game->scenes().current_scene()->get_name(), "MainMenu");
}

}  // namespace
}  // namespace vx
