// The real window: opened at the design size scaled down to fit the screen (or at the asked size),
// resizable, its logical size following the window (SDL_RenderSetLogicalSize, bars at the sides of a
// wide window), on the accelerated renderer when there is one.
#pragma once

#include "engine/draw/display.h"

#include <SDL2/SDL_video.h>

#include <memory>

namespace eng {

class SdlDisplay : public Display {
public:
  struct Token {
  private:
    friend class SdlDisplay;
    Token() = default;
  };

  // Nothing (and a log line) when no window or renderer can be made.
  [[nodiscard]] static std::unique_ptr<SdlDisplay> create(const DisplayOptions& options);
  explicit SdlDisplay(Token) {}  // made only by create()
  ~SdlDisplay() override;

  [[nodiscard]] bool screenshot(const std::filesystem::path& png) override;

  SDL_Window* window() const { return _window; }

private:
  SDL_Window* _window = nullptr;
  bool _owns_video = false;
};

}  // namespace eng
