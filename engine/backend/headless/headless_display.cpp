// Headless display: offscreen GL window or software surface.
#include "engine/backend/headless/headless_display.h"

#include "engine/backend/headless/png_image.h"
#include "engine/core/log.h"

#include <SDL2/SDL.h>

#include <cstring>

namespace eng {

// Builds a renderer that draws without a screen and takes it down again. create() tries the back
// ends the mode allows, GL before software, and sets the logical size only after one has started.
// Each start routine either leaves a working renderer or clears what it made, so the next attempt
// begins with null pointers. The vsync choice reaches the GL path only. The window, the surface
// and a video subsystem started here belong to the display.
std::unique_ptr<HeadlessDisplay> HeadlessDisplay::create(HeadlessRenderer mode, SDL_Point window, VSync vsync) {
  if (window.x <= 0 || window.y <= 0) {
    log_error("[HeadlessDisplay]", "a window needs pixels, not ", window.x, " x ", window.y);
    return nullptr;
  }
  auto display = std::make_unique<HeadlessDisplay>(Token{});
  display->_window_size = window;
  const bool started = (mode != HeadlessRenderer::SOFTWARE && display->_start_gl(vsync)) ||
                       (mode != HeadlessRenderer::GL && display->_start_software());
  if (!started) return nullptr;
  display->_apply_logical_size();
  return display;
}

// The renderer goes before the window or surface it draws on, and the video subsystem goes last. A
// subsystem that was already running is left alone.
HeadlessDisplay::~HeadlessDisplay() {
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_window) SDL_DestroyWindow(_window);
  if (_surface) SDL_FreeSurface(_surface);
  if (_owns_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool HeadlessDisplay::_start_gl(VSync vsync) {
  // Video that is already running is shared only if its driver is offscreen; _owns_video then
  // stays false. Any other driver makes this path fail, since its windows could be real ones.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "offscreen") != 0) {
      log_info("[HeadlessDisplay]", "video already runs on ", driver ? driver : "nothing", ": no offscreen GL");
      return false;
    }
  } else {
    // Headless means offscreen whatever SDL_VIDEODRIVER says; the override ends after the start.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // Reset before the result is looked at, so that the override ends after a failed start too.
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!started) {
      log_info("[HeadlessDisplay]", "no offscreen video: ", SDL_GetError());
      return false;
    }
    _owns_video = true;
  }
  const int w = _window_size.x, h = _window_size.y;
  // Made for GL from the start, so that SDL does not make the window again for the renderer.
  _window = SDL_CreateWindow("VORNIX", 0, 0, w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
  if (_window) {
    Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    if (vsync == VSync::ON) flags |= SDL_RENDERER_PRESENTVSYNC;
    _renderer = SDL_CreateRenderer(_window, -1, flags);
  }
  // A renderer that does not count as accelerated is refused as well. Everything made so far is
  // undone, including the video start if it was ours, and _owns_video is cleared so that the
  // destructor does not quit it a second time.
  if (!_renderer || !is_accelerated()) {
    log_info("[HeadlessDisplay]", "no accelerated offscreen renderer: ", SDL_GetError());
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    _renderer = nullptr;
    _window = nullptr;
    if (_owns_video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    _owns_video = false;
    return false;
  }
  // Looked up after the renderer is made, as SDL needs a current GL context for it. If it is not
  // found, present() skips the wait.
  _gl_finish = reinterpret_cast<void (*)()>(SDL_GL_GetProcAddress("glFinish"));
  return true;
}

// Needs neither a window nor the video subsystem. The renderer draws straight into _surface, which
// must therefore live as long as it does.
bool HeadlessDisplay::_start_software() {
  const int w = _window_size.x, h = _window_size.y;
  _surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
  // Also covers a failed surface, as _renderer is then still null.
  if (!_renderer) {
    log_error("[HeadlessDisplay]", "no software renderer: ", SDL_GetError());
    if (_surface) SDL_FreeSurface(_surface);
    _surface = nullptr;
    return false;
  }
  return true;
}

void HeadlessDisplay::present() {
  if (!_renderer) return;
  SDL_RenderPresent(_renderer);
  if (_gl_finish) _gl_finish();
}

bool HeadlessDisplay::screenshot(const std::filesystem::path& png) {
  const auto image = PngImage::from_renderer(_renderer);
  // Without an image nothing is written and the result is false.
  return image && image->write(png);
}

}  // namespace eng
