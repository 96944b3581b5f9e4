// battle_figures_shot: every hero figure in its key poses, side by side, and the battle effects in
// their styles, drawn headless on the figures' own cached pictures and written as PNGs.
//
//   heroes.png   one row per hero (in the catalogue's order), one column per pose:
//                idle, flourish, ready, wind-up, lunge, hit, charge, strike, victory, defeat,
//                and the same hero as the enemy (idle)
//   effects.png  the seven wave styles and one unnamed style at mid-life, then damage numbers
//                (19, 20, 45, 60 critical, 75 critical) and the heal and shield labels
//   stage.png    the arena as a battle stands it at 720 x 1280: the arena picture under its scrim,
//                the player's knight below and a foe above where the battle places them, a wave
//                over the middle and a damage number over the foe
//
// usage: battle_figures_shot OUT_DIR [--low]
#include "engine/backend/headless/headless_display.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/draw/canvas.h"
#include "engine/draw/texture_cache.h"
#include "engine/io/assets.h"
#include "engine/text/font_chain.h"
#include "engine/draw/texture.h"
#include "game/battle/view/battle_view_factory.h"
#include "game/battle/view/fire_wave.h"
#include "game/battle/view/floating_text.h"
#include "game/battle/view/hero_display.h"
#include "game/progress/hero_database.h"
#include "tools/probe_support/tool_args.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// One fixed step for each frame the tool plays, so a pose is always caught at the same frame
// however long the drawing takes.
constexpr double FRAME = 1.0 / 60.0;
constexpr float CELL_W = 150.0f;
constexpr float CELL_H = 180.0f;
constexpr float FIGURE_SCALE = 0.95f;

// One column of the hero sheet. heroes_sheet calls play after a first frame and then runs the
// seconds in after. The name is more than a label there: the text "enemy" makes that column stand
// on the enemy side.
struct Pose {
  const char* name;
  std::function<void(vx::HeroDisplay&)> play;
  double after;  // seconds of frames after the call
};

// Narrows the hero's colour channels to float and fixes alpha at 1, whatever the data holds.
eng::Color theme_of(const vx::HeroData& hero) {
  return {static_cast<float>(hero.theme_color.r), static_cast<float>(hero.theme_color.g),
          static_cast<float>(hero.theme_color.b), 1.0f};
}

// Steps the tree until the time is used up, rounding up to whole frames: 0.06 s plays four. The
// small margin absorbs the rounding error of adding 1/60 repeatedly, so 0.5 s stays at thirty
// frames instead of sometimes gaining one.
void run_frames(eng::SceneTree& tree, double seconds) {
  for (double t = 0.0; t < seconds - 1e-9; t += FRAME) tree.frame(FRAME);
}

// Draws whatever the tree holds onto the display, over what is already there.
void draw(eng::Canvas& canvas, eng::HeadlessDisplay& display, eng::SceneTree& tree) {
  canvas.begin_frame(display.renderer());
  eng::CanvasItem::draw_tree(canvas, tree.get_root());
  canvas.end_frame();
}

// Called once for each sheet, when it is made. Clearing between cells would wipe the figures drawn
// before.
void clear(eng::HeadlessDisplay& display) {
  SDL_SetRenderDrawColor(display.renderer(), 24, 26, 48, 255);
  SDL_RenderClear(display.renderer());
}

bool save(eng::HeadlessDisplay& display, const std::filesystem::path& path) {
  if (!display.screenshot(path)) return false;
  std::printf("wrote %s\n", path.string().c_str());
  return true;
}

// Everything one PNG needs. The canvas keeps a pointer to the cache beside it and to the caller's
// fonts, so the fonts must outlive the sheet. Members are destroyed in reverse order, so the
// canvas and cache go before the display with its renderer. The display is null when it could not
// be created, and callers test that before drawing.
struct Sheet {
  std::unique_ptr<eng::HeadlessDisplay> display;
  eng::TextureCache cache;
  eng::Canvas canvas;
  // Shared by the figures and waves of one sheet and seeded with a constant, so each sheet starts
  // from the same random sequence. Adding or reordering cells can change the looks of later ones.
  eng::Pcg32 looks{17};

  Sheet(eng::Vec2 size, eng::FontChain& fonts) {
    const SDL_Point window{static_cast<int>(size.x), static_cast<int>(size.y)};
    display = eng::HeadlessDisplay::create(eng::HeadlessRenderer::AUTO, window);
    // A sheet is drawn pixel for pixel, not fitted into the game's portrait screen.
    if (display) SDL_RenderSetLogicalSize(display->renderer(), window.x, window.y);
    canvas.set_texture_cache(&cache);
    canvas.set_fonts(&fonts);
    if (display) clear(*display);
  }
};

