// The real window: portrait logical 720 x 1280, scaled to fit the window with letterboxing
// (SDL_RenderSetLogicalSize), resizable, on the accelerated renderer when there is one.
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
