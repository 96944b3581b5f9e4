// How long a frame of about 2000 antialiased shapes takes: tessellated on the CPU alone, tessellated
// and drawn (offscreen GL when it starts, else software), drawn from cached textures; and how long
// the font chain takes to lay out a screenful of Cyrillic text with emoji.
#include "engine/backend/headless/headless_display.h"
#include "engine/draw/canvas.h"
#include "engine/draw/texture_cache.h"
#include "engine/io/assets.h"
#include "engine/text/font_chain.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Prepares a load of shapes or text outside the timed loop, then draws it or lays it out anew in
// each iteration. The shape benchmarks share make_shapes(), whose fixed seed gives them the same
// list, so their times can be compared, and draw_shape() turns a shape into canvas calls both on
// the screen and inside a cached picture. The benchmarks that render call clear(), begin_frame(),
// end_frame() and finish() in that order, which keeps the renderer's work inside the iteration. A
// missing display or missing fonts skip the benchmark with an error.
constexpr int SHAPE_COUNT = 2000;

// make_shapes() casts a number from 0 to 4 to this type, so a new kind also needs a larger divisor
// there.
enum class Kind { CIRCLE, ROUNDED_RECT, HEXAGON, POLYLINE, RING };

struct Shape {
  Kind kind;
  eng::Vec2 at;
  float size;
  int color;
};

const eng::Color COLORS[6] = {{0.90f, 0.22f, 0.27f}, {0.98f, 0.60f, 0.15f}, {0.98f, 0.86f, 0.25f},
                              {0.30f, 0.80f, 0.35f}, {0.25f, 0.55f, 0.95f}, {0.68f, 0.35f, 0.90f, 0.8f}};

