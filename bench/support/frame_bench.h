// How the view benchmarks time a frame, in three measures of one tree:
//
//   UPDATE      the tree's frame alone (no display)
//   TESSELLATE  and the drawing built into the canvas batch; the batch is handed to the renderer
//               and presented outside the timing, so the renderer's work is not counted
//   FRAME       and submitted, rendered and presented on the GL display
//
// The GL renderer is llvmpipe here; LP_NUM_THREADS=1 keeps it on one core, as the game's budget is
// counted (run under `taskset -c 0` for the rest of the process).
#pragma once

#include "engine/backend/headless/headless_display.h"
#include "engine/core/node.h"
#include "engine/draw/canvas.h"
#include "engine/draw/canvas_item.h"
#include "engine/draw/texture_cache.h"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <memory>

namespace vx_bench {

enum class Measure { UPDATE, TESSELLATE, FRAME };

class FrameBench {
public:
  explicit FrameBench(Measure measure) : _measure(measure) {
    setenv("LP_NUM_THREADS", "1", 0);
    if (measure != Measure::UPDATE) _display = eng::HeadlessDisplay::create(eng::HeadlessRenderer::GL);
    _canvas.set_texture_cache(&_cache);
  }

  // False when the measure needs a display and none could start.
  bool ok() const { return _measure == Measure::UPDATE || _display != nullptr; }
  eng::Canvas& canvas() { return _canvas; }

  // Steps and draws `warm_up` untimed frames (pictures painted, buffers grown), then one frame per
  // benchmark iteration. `step` advances the tree by one frame.
  template <class Step>
  void run(benchmark::State& state, eng::Node& root, Step step, int warm_up) {
    for (int i = 0; i < warm_up; ++i) {
      step();
      _draw(root);
      if (_measure == Measure::TESSELLATE) _finish();
    }
    for (auto _ : state) {
      step();
      _draw(root);
      if (_measure == Measure::TESSELLATE) {
        _last_vertices = _canvas.pending().vertices.size();
        state.PauseTiming();
        _finish();
        state.ResumeTiming();
      }
    }
    if (_measure == Measure::FRAME) state.counters["submits"] = _last_submits;
    if (_measure == Measure::TESSELLATE) state.counters["last_batch_vertices"] = static_cast<double>(_last_vertices);
    if (_display) state.SetLabel(_display->renderer_name());
  }

private:
  void _draw(eng::Node& root) {
    if (!_display) return;
    SDL_Renderer* renderer = _display->renderer();
    if (_measure == Measure::FRAME) {
      SDL_SetRenderDrawColor(renderer, 13, 15, 30, 255);
      SDL_RenderClear(renderer);
    }
    _canvas.begin_frame(renderer);
    eng::CanvasItem::draw_tree(_canvas, root);
    if (_measure == Measure::FRAME) {
      _canvas.end_frame();
      _last_submits = _canvas.submit_count();
      _display->present();
    }
  }
  void _finish() {
    _canvas.end_frame();
    _display->present();
  }

  Measure _measure;
  std::unique_ptr<eng::HeadlessDisplay> _display;
  eng::TextureCache _cache;
  eng::Canvas _canvas;
  std::size_t _last_vertices = 0;
  int _last_submits = 0;
};

}  // namespace vx_bench
