// Input events as the game sees them: one primary pointer (mouse and touch alike), keys and the wheel,
// all in logical screen coordinates (720 across, as tall as the window lets it be, y down).
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/core/math.h"

namespace eng {

// HOVER is a mouse moving with no button held (desktop only); touch never hovers.
enum class PointerPhase : std::uint8_t { PRESS, MOTION, RELEASE, HOVER };

// The primary pointer. Motion events arrive only while the pointer is pressed, as on a touch screen.
struct PointerEvent {
  PointerPhase phase = PointerPhase::PRESS;
  Vec2 position;
  bool is_touch = false;
};

enum class Key : std::uint8_t { UNKNOWN, ESCAPE, BACK, ENTER, SPACE, BACKSPACE, LEFT, RIGHT, UP, DOWN, TAB };

struct KeyEvent {
  Key key = Key::UNKNOWN;
  bool pressed = true;
  bool repeat = false;
};

// A wheel step over a point; positive dy scrolls the content up (towards its end).
struct WheelEvent {
  Vec2 position;
  float dy = 0.0f;
};

// Text typed into a focused text field (UTF-8).
struct TextEvent {
  std::string text;
};

using InputEvent = std::variant<PointerEvent, KeyEvent, WheelEvent, TextEvent>;

// The back key: Escape on its first press (never a repeat) or the device's back request.
inline bool is_back_request(const InputEvent& e) {
  const auto* k = std::get_if<KeyEvent>(&e);
  return k != nullptr && k->pressed && !k->repeat && (k->key == Key::ESCAPE || k->key == Key::BACK);
}

inline const PointerEvent* as_pointer(const InputEvent& e) { return std::get_if<PointerEvent>(&e); }

}  // namespace eng
