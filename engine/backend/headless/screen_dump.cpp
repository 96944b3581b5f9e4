// Building and writing the screen text dump.
#include "engine/backend/headless/screen_dump.h"

#include "engine/core/log.h"
#include "engine/io/file_util.h"
#include "engine/ui/control.h"
#include "engine/ui/viewport.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {

namespace {

// Describes the controls on screen as JSON, for reading by people and tools. screen_dump walks the
// viewport's visible items and builds the data, screen_dump_text lays that out in a fixed key
// order with one control a line, and write_screen_dump puts the text in a file. Numbers are
// rounded on the way in, so tiny float differences seldom show.
constexpr double RECT_STEP = 100.0;    // rectangles to 0.01 px
constexpr double ALPHA_STEP = 1000.0;  // alpha to 0.001

// Whole values print as whole numbers (720, not 720.0).
Json rounded(double v, double step) {
  // With step 100, 12.3456 becomes 1234.56, then 1235, then 12.35.
  const double r = std::round(v * step) / step;
  // The bound keeps the cast within the range of int64. Infinity fails it, and NaN already fails
  // the equality.
  if (r == std::floor(r) && std::fabs(r) < 1e15) return static_cast<std::int64_t>(r);
  return r;
}

Json rect_of(const Control& control) {
  const Transform2D t = control.get_global_transform();
  const Vec2 size = control.get_size();
  // All four corners are transformed, so a rotated or mirrored control still gets the upright box
  // around it, with a width and height that are not negative.
  const std::array<Vec2, 4> corners = {t.apply({0, 0}), t.apply({size.x, 0}), t.apply({0, size.y}), t.apply(size)};
  Vec2 lo = corners[0], hi = corners[0];
  for (const Vec2& c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return Json::array({rounded(lo.x, RECT_STEP), rounded(lo.y, RECT_STEP), rounded(hi.x - lo.x, RECT_STEP),
                      rounded(hi.y - lo.y, RECT_STEP)});
}

// A JSON text whatever bytes a name or text holds.
std::string print(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

// at() throws for a missing key, so each name in KEYS must also be set in screen_dump.
std::string print_control(const Json& c) {
  // In the documented order, which a sorted object would lose.
  static constexpr std::array<const char*, 8> KEYS = {"path", "name", "type", "text", "rect", "alpha", "disabled", "pressed"};
  std::string out = "{";
  for (const char* key : KEYS) {
    // Anything longer than the opening brace means a pair has been written and a comma is due.
    if (out.size() > 1) out += ", ";
    out += print(Json(key)) + ": " + print(c.at(key));
  }
  return out + "}";
}

}  // namespace

Json screen_dump(Viewport& viewport) {
  Json controls = Json::array();
  for (const Viewport::VisibleItem& v : viewport.visible_items()) {
    // Visible items that are not controls are left out; the rest keep the viewport's order.
    const auto* control = dynamic_cast<const Control*>(v.item);
    if (!control) continue;
    controls.push_back({{"path", control->get_path()},
                        {"name", control->get_name()},
                        {"type", std::string(control->get_type_name())},
                        {"text", control->get_shown_text()},
                        {"rect", rect_of(*control)},
                        {"alpha", rounded(std::clamp(v.alpha, 0.0f, 1.0f), ALPHA_STEP)},
                        {"disabled", control->is_disabled()},
                        {"pressed", control->is_pressed()}});
  }
  const Vec2 size = viewport.get_size();
  return {{"viewport", Json::array({rounded(size.x, RECT_STEP), rounded(size.y, RECT_STEP)})},
          {"controls", std::move(controls)}};
}

std::string screen_dump_text(Viewport& viewport) {
  const Json dump = screen_dump(viewport);
  // The outer object is put together by hand so that the viewport comes before the controls.
  std::string out = "{\"viewport\": " + print(dump.at("viewport")) + ",\n \"controls\": [";
  const Json& controls = dump.at("controls");
  for (std::size_t i = 0; i < controls.size(); ++i) out += (i == 0 ? "\n  " : ",\n  ") + print_control(controls[i]);
  // With no controls the brackets close on the same line, as "[]".
  return out + (controls.empty() ? "]}\n" : "\n ]}\n");
}

bool write_screen_dump(Viewport& viewport, const std::filesystem::path& path) {
  if (write_file_atomic(path, screen_dump_text(viewport))) return true;
  log_error("[ScreenDump]", "cannot write ", path.string());
  return false;
}

}  // namespace eng
