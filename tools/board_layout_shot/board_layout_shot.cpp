// board_layout_shot: every gem, special and obstacle on one board, drawn by the board view on a
// headless display and written as a PNG, to look at the pieces side by side.
//
//   row 0  the six gems                     row 4  rainbows, then lightnings in five colours
//   row 1  horizontal rockets               row 5  iced gems, slimed gems, a crate, a chest
//   row 2  vertical rockets                 row 6  stones (fresh, cracked), crate, chest, colourless
//   row 3  bombs in six colours             row 7  covered specials, a selected gem, a selected special
//
// With --low the low-graphics looks, --effect ID a burst in that board effect, --fever the fever halo.
// With --chain SEED SECONDS a seeded board instead, its first move played and drawn that long after.
// With --highlights a seeded board with a tap selection on the left, the move hint on its pair and
// fever on, to see the three glows side by side. With --vanish FRACTION the pieces of row 7 are
// destroyed and drawn that far through their fade (0.5: half faded). --help lists the options.
#include "engine/backend/headless/headless_display.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/draw/canvas.h"
#include "engine/draw/texture_cache.h"
#include "game/board/board_text.h"
#include "game/board/memory_board_services.h"
#include "game/board/view/board_view.h"
#include "game/board/view/piece_view.h"
#include "tools/probe_support/tool_args.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr const char* ROWS[vx::Board::HEIGHT] = {
    "RSEGATRS",  //
    "--------",  //
    "||||||||",  //
    "********",  //
    "@@@!!!!!",  //
    "rse012#$",  //
    "OoOo#$x.",  //
    "*!-@|SRG",  //
};

void colour_specials(vx::Board& b) {
  for (int x = 0; x < vx::Board::WIDTH; ++x) {
    for (int y = 1; y <= 4; ++y) {
      vx::Piece& p = b.at({x, y});
      if (p.has_special()) p.gem = static_cast<std::int8_t>(x % vx::PieceTypes::GEM_COUNT);
    }
  }
  // Row 7: ice over a bomb and a lightning, slime over a rocket, a rainbow and a vertical rocket.
  const vx::Obstacle covers[5] = {vx::Obstacle::ICE, vx::Obstacle::ICE, vx::Obstacle::SLIME, vx::Obstacle::SLIME,
                                  vx::Obstacle::NONE};
  for (int x = 0; x < 5; ++x) {
    vx::Piece& p = b.at({x, 7});
    p.gem = static_cast<std::int8_t>((x + 1) % vx::PieceTypes::GEM_COUNT);
    if (covers[x] != vx::Obstacle::NONE) p.set_obstacle(covers[x]);
  }
}

}  // namespace

constexpr const char* USAGE =
    "usage: board_layout_shot OUT.png [--low] [--effect ID] [--fever] [--chain SEED SECONDS]\n"
    "                         [--highlights] [--vanish FRACTION]\n"
    "  (default)          every gem, special and obstacle on one board, two of them selected\n"
    "  --low              the low-graphics looks\n"
    "  --effect ID        a burst in that board effect (fx_fire, fx_frost, fx_void) in the middle\n"
    "  --fever            the fever halo and rim\n"
    "  --chain SEED S     a board of that seed, its first move played, drawn S seconds after\n"
    "  --highlights       a board of seed 20261231 with a tap selection, the move hint and fever\n"
    "  --vanish FRACTION  the default board with the pieces of row 7 that far through their fade\n";

