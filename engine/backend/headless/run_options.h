// Command-line options of the game program, for players, tests and tools:
//
//   --data-dir DIR            the per-user data folder (else VORNIX_DATA_DIR, else the desktop default)
//   --features a,b,c          build feature tags that replace the compiled-in ones
//   --headless                no window: offscreen rendering on the fake clock
//   --run-for SECONDS         stop after this much game time (fake clock when headless)
//   --screenshot SECONDS:FILE write a PNG at that game time (repeatable)
//   --dump SECONDS:FILE       write the screen text dump (screen_dump.h) at that game time (repeatable)
//   --script FILE             play a script of inputs (see input_script.h)
//   --window WxH              the window's size in pixels, headless too (the logical screen follows)
//   --api-base URL            a game server on this machine instead of the real one (else VORNIX_API_BASE)
//   --test-token TOKEN        its sign-in token (else VORNIX_TEST_TOKEN, which keeps it out of the process list)
//   --vk-app-id ID            the VK ID app id of sign-ins against that server
//   --open-urls-to FILE       tests: addresses to open in the browser are written to FILE instead
//   --autoplay DIFFICULTY     the computer plays the player's side of every battle (easy, normal, hard)
//   --frame-times FILE        at exit, one line per frame: the milliseconds from its start to the next's
//   --duel-trace FILE         one line per resolved step of every online duel (game/battle/duel_trace.h)
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace eng {

// A file written at a game time: a screenshot or a screen dump.
struct ScheduledShot {
  double at_seconds = 0.0;
  std::string path;
};

struct WindowSize {
  static constexpr int LEAST = 16;
  static constexpr int GREATEST = 8192;
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

// "1080x2400" (also with 'X' or a multiplication sign); each side LEAST..GREATEST pixels.
std::optional<WindowSize> parse_window_size(const std::string& text);

struct RunOptions {
  std::optional<std::string> data_dir;
  std::optional<std::vector<std::string>> features;
  bool headless = false;
  std::optional<double> run_for;
  std::vector<ScheduledShot> screenshots;
  std::vector<ScheduledShot> dumps;
  std::optional<std::string> script_path;
  // Window pixels; unset: 720 x 1280 headless, the design size fitted to the screen in a window.
  std::optional<WindowSize> window;
  // A stand-in game server on this machine, and the token to sign in to it with. The game accepts
  // only a loopback base (http://127.0.0.1:PORT or http://localhost:PORT); the token is never logged.
  std::optional<std::string> api_base;
  std::optional<std::string> test_token;
  std::optional<std::string> vk_app_id;
  std::optional<std::string> opened_urls_file;
  // "easy", "normal" or "hard": the computer plays the player's side of every battle.
  std::optional<std::string> autoplay;
  // Where the frame times go at exit.
  std::optional<std::string> frame_times;
  // Where the online duels' step lines go.
  std::optional<std::string> duel_trace;
  bool show_help = false;
};

struct RunOptionsResult {
  RunOptions options;
  std::string error;  // empty on success
  bool ok() const { return error.empty(); }
};

[[nodiscard]] RunOptionsResult parse_run_options(const std::vector<std::string>& args);

const char* run_options_help();

}  // namespace eng
