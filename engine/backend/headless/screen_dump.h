// The screen text dump: what a player would read off the screen, as one JSON object, for checks that
// look at a run without reading its pixels. The format is an interface; keep it stable:
//
//   {"viewport": [W,H],
//    "controls": [
//      {"path": "/root/Viewport/Boot/Title", "name": "Title", "type": "Label", "text": "VORNIX",
//       "rect": [X,Y,W,H], "alpha": 1, "disabled": false, "pressed": false},
//      ...]}
//
// viewport: the logical screen size. controls: every control that is drawn (visible itself, with all
// its ancestors and its layer), in draw order, so a later one lies on top of an earlier one.
//   path, name  the node's path in the tree and its name;
//   type        the control's class (Control, Label, Button, LineEdit, Panel, PanelContainer,
//               ColorRect, TextureRect, ScrollList, ProgressBar, BoxContainer, VBoxContainer,
//               HBoxContainer, GridContainer, or a custom control's own);
//   text        what a label, button or line edit shows; "" for the others;
//   rect        the screen rectangle that holds the control as drawn (scale and rotation of it and its
//               ancestors included), in logical pixels, to 0.01;
//   alpha       the opacity it is drawn with: its own and its ancestors' modulate, to 0.001;
//   disabled    shown but refusing presses (a line edit that takes no typing); pressed: held down
//               by the pointer.
#pragma once

#include "engine/io/json.h"

#include <filesystem>
#include <string>

namespace eng {

class Viewport;

// The dump as a value (lays the viewport out first).
[[nodiscard]] Json screen_dump(Viewport& viewport);
// The dump as text: one control per line.
[[nodiscard]] std::string screen_dump_text(Viewport& viewport);
// Writes the text to a file; false (and a log line) when it cannot.
[[nodiscard]] bool write_screen_dump(Viewport& viewport, const std::filesystem::path& path);

}  // namespace eng