bool heroes_sheet(const std::filesystem::path& dir, bool low, eng::FontChain& fonts) {
  // Some columns sample the same movement at two moments: wind-up and lunge both call play_attack,
  // seen after 4 and 12 frames, and charge and strike both call play_ability. A new entry widens
  // the sheet by itself, because the width comes from the list's size.
  const std::vector<Pose> poses = {
      {"idle", [](vx::HeroDisplay&) {}, 0.5},
      {"flourish", [](vx::HeroDisplay& h) { h.play_idle_alt(); }, 0.2},
      {"ready", [](vx::HeroDisplay& h) { h.play_ready(); }, 0.3},
      {"wind-up", [](vx::HeroDisplay& h) { h.play_attack(); }, 0.06},
      {"lunge", [](vx::HeroDisplay& h) { h.play_attack(); }, 0.2},
      {"hit", [](vx::HeroDisplay& h) { h.play_hit(); }, 0.05},
      {"charge", [](vx::HeroDisplay& h) { h.play_ability(); }, 0.4},
      {"strike", [](vx::HeroDisplay& h) { h.play_ability(); }, 0.6},
      {"victory", [](vx::HeroDisplay& h) { h.play_victory(); }, 0.3},
      {"defeat", [](vx::HeroDisplay& h) { h.play_defeat(); }, 1.2},
      {"enemy", [](vx::HeroDisplay&) {}, 0.5},
  };
  const std::vector<vx::HeroData> heroes = vx::HeroDatabase::all();
  Sheet sheet({CELL_W * static_cast<float>(poses.size()), CELL_H * static_cast<float>(heroes.size())}, fonts);
  if (!sheet.display) return false;
  for (std::size_t row = 0; row < heroes.size(); ++row) {
    for (std::size_t col = 0; col < poses.size(); ++col) {
      // Each cell has its own clock and tree, so no pose or timer leaks into the next one. Both go
      // at the end of the iteration, and the drawn pixels stay on the sheet's display.
      eng::ManualClock clock;
      eng::SceneTree tree(clock, eng::ClockDrive::BY_TREE);
      auto* h = tree.get_root().create_child<vx::HeroDisplay>(sheet.looks);
      h->setup(theme_of(heroes[row]), std::strcmp(poses[col].name, "enemy") == 0, heroes[row].id);
      h->set_low_graphics(low);
      h->set_scale({FIGURE_SCALE, FIGURE_SCALE});
      // Centres the figure across its cell and puts it 100 pixels below the cell's top: column 1
      // of row 1 lands at (225, 280).
      h->set_position({CELL_W * (static_cast<float>(col) + 0.5f), CELL_H * static_cast<float>(row) + 100.0f});
      // One frame passes between the setup and the pose, so play acts on a figure that has already
      // been stepped.
      tree.frame(FRAME);
      poses[col].play(*h);
      run_frames(tree, poses[col].after);
      draw(sheet.canvas, *sheet.display, tree);
    }
  }
  return save(*sheet.display, dir / "heroes.png");
}

bool effects_sheet(const std::filesystem::path& dir, eng::FontChain& fonts) {
  const char* styles[] = {"fire", "heal", "frost", "lightning", "stars", "slash", "void", "sparkle"};
  constexpr float WAVE_W = 340.0f;
  // Two columns and four rows of waves take the top 760 pixels; the 260 below them hold the
  // numbers and labels, for a picture of 680 by 1020.
  Sheet sheet({2.0f * WAVE_W, 4.0f * 190.0f + 260.0f}, fonts);
  if (!sheet.display) return false;
  for (int i = 0; i < 8; ++i) {
    eng::ManualClock clock;
    eng::SceneTree tree(clock, eng::ClockDrive::BY_TREE);
    auto* w = tree.get_root().create_child<vx::FireWave>(sheet.looks);
    // Fills the grid row by row: index 3 is column 1 of row 1, centred at (510, 285).
    const eng::Vec2 at{WAVE_W * (static_cast<float>(i % 2) + 0.5f), 190.0f * static_cast<float>(i / 2) + 95.0f};
    w->play(at, 8.0f * 34.0f, 1.8f * 34.0f, 0.6, styles[i], {0.55f, 0.35f, 1.0f, 1.0f});
    // Fifteen frames, well short of the 0.6 given to play, so the wave is still showing when it is
    // drawn.
    run_frames(tree, 0.25);
    draw(sheet.canvas, *sheet.display, tree);
  }
  struct Number {
    int amount;
    bool critical;
  };
  const Number numbers[] = {{19, false}, {20, false}, {45, false}, {60, true}, {75, true}};
  for (int i = 0; i < 5; ++i) {
    eng::ManualClock clock;
    eng::SceneTree tree(clock, eng::ClockDrive::BY_TREE);
    auto* t = tree.get_root().create_child<vx::FloatingText>();
    // Five columns of 136 share the 680 pixel width, with the first centred at 68 and the last at
    // 612.
    t->set_position({68.0f + 136.0f * static_cast<float>(i), 4.0f * 190.0f + 130.0f});
    t->show_damage(numbers[i].amount, numbers[i].critical ? vx::FloatingText::Damage::CRITICAL
                                                          : vx::FloatingText::Damage::NORMAL);
    run_frames(tree, 0.3);
    draw(sheet.canvas, *sheet.display, tree);
  }
  const struct {
    const char* text;
    eng::Color color;
  } labels[] = {{"+120 HP", {0.35f, 0.95f, 0.55f, 1.0f}}, {"\xF0\x9F\x9B\xA1 -35", {0.45f, 0.9f, 1.0f, 1.0f}}};
  for (int i = 0; i < 2; ++i) {
    eng::ManualClock clock;
    eng::SceneTree tree(clock, eng::ClockDrive::BY_TREE);
    auto* t = tree.get_root().create_child<vx::FloatingText>();
    t->set_position({170.0f + 340.0f * static_cast<float>(i), 4.0f * 190.0f + 250.0f});
    t->show_label(labels[i].text, labels[i].color);
    run_frames(tree, 0.5);
    draw(sheet.canvas, *sheet.display, tree);
  }
  return save(*sheet.display, dir / "effects.png");
}

