// Where frames go: a window on the screen or an offscreen surface. The game draws into renderer()
// in logical coordinates, then calls present(). The logical size follows the window's pixel size by
// the rule of logical_screen.h: 720 wide, taller than 1280 on tall windows, bars at the sides of wide ones.
//
// The backends live in engine/backend: SdlDisplay (a real window, resizable) and HeadlessDisplay
// (SDL's offscreen driver with GL, or a software renderer on a surface).
#pragma once

#include "engine/core/math.h"
#include "engine/draw/logical_screen.h"

#include <SDL2/SDL_render.h>

#include <filesystem>
#include <string>

namespace eng {

enum class VSync { ON, OFF };

struct DisplayOptions {
  std::string title = "VORNIX";
  // Window size in screen pixels; 0 fits the design size into the screen's usable area.
  int window_width = 0;
  int window_height = 0;
  // Window position; SDL_WINDOWPOS_CENTERED unless given.
  int window_x = SDL_WINDOWPOS_CENTERED;
  int window_y = SDL_WINDOWPOS_CENTERED;
  VSync vsync = VSync::ON;
  bool resizable = true;
};

class Display {
public:
  virtual ~Display() = default;

  SDL_Renderer* renderer() const { return _renderer; }
  // The size the game draws in, whatever the window's pixels.
  Vec2 logical_size() const { return _logical_size; }
  // The renderer's output in pixels (the window's drawable size).
  SDL_Point output_size() const;
  // SDL's renderer name ("opengl", "opengles2", "software").
  std::string renderer_name() const;
  bool is_accelerated() const;

  // Reads the output size again and, when the logical size it gives has changed (a resized window or
  // browser page), takes the new one. True on a change.
  bool follow_window();

  // Shows the frame. With GL the back buffer is undefined afterwards, so screenshot before this.
  virtual void present();
  // Writes what has been drawn so far in this frame as a PNG at the window's pixel size, bars and
  // all. False (and a log line) on failure.
  [[nodiscard]] virtual bool screenshot(const std::filesystem::path& png);
  // A point in the window's own units (mouse positions: screen points, which a high-density screen
  // or a browser page at a device pixel ratio counts apart from pixels) in logical coordinates.
  Vec2 window_to_logical(Vec2 window_point) const;
  // A point in output pixels in logical coordinates: the logical screen is scaled to fit the output
  // and centred in it, so a point on a bar maps outside 0..size.
  Vec2 pixels_to_logical(Vec2 pixel) const;

protected:
  // Sets the logical size for the current output and tells the renderer.
  void _apply_logical_size();

  SDL_Renderer* _renderer = nullptr;  // owned by the subclass, which destroys it
  Vec2 _logical_size = DESIGN_SIZE;
};

}  // namespace eng
