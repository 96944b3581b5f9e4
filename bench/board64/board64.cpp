// board64: a match-3 board of vector shapes, particles and changing labels on a fixed clock, drawn
// from scratch every frame through the engine's Canvas, timed frame by frame.
//
//   board64 [--headless] [--software] [--shot-png FILE]
//
// Timed mode prints one line "BOARD64 engine=vornix-<version> frames=600 mean_ms=... renderer=...":
// frames 0..59 warm up, d_f = s_{f+1} - s_f for f = 60..659, where s_f is taken at the top of each
// frame. BENCH_T0_MS (epoch ms taken by the runner just before the start) gives the start-up time,
// read at the top of frame 1. BENCH_SHOT=<marker> instead draws up to frame 120, keeps drawing
// frame 120, writes the marker at callback 125 and quits four seconds later; nothing is timed.
// Shapes are never cached in textures here: the point is to measure tessellation and submission.
#include "engine/backend/headless/headless_display.h"
#include "engine/backend/sdl/sdl_display.h"
#include "engine/draw/canvas.h"
#include "engine/io/assets.h"
#include "engine/text/font_chain.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Draws a match-3 scene that depends on the frame number alone, so a fast and a slow machine do
// the same work frame for frame. main opens a display, loads the fonts and hands them to Board64,
// whose draw() rebuilds the whole picture through one Canvas. The loop in main stamps the clock,
// drains events, draws and presents; afterwards neighbouring stamps are subtracted and sorted into
// the printed statistics. In shot mode the same loop holds the scene still and returns before any
// statistics.
constexpr int WARM_UP = 60;
constexpr int TIMED = 600;
constexpr int SHOT_FRAME = 120;
constexpr int SHOT_MARKER_CALLBACK = 125;
constexpr double SHOT_LINGER_S = 4.0;
constexpr float PI = 3.14159265358979f;

const eng::Color PALETTE[6] = {{0.90f, 0.22f, 0.27f}, {0.98f, 0.60f, 0.15f}, {0.98f, 0.86f, 0.25f},
                               {0.30f, 0.80f, 0.35f}, {0.25f, 0.55f, 0.95f}, {0.68f, 0.35f, 0.90f}};

// The steady clock, so that a change of the system time during the run cannot bend a frame
// interval.
double now_s() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The wall clock, because the result is compared with a time taken in another process, and
// steady_clock has no epoch that both are sure to share.
long long epoch_ms() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// 4440 -> "4 440", 12345 -> "12 345".
void append_group3(std::string& out, long long v) {
  char digits[32];
  const int n = std::snprintf(digits, sizeof digits, "%lld", v);
  for (int i = 0; i < n; ++i) {
    // A space goes in where a multiple of three digits is still to come: 4440 has n = 4, and at i
    // = 1 three digits remain. The i > 0 test keeps 123456 from opening with a space.
    if (i > 0 && (n - i) % 3 == 0) out.push_back(' ');
    out.push_back(digits[i]);
  }
}

void append_int(std::string& out, long long v) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%lld", v);
  out += digits;
}

class Board64 {
public:
  // The canvas is given the address of the fonts, not a copy, so the font chain must outlive the
  // board; main declares it first.
  explicit Board64(eng::FontChain& fonts) {
    _canvas.set_fonts(&fonts);
    _style.size = 28.0f;
    _style.color = eng::Color::WHITE;
    // Room for the longest label in bytes (Cyrillic letters take two each), so that refilling the
    // labels need not allocate inside a timed frame.
    for (std::string& s : _labels) s.reserve(64);
  }

  // Layers go from back to front, each painting over the last. Time comes from f at 60 frames per
  // second, never from a clock: f = 120 gives t = 2 on any machine.
  void draw(SDL_Renderer* renderer, int f) {
    const float t = static_cast<float>(f) / 60.0f;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    _canvas.begin_frame(renderer);

    // 1. Background: one quad, two colours top and bottom.
    const eng::Vec2 quad[4] = {{0, 0}, {720, 0}, {720, 1280}, {0, 1280}};
    const eng::Color top{0.10f, 0.12f, 0.25f}, bottom{0.30f, 0.10f, 0.30f};
    const eng::Color quad_colors[4] = {top, top, bottom, bottom};
    // The quad's edges lie on the screen's edges, so there is nothing to smooth. The setting stays
    // with the canvas, so it has to be turned on again before the tiles.
    _canvas.set_antialiasing(eng::Antialiasing::OFF);
    _canvas.draw_polygon(quad, quad_colors);
    _canvas.set_antialiasing(eng::Antialiasing::ON);

    // 2. Tiles.
    const eng::Color even{0.16f, 0.20f, 0.33f}, odd{0.20f, 0.25f, 0.40f};
    // Tiles are 74 wide on a pitch of 80, from 43 to 43 + 560 + 74 = 677, which leaves 43 on the
    // right as well. A tile's centre is 43 + 37 = 80, where the first gem stands.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        _canvas.draw_rounded_rect({43.0f + 80.0f * x, 323.0f + 80.0f * y, 74.0f, 74.0f}, 10.0f,
                                  (x + y) % 2 == 0 ? even : odd);

