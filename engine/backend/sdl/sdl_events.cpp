// SDL event translation.
#include "engine/backend/sdl/sdl_events.h"

#include "engine/draw/display.h"

#include <SDL2/SDL_hints.h>
#include <SDL2/SDL_render.h>

namespace eng {

namespace {

Key key_of(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE: return Key::ESCAPE;
    case SDLK_AC_BACK: return Key::BACK;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::ENTER;
    case SDLK_SPACE: return Key::SPACE;
    case SDLK_BACKSPACE: return Key::BACKSPACE;
    case SDLK_LEFT: return Key::LEFT;
    case SDLK_RIGHT: return Key::RIGHT;
    case SDLK_UP: return Key::UP;
    case SDLK_DOWN: return Key::DOWN;
    case SDLK_TAB: return Key::TAB;
    default: return Key::UNKNOWN;
  }
}

// The renderer's logical size makes SDL rewrite pointer events before they are read: mouse positions
// come in logical coordinates already, and finger positions as fractions (0..1) of the logical screen.
Vec2 finger_point(const SDL_TouchFingerEvent& f, const Display& display) {
  return {f.x * display.logical_size().x, f.y * display.logical_size().y};
}

}  // namespace

void SdlEventPump::keep_back_key() { SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1"); }

void SdlEventPump::set_text_input(bool on) {
  if (on) SDL_StartTextInput();
  else SDL_StopTextInput();
}

std::optional<InputEvent> SdlEventPump::translate(const SDL_Event& e, const Display& display) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches also arrive as emulated mouse events; the finger events carry them instead.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return std::nullopt;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (down == _mouse_down) return std::nullopt;
      _mouse_down = down;
      const Vec2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      return PointerEvent{down ? PointerPhase::PRESS : PointerPhase::RELEASE, p, false};
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return std::nullopt;
      const Vec2 p{static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
      return PointerEvent{_mouse_down ? PointerPhase::MOTION : PointerPhase::HOVER, p, false};
    }
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);  // in window units: SDL rewrites only the events
      const Vec2 p = display.window_to_logical({static_cast<float>(x), static_cast<float>(y)});
      // SDL's y grows when the wheel turns away from the player, which scrolls back up.
      return WheelEvent{p, static_cast<float>(-e.wheel.y)};
    }
    case SDL_FINGERDOWN:
      if (_finger) return std::nullopt;  // only the first finger points
      _finger = e.tfinger.fingerId;
      return PointerEvent{PointerPhase::PRESS, finger_point(e.tfinger, display), true};
    case SDL_FINGERMOTION:
      if (!_finger || *_finger != e.tfinger.fingerId) return std::nullopt;
      return PointerEvent{PointerPhase::MOTION, finger_point(e.tfinger, display), true};
    case SDL_FINGERUP:
      if (!_finger || *_finger != e.tfinger.fingerId) return std::nullopt;
      _finger.reset();
      return PointerEvent{PointerPhase::RELEASE, finger_point(e.tfinger, display), true};
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const Key k = key_of(e.key.keysym.sym);
      if (k == Key::UNKNOWN) return std::nullopt;
      return KeyEvent{k, e.type == SDL_KEYDOWN, e.key.repeat != 0};
    }
    case SDL_TEXTINPUT: return TextEvent{e.text.text};
    default: return std::nullopt;
  }
}

bool SdlEventPump::poll(const Display& display, const Sink& sink) {
  bool quit = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) {
      quit = true;
      continue;
    }
    if (auto ev = translate(e, display)) sink(*ev);
  }
  return quit;
}

}  // namespace eng