bool stage_sheet(const std::filesystem::path& dir, eng::FontChain& fonts) {
  Sheet sheet({720.0f, 1280.0f}, fonts);
  if (!sheet.display) return false;
  SDL_Renderer* renderer = sheet.display->renderer();
  const eng::Assets assets = eng::Assets::from_environment();
  const std::optional<std::filesystem::path> file = assets.path("backgrounds/crystal_valley.jpg");
  // A missing or unreadable picture is no error: the plain rectangle drawn next remains as the
  // backdrop and the sheet is still written.
  std::optional<eng::Texture> picture = file ? eng::Texture::load_png(renderer, *file) : std::nullopt;
  sheet.canvas.begin_frame(renderer);
  sheet.canvas.draw_rect({0, 0, 720, 1280}, {0.07f, 0.08f, 0.16f, 1.0f});
  if (picture) {
    // Cover the screen with the aspect kept.
    const float k = std::max(720.0f / static_cast<float>(picture->width()), 1280.0f / static_cast<float>(picture->height()));
    // The larger ratio fills both sides, and the overflow is cut evenly by centring. A 1024 by
    // 1024 picture gets k = 1.25, becomes 1280 by 1280 and starts at x = -280.
    const eng::Vec2 size = picture->size() * k;
    sheet.canvas.draw_texture(*picture, {eng::Vec2{720.0f, 1280.0f} * 0.5f - size * 0.5f, size});
  }
  sheet.canvas.draw_rect({0, 0, 720, 1280}, {0.05f, 0.06f, 0.14f, 0.58f});
  // The backdrop's frame must end here, because draw opens a frame of its own for the tree on top
  // of it.
  sheet.canvas.end_frame();

  eng::ManualClock clock;
  eng::SceneTree tree(clock, eng::ClockDrive::BY_TREE);
  vx::HeroViewFactory views(sheet.looks, {});
  eng::Node2D* battle = tree.get_root().create_child<eng::Node2D>("Battle");
  vx::HeroFigure* enemy = views.add_figure(*battle);
  enemy->setup({0.62, 0.3, 1.0, 1.0}, vx::FigureSide::ENEMY, "necromancer");
  enemy->set_placement({720.0f * 0.81f, 138.0f}, 1.26f);
  vx::HeroFigure* player = views.add_figure(*battle);
  player->setup({1.0, 0.5, 0.16, 1.0}, vx::FigureSide::PLAYER, "ray");
  player->set_placement({720.0f * 0.17f, 1280.0f - 122.0f}, 1.32f);
  // Half a second of idling comes first. The attack, wave, number and hit then start together and
  // share the same 0.2 s, so the picture shows one moment of a blow.
  run_frames(tree, 0.5);
  player->play_attack();
  views.spawn_fire_wave(*battle, {360.0f, 634.0f}, 8.0f * 85.0f, 1.8f * 85.0f, 0.6, "fire", {1.0, 0.5, 0.16, 1.0},
                        {1.0, 0.625, 0.37, 1.0});
  views.show_damage(*battle, enemy->position() + eng::Vec2{0.0f, -80.0f}, 64, vx::BattleViewFactory::DamageLook::CRITICAL);
  enemy->play_hit();
  run_frames(tree, 0.2);
  draw(sheet.canvas, *sheet.display, tree);
  return save(*sheet.display, dir / "stage.png");
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* USAGE = "usage: battle_figures_shot OUT_DIR [--low]\n";
  // A value here is the exit code for a request already answered, such as help or an unknown
  // option; otherwise the run goes on.
  if (const auto stop = vx::tool::answer_help_and_unknown(argc, argv, "battle_figures_shot", USAGE, {"--low"}))
    return *stop;
  // The folder comes first; an option there would become a folder name.
  if (argc < 2 || vx::tool::is_option(argv[1])) {
    std::fputs(USAGE, stderr);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  const bool low = argc > 2 && std::strcmp(argv[2], "--low") == 0;
  // The error_code overload reports through ec instead of throwing. Success is judged later, by
  // whether save can write each picture.
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // Made here so that it outlives all three sheets. The fallback folder is relative to the working
  // directory.
  eng::FontChain fonts(eng::Assets::from_environment().path("fonts").value_or("assets/fonts"));
  // The first sheet that fails ends the run with 1; pictures written before it stay on disk.
  if (!heroes_sheet(dir, low, fonts)) return 1;
  if (!effects_sheet(dir, fonts)) return 1;
  if (!stage_sheet(dir, fonts)) return 1;
  return 0;
}