    // 3. Gems.
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) {
        const eng::Vec2 c{80.0f + 80.0f * x, 360.0f + 80.0f * y};
        const float wobble = 0.1f * std::sin(2.0f * t + static_cast<float>(x + y));
        // One step right moves the colour by 1 and one step down by 2, so gems side by side or one
        // above the other always differ: x = 3, y = 2 gives 7 % 6 = 1.
        const eng::Color base = PALETTE[(x + 2 * y) % 6];
        // The outer ring has a seventh point that repeats the first, so the polyline closes; the
        // filled polygon takes only the first six.
        eng::Vec2 outer[7], inner[6];
        for (int k = 0; k < 6; ++k) {
          const float a = wobble + static_cast<float>(k) * PI / 3.0f;
          const eng::Vec2 u{std::cos(a), std::sin(a)};
          outer[k] = c + u * 32.0f;
          inner[k] = c + u * 20.0f;
        }
        outer[6] = outer[0];
        _canvas.draw_polygon(std::span<const eng::Vec2>(outer, 6), base);
        _canvas.draw_polyline(outer, eng::Color{0.5f * base.r, 0.5f * base.g, 0.5f * base.b, 1.0f}, 2.0f);
        _canvas.draw_polygon(inner, base.lightened(0.45f));
        _canvas.draw_circle(c + eng::Vec2{-10.0f, -10.0f}, 6.0f, eng::Color{1.0f, 1.0f, 1.0f, 0.85f});
      }

    // 4. Particles.
    for (int i = 0; i < 400; ++i) {
      const float fi = static_cast<float>(i);
      // Each particle swings about the screen's centre, x from 20 to 700 and y from 20 to 1260.
      // The remainders by 7 and 5 vary the speeds, and the multiples of fi spread the starting
      // phases.
      const eng::Vec2 p{360.0f + 340.0f * std::sin(t * (0.5f + 0.05f * static_cast<float>(i % 7)) + 1.7f * fi),
                        640.0f + 620.0f * std::cos(t * (0.4f + 0.05f * static_cast<float>(i % 5)) + 2.3f * fi)};
      _canvas.draw_circle(p, 3.0f + static_cast<float>(i % 4),
                          eng::Color{1.0f, 0.95f, 0.75f, 0.3f + 0.1f * static_cast<float>(i % 8)});
    }

    // 5. Labels, set again from f every frame.
    _set_labels(f);
    // Three lines above the board, which starts at 323, and three below its end at 957.
    static constexpr float LABEL_Y[6] = {40, 100, 160, 1010, 1070, 1170};
    for (int k = 0; k < 6; ++k) _canvas.draw_text(_labels[k], {40.0f, LABEL_Y[k]}, _style);

    _canvas.end_frame();
  }

  int submits() const { return _canvas.submit_count(); }

private:
  // Every label follows from f. At f = 120 they show 4 440 points, 30 moves, frame 120, combo 4,
  // goal 40 and time 00:02.
  void _set_labels(int f) {
    const long long s = f / 60;
    for (std::string& l : _labels) l.clear();
    _labels[0] += "Счёт ";
    append_group3(_labels[0], 37LL * f);
    _labels[0] += " — VORNIX";
    _labels[1] += "Ходы: ";
    // Counts down from 50 to 1 and starts again, so it never shows 0.
    append_int(_labels[1], 50 - f % 50);
    _labels[1] += " / 50 — Moves";
    _labels[2] += "Уровень 7 · Frame ";
    append_int(_labels[2], f);
    _labels[3] += "Комбо ×";
    append_int(_labels[3], f % 9 + 1);
    _labels[3] += " — Combo!";
    _labels[4] += "Цель: ";
    append_int(_labels[4], f % 80);
    _labels[4] += " / 80 — Goal";
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02lld:%02lld", s / 60, s % 60);
    _labels[5] += "Время ";
    _labels[5] += clock;
    _labels[5] += " — Time";
  }

  eng::Canvas _canvas;
  eng::TextStyle _style;
  std::array<std::string, 6> _labels;
};

