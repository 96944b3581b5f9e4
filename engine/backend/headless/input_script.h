// A small script of inputs for headless runs and tests:
//
//   wait 1.5                 advance the fake clock by 1.5 s
//   tap 360 640              press and release at a logical point
//   swipe 100 500 180 500    press, move in steps, release
//   press PlayButton         press and release the middle of the named control
//   back                     the back key
//   shot out/menu.png        write a screenshot
//
// Blank lines and lines starting with '#' are skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct ScriptCommand {
  enum class Kind { WAIT, TAP, SWIPE, PRESS, BACK, SHOT };
  Kind kind = Kind::WAIT;
  double seconds = 0.0;  // WAIT
  Vec2 from;             // TAP, SWIPE
  Vec2 to;               // SWIPE
  std::string text;      // PRESS: node name; SHOT: file path
  int line = 0;
};

struct ScriptParseResult {
  std::vector<ScriptCommand> commands;
  std::string error;  // empty when the whole script parsed; else "line N: ..."
  bool ok() const { return error.empty(); }
};

[[nodiscard]] ScriptParseResult parse_input_script(std::string_view source);

}  // namespace eng
