// Building the board screen and playing every swipe on it.
#include "game/board/view/board_scene.h"

#include "engine/core/scene_tree.h"
#include "engine/ui/color_rect.h"
#include "engine/ui/viewport.h"
#include "game/board/view/board_placement.h"
#include "game/board/view/board_view.h"

namespace vx {

namespace {
constexpr eng::Color BACKGROUND{0.05f, 0.06f, 0.12f, 1.0f};
// Room kept above the top row for the frame, its shadow and the fever halo. The board view hides
// pieces falling in from above, and their trails, above its playing area itself; this window keeps
// the rest of what it draws, bursts flung upward among them, out of the screen above the board.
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
  _clip = clip;
  _view = clip->create_child<BoardView>(get_tree()->get_clock(), _services, _looks);
  eng::Viewport* vp = eng::find_viewport(this);
  const eng::Vec2 screen = vp ? vp->get_size() : eng::DESIGN_SIZE;

  BoardManager& board = _view->board();
  board.set_board_seed(_seed);
  board.build_board(BoardPlacement::for_viewport(screen).cell_size);
  _place(screen);
  if (vp) {
    _view->listen_to(*vp);
    vp->size_changed.connect(*this, [this](eng::Vec2 size) { _place(size); });
  }
  // The board's own swipes are played as they come; the board refuses them while a chain runs.
  board.player_swiped.connect(*this, [this](int x, int y, Cell step) { _view->board().try_swap(x, y, step); });
  board.accept_input = true;
}

void BoardScene::_place(eng::Vec2 screen) {
  const eng::Vec2 centre = BoardPlacement::for_viewport(screen).centre;
  const float clip_top = centre.y - static_cast<float>(Board::HEIGHT) / 2.0f * _view->board().cell_size() - CLIP_MARGIN;
  _clip->set_anchors(0.0f, 0.0f, 1.0f, 1.0f);
  _clip->set_offsets(0.0f, clip_top, 0.0f, 0.0f);
  _view->set_position({centre.x, centre.y - clip_top});
}

}  // namespace vx