int main(int argc, char** argv) {
  if (const auto stop = vx::tool::answer_help_and_unknown(argc, argv, "board_layout_shot", USAGE,
                                                          {"--low", "--fever", "--highlights"},
                                                          {"--chain", "--vanish", "--effect"}))
    return *stop;
  // The picture's name comes first; an option there would become a file name.
  if (argc < 2 || vx::tool::is_option(argv[1])) {
    std::fprintf(stderr, "%s", USAGE);
    return 2;
  }
  vx::MemoryBoardServices services;
  bool fever = false;
  bool highlights = false;
  double vanish = -1.0;
  std::string effect;
  unsigned long long chain_seed = 0;
  double chain_time = -1.0;
  for (int i = 2; i < argc; ++i) {
    if (std::strcmp(argv[i], "--chain") == 0 && i + 2 < argc) {
      chain_seed = std::strtoull(argv[i + 1], nullptr, 10);
      chain_time = std::strtod(argv[i + 2], nullptr);
      i += 2;
    }
    if (std::strcmp(argv[i], "--low") == 0) services.set_low_graphics(true);
    if (std::strcmp(argv[i], "--fever") == 0) fever = true;
    if (std::strcmp(argv[i], "--highlights") == 0) highlights = true;
    if (std::strcmp(argv[i], "--vanish") == 0 && i + 1 < argc) vanish = std::strtod(argv[++i], nullptr);
    if (std::strcmp(argv[i], "--effect") == 0 && i + 1 < argc) effect = argv[++i];
  }
  if (!effect.empty()) services.set_equipped_effect(effect);

  auto display = eng::HeadlessDisplay::create();
  if (!display) return 1;
  eng::ManualClock clock;
  eng::SceneTree tree(clock, eng::ClockDrive::BY_TREE);
  eng::Pcg32 looks(7);
  auto* view = tree.get_root().create_child<vx::BoardView>(clock, services, looks);
  view->set_position({360.0f, 640.0f});

  view->board().fever_active = fever || highlights;
  if (highlights) {
    vx::BoardManager& b = view->board();
    b.set_board_seed(20261231);
    b.build_board();
    b.accept_input = true;  // the hint stays only while the board takes input
    // The hint takes the first move in scan order; the selection goes on a piece well left of it.
    view->show_move_hint();
    const std::vector<vx::Cell>& hint = view->input().hint_cells();
    const vx::Cell selected{hint.empty() || hint[0].x >= 3 ? 0 : 6, hint.empty() ? 0 : hint[0].y};
    view->set_highlight(selected, true);
    for (int i = 0; i < 30; ++i) tree.frame(1.0 / 60.0);
  } else if (chain_time >= 0.0) {
    vx::BoardManager& b = view->board();
    b.set_board_seed(chain_seed);
    b.build_board();
    const std::vector<vx::Cell> pair = view->input().find_first_hint_pair();
    if (pair.size() != 2) return 1;
    b.try_swap(pair[0].x, pair[0].y, pair[1].x - pair[0].x, pair[1].y - pair[0].y);
    for (double t = 0.0; t < chain_time - 1e-9; t += 1.0 / 60.0) tree.frame(1.0 / 60.0);
  } else {
    std::optional<vx::Board> board = vx::board_from_rows({ROWS, ROWS + vx::Board::HEIGHT});
    if (!board) return 1;
    colour_specials(*board);
    if (!view->board().load_board(*board)) return 1;
    view->board().set_portals({{0, 7}, {2, 5}});
    view->set_highlight({6, 7}, true);
    view->set_highlight({4, 7}, true);
    if (!effect.empty()) view->burst({3.5f, 3.5f}, {1.0f, 0.85f, 0.35f}, 40, 640.0f);
    for (int i = 0; i < 9; ++i) tree.frame(1.0 / 60.0);
    if (vanish >= 0.0) {
      for (int x = 0; x < vx::Board::WIDTH; ++x) {
        const vx::Piece& p = view->board().board().at({x, 7});
        if (!p.is_empty()) view->piece_destroyed(p.id, vx::PieceView::DESTROY_TIME);
      }
      tree.frame(vanish * vx::PieceView::DESTROY_TIME);
    }
  }

  eng::TextureCache cache;
  eng::Canvas canvas;
  canvas.set_texture_cache(&cache);
  SDL_SetRenderDrawColor(display->renderer(), 13, 15, 30, 255);
  SDL_RenderClear(display->renderer());
  canvas.begin_frame(display->renderer());
  eng::CanvasItem::draw_tree(canvas, tree.get_root());
  canvas.end_frame();
  if (!display->screenshot(argv[1])) return 1;
  std::printf("wrote %s\n", argv[1]);
  return 0;
}