struct Options {
  bool headless = false;
  bool software = false;
  const char* shot_png = nullptr;
};

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0) {
      opt.headless = true;
    } else if (std::strcmp(argv[i], "--software") == 0) {
      // Software rendering is chosen only through the headless display, so this flag turns both
      // on.
      opt.headless = opt.software = true;
    } else if (std::strcmp(argv[i], "--shot-png") == 0 && i + 1 < argc) {
      // Steps over the file name. A --shot-png at the very end has no name to take and falls
      // through to the usage text.
      opt.shot_png = argv[++i];
    } else {
      std::fprintf(stderr, "usage: board64 [--headless] [--software] [--shot-png FILE]\n");
      return 2;
    }
  }
  const char* t0_text = std::getenv("BENCH_T0_MS");
  const char* shot_marker = std::getenv("BENCH_SHOT");
  // An empty BENCH_SHOT counts as unset and leaves the run in timed mode.
  const bool shot_mode = shot_marker && *shot_marker;
  const long long t0 = t0_text ? std::strtoll(t0_text, nullptr, 10) : 0;

  // Declared before the fonts and the board, so it is destroyed after them and the renderer
  // outlives what was drawn with it.
  std::unique_ptr<eng::Display> display;
  if (opt.headless) {
    display = eng::HeadlessDisplay::create(opt.software ? eng::HeadlessRenderer::SOFTWARE : eng::HeadlessRenderer::AUTO,
                                           SDL_Point{720, 1280}, eng::VSync::OFF);
  } else {
    eng::DisplayOptions options;
    options.title = "board64";
    options.window_width = 720;
    options.window_height = 1280;
    options.window_x = 0;
    options.window_y = 0;
    // With vsync on, the intervals would measure the monitor's refresh instead of the drawing.
    options.vsync = eng::VSync::OFF;
    options.resizable = false;
    display = eng::SdlDisplay::create(options);
  }
  if (!display) {
    std::fprintf(stderr, "board64: no display\n");
    return 1;
  }
  const auto font_dir = eng::Assets::from_environment().path("fonts");
  eng::FontChain fonts(font_dir.value_or("assets/fonts"));
  if (!fonts.is_ready()) {
    std::fprintf(stderr, "board64: no fonts\n");
    return 1;
  }
  Board64 board(fonts);

  // 600 intervals need 601 stamps. The index is the frame number, so the first 60 entries stay
  // unused.
  std::array<double, WARM_UP + TIMED + 1> stamps{};
  long long startup_ms = -1;
  double quit_at = 0.0;
  bool running = true;
  for (int f = 0; running; ++f) {
    const double s = now_s();
    if (!shot_mode) {
      // Frame 660 is not drawn: its stamp only closes the interval of frame 659.
      if (f == WARM_UP + TIMED) {
        stamps[static_cast<std::size_t>(f)] = s;
        break;
      }
      if (f >= WARM_UP) stamps[static_cast<std::size_t>(f)] = s;
    }
    // At the top of frame 1, frame 0 has been drawn and presented, so the figure covers everything
    // up to the first picture. Without BENCH_T0_MS it stays -1.
    if (f == 1 && t0_text) startup_ms = epoch_ms() - t0;

    SDL_Event event;
    while (SDL_PollEvent(&event))
      if (event.type == SDL_QUIT) running = false;

    // From callback 120 on the scene stands still while the loop keeps presenting it, so the
    // picture has already been shown several times when the marker appears.
    const int scene_frame = shot_mode ? std::min(f, SHOT_FRAME) : f;
    board.draw(display->renderer(), scene_frame);
    if (shot_mode && f == SHOT_MARKER_CALLBACK) {
      // Saved before present(), since SDL leaves the back buffer's contents undefined afterwards,
      // and before the marker, so that whoever waits for the marker finds the attempt finished.
      if (opt.shot_png && !display->screenshot(opt.shot_png)) std::fprintf(stderr, "board64: screenshot failed\n");
      if (FILE* marker = std::fopen(shot_marker, "w")) {
        std::fputs("frame 120\n", marker);
        std::fclose(marker);
      }
      quit_at = s + SHOT_LINGER_S;
    }
    display->present();
    // quit_at is 0 until the marker step sets it, hence the first comparison.
    if (shot_mode && quit_at > 0.0 && now_s() >= quit_at) running = false;
  }
  if (shot_mode) return 0;

  std::vector<double> d(TIMED);
  for (int i = 0; i < TIMED; ++i)
    d[static_cast<std::size_t>(i)] =
        (stamps[static_cast<std::size_t>(WARM_UP + i + 1)] - stamps[static_cast<std::size_t>(WARM_UP + i)]) * 1000.0;
  double sum = 0.0;
  for (const double v : d) sum += v;
  std::vector<double> sorted = d;
  std::sort(sorted.begin(), sorted.end());
  // sorted[569] is the 570th of 600 values in rising order, and 570 / 600 is 95 %. The index is
  // tied to TIMED and must change with it.
  std::printf("BOARD64 engine=vornix-%s frames=%d mean_ms=%.3f p95_ms=%.3f min_ms=%.3f max_ms=%.3f startup_ms=%lld "
              "renderer=%s display=%s submits=%d\n",
              VX_VERSION_NAME, TIMED, sum / TIMED, sorted[569], sorted.front(), sorted.back(), startup_ms,
              display->renderer_name().c_str(), opt.headless ? "headless" : "window", board.submits());
  // Font textures belong to the display's renderer, so they are released while it still exists.
  fonts.clear_textures();
  return 0;
}