// A fixed mix of shapes on a 720 x 1280 screen; sizes come in a few steps so that cache keys repeat.
std::vector<Shape> make_shapes() {
  std::vector<Shape> shapes;
  std::uint32_t state = 12345u;
  const auto next = [&] {
    // A linear congruential generator that wraps at 32 bits. Its lowest bits repeat after very few
    // steps, so the shift drops them before the remainders are taken.
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  for (int i = 0; i < SHAPE_COUNT; ++i) {
    const Kind kind = static_cast<Kind>(next() % 5);
    // Braces evaluate from left to right, so x is always drawn before y and the list is the same
    // with every compiler.
    const eng::Vec2 at{static_cast<float>(next() % 720), static_cast<float>(next() % 1280)};
    // Five sizes: 8, 14, 20, 26 and 32.
    const float size = 8.0f + 6.0f * static_cast<float>(next() % 5);
    shapes.push_back({kind, at, size, static_cast<int>(next() % 6)});
  }
  return shapes;
}

// c is the centre and s the reach from it to each side, so every kind fits a square of 2 * s,
// apart from strokes and soft edges.
void draw_shape(eng::Canvas& canvas, Kind kind, eng::Vec2 c, float s, eng::Color color) {
  switch (kind) {
    case Kind::CIRCLE:
      canvas.draw_circle(c, s, color);
      break;
    case Kind::ROUNDED_RECT:
      canvas.draw_rounded_rect({c.x - s, c.y - s, 2 * s, 2 * s}, s * 0.3f, color);
      break;
    case Kind::HEXAGON: {
      std::array<eng::Vec2, 6> p;
      // The angle is a sixth of a turn in radians. With s = 20 the first corner is 20 to the right
      // of the centre and the next at about (10, 17.3).
      for (int k = 0; k < 6; ++k) p[static_cast<std::size_t>(k)] = c + eng::Vec2{s, 0}.rotated(1.0471976f * k);
      canvas.draw_polygon(p, color);
      break;
    }
    case Kind::POLYLINE: {
      // Left, top, right, bottom: an open line of three segments, with the fourth side of the
      // diamond missing.
      const eng::Vec2 p[4] = {c + eng::Vec2{-s, 0}, c + eng::Vec2{0, -s}, c + eng::Vec2{s, 0}, c + eng::Vec2{0, s}};
      canvas.draw_polyline(p, color, 3.0f);
      break;
    }
    case Kind::RING:
      canvas.draw_circle_lines(c, s, color, 3.0f);
      break;
  }
}

// The position is left out, so equal shapes in different places share one picture: at most 5 kinds
// * 5 sizes * 6 colours = 150 for 2000 shapes. Anything else that changes the look must join the
// key. A hexagon of size 14 in colour 3 gives "bench:2:14:3".
std::string cache_key(const Shape& s) {
  return "bench:" + std::to_string(static_cast<int>(s.kind)) + ":" + std::to_string(static_cast<int>(s.size)) + ":" +
         std::to_string(s.color);
}

// Waits for the renderer to finish the frame: reading one pixel back cannot happen before it.
void finish(SDL_Renderer* renderer) {
  std::uint32_t pixel = 0;
  const SDL_Rect one{0, 0, 1, 1};
  // The last argument is the length of a row in bytes: one pixel of four bytes.
  SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  benchmark::DoNotOptimize(pixel);
}

void clear(SDL_Renderer* renderer) {
  SDL_SetRenderDrawColor(renderer, 20, 20, 40, 255);
  SDL_RenderClear(renderer);
}

void BM_ShapesTessellateOnly(benchmark::State& state) {
  const auto shapes = make_shapes();
  eng::Canvas canvas;
  for (auto _ : state) {
    canvas.begin_frame(nullptr);  // no renderer: the batch is built and thrown away
    for (const Shape& s : shapes) draw_shape(canvas, s.kind, s.at, s.size, COLORS[s.color]);
    // Read before end_frame(), while the batch is still pending, so the compiler must treat the
    // built vertices as used.
    benchmark::DoNotOptimize(canvas.pending().vertices.size());
    canvas.end_frame();
  }
  state.counters["shapes"] = SHAPE_COUNT;
}
BENCHMARK(BM_ShapesTessellateOnly)->Unit(benchmark::kMillisecond);

void BM_ShapesTessellatedAndDrawn(benchmark::State& state) {
  auto display = eng::HeadlessDisplay::create();
  if (!display) return state.SkipWithError("no display");
  const auto shapes = make_shapes();
  eng::Canvas canvas;
  for (auto _ : state) {
    clear(display->renderer());
    canvas.begin_frame(display->renderer());
    for (const Shape& s : shapes) draw_shape(canvas, s.kind, s.at, s.size, COLORS[s.color]);
    canvas.end_frame();
    // Without this wait the iteration could end while the renderer still has work queued, and the
    // time would come out too short.
    finish(display->renderer());
  }
  state.SetLabel(display->renderer_name());
}
BENCHMARK(BM_ShapesTessellatedAndDrawn)->Unit(benchmark::kMillisecond);

void BM_ShapesFromCachedTextures(benchmark::State& state) {
  auto display = eng::HeadlessDisplay::create();
  if (!display) return state.SkipWithError("no display");
  const auto shapes = make_shapes();
  std::vector<std::string> keys;
  // Keys are built ahead, so that joining strings is not part of the measured time.
  for (const Shape& s : shapes) keys.push_back(cache_key(s));
  // Lives outside the loop, so later iterations can reuse pictures painted in the first. It is
  // declared after the display and so is destroyed before the renderer its textures belong to.
  eng::TextureCache cache;
  eng::Canvas canvas;
  canvas.set_texture_cache(&cache);
  for (auto _ : state) {
    clear(display->renderer());
    canvas.begin_frame(display->renderer());
    for (std::size_t i = 0; i < shapes.size(); ++i) {
      const Shape& s = shapes[i];
      // Two units of margin on each side keep strokes and soft edges from being cut off. Size 20
      // gives a box of 44 with the shape's centre at 22, and the target rectangle puts that centre
      // back on s.at.
      const float box = 2.0f * s.size + 4.0f;
      canvas.draw_cached(
          keys[i], {box, box},
          [&](eng::Canvas& c) { draw_shape(c, s.kind, {box * 0.5f, box * 0.5f}, s.size, COLORS[s.color]); },
          {s.at.x - box * 0.5f, s.at.y - box * 0.5f, box, box});
    }
    canvas.end_frame();
    finish(display->renderer());
  }
  state.counters["textures"] = cache.size();
  state.SetLabel(display->renderer_name());
}
BENCHMARK(BM_ShapesFromCachedTextures)->Unit(benchmark::kMillisecond);

std::string screenful_text() {
  const char* parts[] = {"Счёт 12 345 — уровень 7, ", "💎 Комбо ×4! ", "Ходы: 30 / 50. ", "Ёжик нашёл 🍬 и ⭐, ",
                         "время 00:02 🔥 ", "Цель: собрать 40 кристаллов 👨\u200D👩\u200D👧 вместе. "};
  std::string text;
  for (int i = 0; i < 60; ++i) text += parts[i % 6];
  return text;
}

void BM_TextLayoutScreenful(benchmark::State& state) {
  eng::FontChain fonts(eng::Assets::from_environment().path("fonts").value_or("assets/fonts"));
  if (!fonts.is_ready()) return state.SkipWithError("no fonts");
  const std::string text = screenful_text();
  eng::TextStyle style;
  style.size = 28;
  std::size_t lines = 0;
  for (auto _ : state) {
    // Layout alone is timed: there is no display or canvas here. The width of 680 is that of the
    // box in BM_TextDrawScreenful, so both wrap to the same measure.
    lines = fonts.wrap(text, style, 680.0f).size();
    benchmark::DoNotOptimize(lines);
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_TextLayoutScreenful)->Unit(benchmark::kMicrosecond);

void BM_TextDrawScreenful(benchmark::State& state) {
  auto display = eng::HeadlessDisplay::create();
  if (!display) return state.SkipWithError("no display");
  eng::FontChain fonts(eng::Assets::from_environment().path("fonts").value_or("assets/fonts"));
  if (!fonts.is_ready()) return state.SkipWithError("no fonts");
  const std::string text = screenful_text();
  eng::TextStyle style;
  style.size = 28;
  eng::Canvas canvas;
  canvas.set_fonts(&fonts);
  for (auto _ : state) {
    clear(display->renderer());
    canvas.begin_frame(display->renderer());
    // The box leaves a margin of 20 on every side of a 720 x 1280 screen.
    canvas.draw_text_box(text, {20, 20, 680, 1240}, style);
    canvas.end_frame();
    finish(display->renderer());
  }
  // A total for the whole run, not divided by the iterations.
  state.counters["ttf_renders"] = fonts.render_count();
  state.SetLabel(display->renderer_name());
  // Done while the display is still alive, as the textures belong to its renderer.
  fonts.clear_textures();
}
BENCHMARK(BM_TextDrawScreenful)->Unit(benchmark::kMillisecond);

}  // namespace
