// Turns SDL's events into the game's: one primary pointer from the mouse or the first finger,
// keys with the device back request as Key::BACK, the wheel and typed text.
#pragma once

#include "engine/input/input_event.h"

#include <SDL2/SDL_events.h>

#include <functional>
#include <optional>

namespace eng {

class Display;

class SdlEventPump {
public:
  using Sink = std::function<void(const InputEvent&)>;

  // Keeps the device back key for the game instead of letting it quit the program.
  static void keep_back_key();
  // Starts or stops SDL's text input (the on-screen keyboard, the IME): on while a text field has
  // the focus, so that typed text arrives as text events.
  static void set_text_input(bool on);

  // Reads every waiting event; answers true when the window was asked to close.
  [[nodiscard]] bool poll(const Display& display, const Sink& sink);

  // One SDL event as the game's event, if it is one the game reads. Exposed for tests.
  std::optional<InputEvent> translate(const SDL_Event& e, const Display& display);

private:
  bool _mouse_down = false;
  std::optional<SDL_FingerID> _finger;  // the finger that acts as the pointer
};

}  // namespace eng
