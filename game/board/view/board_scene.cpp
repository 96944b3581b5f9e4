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

eng::Viewport* viewport_above(eng::Node* node) {
  for (eng::Node* n = node; n; n = n->get_parent())
    if (auto* vp = dynamic_cast<eng::Viewport*>(n)) return vp;
  return nullptr;
}
}  // namespace

BoardScene::BoardScene(BoardServices& services, eng::Pcg32& looks, std::uint64_t seed)
    : Scene("BoardScene"), _services(services), _looks(looks), _seed(seed) {}

void BoardScene::ready() {
  auto* bg = create_child<eng::ColorRect>(BACKGROUND, "Background");
  bg->set_anchors_and_offsets_preset(eng::Preset::FULL_RECT);
  bg->set_mouse_filter(eng::MouseFilter::IGNORE);

  _view = create_child<BoardView>(get_tree()->get_clock(), _services, _looks);
  _view->set_position({SCREEN_WIDTH / 2.0f, BOARD_CENTRE_Y});
  if (eng::Viewport* vp = viewport_above(this)) _view->listen_to(*vp);

  BoardManager& board = _view->board();
  board.set_board_seed(_seed);
  board.build_board();
  // The board's own swipes are played as they come; the board refuses them while a chain runs.
  board.player_swiped.connect(*this, [this](int x, int y, Cell step) { _view->board().try_swap(x, y, step); });
  board.accept_input = true;
}

}  // namespace vx
