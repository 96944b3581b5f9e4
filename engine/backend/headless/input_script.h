// A small script of inputs for headless runs and tests:
//
//   wait 1.5                 advance the fake clock by 1.5 s
//   tap 360 640              press and release at a logical point
//   swipe 100 500 180 500    press, move in steps, release
//   press PlayButton         press and release the middle of the topmost visible, enabled control of
//                            that name; the run fails when there is none
//   wait_for MenuRoot 5      wait until a visible node of that name is on screen, at most 5 s
//                            (10 s when no time is given); the run fails at the time-out
//   back                     the back key
//   shot out/menu.png        write a screenshot
//   dump out/menu.json       write the screen text dump (screen_dump.h)
//
// Blank lines and lines starting with '#' are skipped. A script with a bad line is refused whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct ScriptCommand {
  static constexpr double DEFAULT_WAIT_FOR_SECONDS = 10.0;

  enum class Kind { WAIT, TAP, SWIPE, PRESS, WAIT_FOR, BACK, SHOT, DUMP };
  Kind kind = Kind::WAIT;
  double seconds = 0.0;  // WAIT; WAIT_FOR: the longest wait
  Vec2 from;             // TAP, SWIPE
  Vec2 to;               // SWIPE
  std::string text;      // PRESS, WAIT_FOR: node name; SHOT, DUMP: file path
  int line = 0;
};

struct ScriptParseResult {
  std::vector<ScriptCommand> commands;
  std::string error;  // empty when the whole script parsed; else "line N: ..."
  bool ok() const { return error.empty(); }
};

[[nodiscard]] ScriptParseResult parse_input_script(std::string_view source);

}  // namespace eng
