// A display without a screen, for tests, tools and headless runs.
//
// GL: SDL's offscreen video driver with the accelerated renderer (llvmpipe through EGL), the same
// pixels a real window would show. SOFTWARE: SDL's software renderer on a plain surface, slower but
// bit-identical from run to run, for reference images. AUTO tries GL and falls back to software.
#pragma once

#include "engine/draw/display.h"

#include <SDL2/SDL_video.h>

#include <memory>

namespace eng {

enum class HeadlessRenderer { AUTO, GL, SOFTWARE };

class HeadlessDisplay : public Display {
public:
  // A display of `window` pixels (the logical size follows from it); nothing (and a log line) when
  // the asked renderer cannot start.
  [[nodiscard]] static std::unique_ptr<HeadlessDisplay> create(HeadlessRenderer mode = HeadlessRenderer::AUTO,
                                                               SDL_Point window = {720, 1280},
                                                               VSync vsync = VSync::OFF);
  struct Token {
  private:
    friend class HeadlessDisplay;
    Token() = default;
  };
  explicit HeadlessDisplay(Token) {}  // made only by create()
  ~HeadlessDisplay() override;

  // Also waits for GL to finish the frame: swapping an offscreen surface does nothing, so without
  // this a frame's drawing would pile up unrendered and the next clear would throw it away.
  void present() override;
  [[nodiscard]] bool screenshot(const std::filesystem::path& png) override;

  bool is_software() const { return _surface != nullptr; }

private:
  [[nodiscard]] bool _start_gl(VSync vsync);
  [[nodiscard]] bool _start_software();

  SDL_Point _window_size{720, 1280};
  SDL_Window* _window = nullptr;
  SDL_Surface* _surface = nullptr;
  void (*_gl_finish)() = nullptr;
  bool _owns_video = false;
};

}  // namespace eng
