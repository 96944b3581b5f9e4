// Building the board screen and playing every swipe on it.
#include "game/board/view/board_scene.h"

#include "engine/core/scene_tree.h"
#include "engine/ui/color_rect.h"
#include "game/board/view/board_view.h"
#include "engine/ui/viewport.h"

namespace vx {

namespace {
constexpr eng::Color BACKGROUND{0.05f, 0.06f, 0.12f, 1.0f};
constexpr float SCREEN_WIDTH = 720.0f;
// Room kept above the top row for the frame, its shadow and the fever halo; pieces falling in from
// above the board and their trails are hidden until they reach it.
constexpr float CLIP_MARGIN = BoardView::FRAME_GROW + BoardView::FEVER_HALO_GROW + 8.0f;
}  // namespace

BoardScene::BoardScene(BoardServices& services, eng::Pcg32& looks, std::uint64_t seed)
    : Scene("BoardScene"), _services(services), _looks(looks), _seed(seed) {}

void BoardScene::ready() {
  auto* bg = create_child<eng::ColorRect>(BACKGROUND, "Background");
  bg->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  bg->set_mouse_filter(eng::MouseFilter::IGNORE);

  auto* clip = create_child<eng::Control>("BoardClip");
  clip->set_mouse_filter(eng::MouseFilter::IGNORE);
  clip->set_clip_contents(true);
  _view = clip->create_child<BoardView>(get_tree()->get_clock(), _services, _looks);
  const float clip_top = BOARD_CENTRE_Y - 4.0f * _view->board().cell_size() - CLIP_MARGIN;
  clip->set_anchors(0.0f, 0.0f, 1.0f, 1.0f);
  clip->set_offsets(0.0f, clip_top, 0.0f, 0.0f);
  _view->set_position({SCREEN_WIDTH / 2.0f, BOARD_CENTRE_Y - clip_top});
  if (eng::Viewport* vp = eng::find_viewport(this)) _view->listen_to(*vp);

  BoardManager& board = _view->board();
  board.set_board_seed(_seed);
  board.build_board();
  // The board's own swipes are played as they come; the board refuses them while a chain runs.
  board.player_swiped.connect(*this, [this](int x, int y, Cell step) { _view->board().try_swap(x, y, step); });
  board.accept_input = true;
}

}  // namespace vx
