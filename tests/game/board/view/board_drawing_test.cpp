// The board's pictures on a software target, bit for bit: nothing of a refill shows above the
// playing area, glows brighten what they cover, and a fading piece fades as one picture.
#include "game/board/view/board_view.h"

#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "engine/draw/canvas.h"
#include "engine/draw/texture_cache.h"
#include "game/board/memory_board_services.h"
#include "game/board/view/piece_view.h"
#include "tests/game/board/board_test_support.h"
#include "tests/support/software_target.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace vx {
namespace {

using eng::Vec2;
using Rgb = std::array<int, 3>;
using testing::filler_rows;
using testing::rows_board;

int sum(const Rgb& c) { return c[0] + c[1] + c[2]; }

// Every pixel of a target, row by row.
std::vector<Rgb> pixels_of(const vx_test::SoftwareTarget& target, int w, int h) {
  std::vector<Rgb> p;
  p.reserve(static_cast<std::size_t>(w * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) p.push_back(target.rgb(x, y));
  return p;
}

class BoardDrawingTest : public ::testing::Test {
protected:
  static constexpr int WIDTH = 720;
  static constexpr float CENTRE_Y = 700.0f;
  static constexpr Rgb BACKGROUND{13, 15, 30};

  void SetUp() override {
    view = tree.get_root().create_child<BoardView>(clock, services, looks);
    view->set_position({WIDTH / 2.0f, CENTRE_Y});
    canvas.set_texture_cache(&cache);
  }
  BoardManager& board() { return view->board(); }
  // The screen row where the frame's rim (3.2 px at its widest) ends and its playing area begins.
  int playing_area_top() {
    return static_cast<int>(CENTRE_Y - 4.0f * board().cell_size() - BoardView::FRAME_GROW + 3.2f);
  }
  void draw(vx_test::SoftwareTarget& target) {
    target.clear(BACKGROUND[0], BACKGROUND[1], BACKGROUND[2]);
    canvas.begin_frame(target.renderer());
    eng::CanvasItem::draw_tree(canvas, *view);
    canvas.end_frame();
  }

  eng::ManualClock clock;
  eng::SceneTree tree{clock, eng::ClockDrive::BY_TREE};
  MemoryBoardServices services;
  eng::Pcg32 looks{5};
  eng::TextureCache cache;
  eng::Canvas canvas;
  BoardView* view = nullptr;
};

TEST_F(BoardDrawingTest, a_refill_shows_nothing_above_the_playing_area_on_any_frame) {
  // Three rubies meet in the bottom row: columns 2 to 4 fall by one and a new gem drops into each
  // from above the board, trailing behind it. Far from the top, the bursts stay inside.
  std::vector<std::string> rows = filler_rows();
  rows[7][2] = 'R';
  rows[7][3] = 'R';
  rows[6][4] = 'R';
  ASSERT_TRUE(board().load_board(rows_board(rows)));
  tree.frame(1.0 / 60.0);
  // The band above the playing area: background, the frame's shadow and its rim.
  const int band = playing_area_top();
  vx_test::SoftwareTarget target(WIDTH, band);
  draw(target);
  const std::vector<Rgb> still = pixels_of(target, WIDTH, band);

  board().try_swap(4, 6, 0, 1);
  ASSERT_TRUE(board().is_busy());
  int frames_with_a_piece_above = 0;
  for (int frame = 0; frame < 30; ++frame) {
    tree.frame(1.0 / 60.0);
    for (int i = 0; i < view->get_child_count(); ++i) {
      const auto* piece = dynamic_cast<const PieceView*>(view->get_child(i));
      if (piece && piece->get_global_transform().origin.y < static_cast<float>(band)) {
        ++frames_with_a_piece_above;
        break;
      }
    }
    draw(target);
    for (int y = 0; y < band; ++y)
      for (int x = 0; x < WIDTH; ++x)
        ASSERT_EQ(target.rgb(x, y), still[static_cast<std::size_t>(y * WIDTH + x)]) << x << "," << y << " frame " << frame;
  }
  // The new gems did come down through the band.
  EXPECT_GT(frames_with_a_piece_above, 0);
}

TEST_F(BoardDrawingTest, glows_brighten_the_tiles_and_the_background_they_cover) {
  // A selected gold star: between its points its glow lies on the tile. The fever halo lies on the
  // background beside the frame. Light only adds: no channel may drop below what it covers, and
  // the warm channels must rise.
  ASSERT_TRUE(board().load_board(rows_board(filler_rows())));
  const Cell star{1, 3};  // a gold piece of the filler
  ASSERT_EQ(board().board().at(star).gem, static_cast<int>(Gem::GOLD));
  const float cs = board().cell_size();
  const Vec2 centre = view->get_position() + board().cell_to_pos(star.x, star.y);
  const float frame_left = view->get_position().x - 4.0f * cs - BoardView::FRAME_GROW;
  struct Spot {
    const char* name;
    Vec2 at;       // on the screen
    bool fever;
  };
  // Where the star dips between its upper two points, off the star and its shadow and inside the
  // glow's ring (the selected piece is grown by 1.18); and a pixel of the halo left of the frame.
  const float r = 0.41f * cs * PieceView::SELECTED_SCALE;
  const Spot spots[] = {
      {"selection glow", centre + Vec2{0.588f, -0.809f} * r, false},
      {"fever halo", {frame_left - 3.0f, CENTRE_Y}, true},
  };
  vx_test::SoftwareTarget target(WIDTH, 1280);
  for (const Spot& s : spots) {
    SCOPED_TRACE(s.name);
    board().fever_active = false;
    view->set_highlight(star, false);
    for (int i = 0; i < 30; ++i) tree.frame(1.0 / 60.0);
    draw(target);
    const Rgb under = target.rgb(static_cast<int>(s.at.x), static_cast<int>(s.at.y));
    board().fever_active = s.fever;
    view->set_highlight(star, !s.fever);
    for (int i = 0; i < 30; ++i) tree.frame(1.0 / 60.0);
    draw(target);
    const Rgb lit = target.rgb(static_cast<int>(s.at.x), static_cast<int>(s.at.y));
    for (int k = 0; k < 3; ++k) EXPECT_GE(lit[static_cast<std::size_t>(k)], under[static_cast<std::size_t>(k)]) << k;
    EXPECT_GT(lit[0], under[0] + 20);
    EXPECT_GT(lit[1], under[1] + 10);
  }
}

TEST(PieceFade, a_half_faded_piece_is_the_even_mix_of_the_tile_and_the_whole_piece) {
  // Faded as one picture, every pixel of a piece at opacity 0.5 lies half way between the tile and
  // the piece at full opacity; nowhere does it sink to the tile under the piece's core shadow, as
  // it does when the shadow and outline layers fade one by one under the lighter layers.
  struct Case {
    const char* name;
    int gem;
    Special special;
    Obstacle obstacle;
  };
  const Case cases[] = {
      {"amethyst", static_cast<int>(Gem::AMETHYST), Special::NONE, Obstacle::NONE},
      {"bomb", static_cast<int>(Gem::RUBY), Special::BOMB, Obstacle::NONE},
      {"lightning", static_cast<int>(Gem::SAPPHIRE), Special::LIGHTNING, Obstacle::NONE},
      {"iced emerald", static_cast<int>(Gem::EMERALD), Special::NONE, Obstacle::ICE},
      {"chest", PieceTypes::NO_GEM, Special::NONE, Obstacle::TREASURE},
  };
  constexpr float CELL = 72.0f;
  constexpr int SIDE = 100;
  constexpr Rgb TILE{36, 41, 71};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::ManualClock clock;
    eng::SceneTree tree{clock, eng::ClockDrive::BY_TREE};
    auto* board = tree.get_root().create_child<eng::Node2D>("Board");
    // Half a pixel off the grid: the cached picture's texels then land on whole pixels.
    board->set_position({SIDE / 2.0f + 0.5f, SIDE / 2.0f + 0.5f});
    PieceSettings settings;
    Piece p;
    p.id = 1;
    p.setup(c.gem, c.special);
    if (c.obstacle != Obstacle::NONE) p.set_obstacle(c.obstacle);
    auto* piece = board->create_child<PieceView>(p, CELL, settings, 0.0f);
    tree.frame(0.01);

    vx_test::SoftwareTarget target(SIDE, SIDE);
    eng::TextureCache cache;
    eng::Canvas canvas;
    canvas.set_texture_cache(&cache);
    const auto picture = [&](float opacity) {
      piece->set_opacity(opacity);
      target.clear(TILE[0], TILE[1], TILE[2]);
      canvas.begin_frame(target.renderer());
      eng::CanvasItem::draw_tree(canvas, tree.get_root());
      canvas.end_frame();
      return pixels_of(target, SIDE, SIDE);
    };
    const std::vector<Rgb> whole = picture(1.0f);
    const std::vector<Rgb> half = picture(0.5f);
    int covered = 0;
    int off_mix = 0;
    int darkened = 0;
    for (std::size_t i = 0; i < whole.size(); ++i) {
      if (whole[i] == TILE) continue;
      ++covered;
      for (std::size_t k = 0; k < 3; ++k)
        if (std::abs(2 * half[i][k] - (whole[i][k] + TILE[k])) > 6) ++off_mix;
      if (sum(half[i]) * 10 <= sum(TILE) * 6) ++darkened;
    }
    EXPECT_GT(covered, 1500);
    EXPECT_EQ(off_mix, 0);
    EXPECT_EQ(darkened, 0);
  }
}

}  // namespace
}  // namespace vx
