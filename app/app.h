// App: the program around the game. It makes the window (or the headless display), the fonts, the
// mixer and its output, the scene tree on the engine clock and the viewport, then the Game, and runs
// one frame at a time: input, the tree's frame, drawing, screenshots, present.
//
// Headless runs step the fake clock by a fixed 1/60 s per frame and never sleep, so a run with the
// same options and script is the same every time, and faster than real time.
#pragma once

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"
#include "engine/backend/headless/input_script.h"
#include "engine/backend/headless/run_options.h"
#include "engine/backend/sdl/sdl_events.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/scene_tree.h"
#include "engine/draw/canvas.h"
#include "engine/draw/display.h"
#include "engine/net/network.h"
#include "engine/draw/texture_cache.h"
#include "engine/io/assets.h"
#include "engine/io/data_dir_lock.h"
#include "engine/sys/system_clock.h"
#include "engine/text/font_chain.h"
#include "engine/ui/viewport.h"
#include "game/services/game.h"

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx {

class App {
public:
  static constexpr double HEADLESS_STEP = 1.0 / 60.0;
  // A headless run with neither --run-for nor a script stops after this much game time.
  static constexpr double DEFAULT_HEADLESS_SECONDS = 5.0;
  // Longest frame step in a window, so a stall (a dragged window) does not jump the game ahead.
  static constexpr double MAX_FRAME_STEP = 0.1;
  static constexpr int SWIPE_STEPS = 6;
  static constexpr eng::WindowSize HEADLESS_WINDOW{720, 1280};

  explicit App(eng::RunOptions options);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // Builds everything and shows the first scene; false (with a log line) when it cannot, exit_code()
  // then says why: 2 for a script that cannot be read or has a bad line (before anything starts), 1 else.
  [[nodiscard]] bool start();
  // One whole frame; false once the run is over.
  bool frame();
  // 0 for a clean run; 1 when a script step, a screenshot or a dump failed (a failed step ends the run).
  int exit_code() const { return _exit_code; }

  // A screenshot and a screen text dump written as the next frame is drawn (for tools that drive the game).
  void shoot_next_frame(std::string png_path) { _shots_now.push_back(std::move(png_path)); }
  void dump_next_frame(std::string json_path) { _dumps_now.push_back(std::move(json_path)); }

  double game_time() const { return _clock.now(); }
  Game& game() { return *_game; }
  eng::Viewport& viewport() { return *_viewport; }

private:
  // Makes the data folder and takes its lock; false when another copy holds it. A folder that cannot
  // be made leaves _data_dir empty: the game then keeps its progress in memory.
  bool _open_data_folder();
  void _feed_script();
  void _send(const eng::InputEvent& event);
  void _tap(eng::Vec2 at);
  void _press(const eng::ScriptCommand& c);
  // True while a wait_for still waits; ends the run at its time-out.
  bool _still_waiting_for();
  void _fail_script(const eng::ScriptCommand& c, const std::string& what);
  bool _run_is_over() const;
  void _write_due_files();
  // A window that gains the input focus tells the online hub the game came back; one that loses it,
  // that it goes (an upload that waits goes out then).
  void _follow_focus();
  static std::string _option_or_environment(const std::optional<std::string>& option, const char* variable);

  eng::RunOptions _options;
  // Real time at the start of each frame, for --frame-times (room made once, at the start).
  std::vector<double> _frame_starts;
  std::unique_ptr<eng::Display> _display;
  std::unique_ptr<eng::FontChain> _fonts;
  eng::TextureCache _textures;
  eng::Canvas _canvas;
  eng::Mixer _mixer;
  std::unique_ptr<eng::AudioDevice> _audio;
  eng::SdlEventPump _events;
  eng::EngineClock _clock;
  eng::SceneTree _tree{_clock, eng::ClockDrive::BY_TREE};
  eng::Viewport* _viewport = nullptr;
  eng::RealSystemClock _system_clock;
  eng::Pcg32 _looks;
  std::optional<eng::Assets> _assets;
  eng::DataDirLock _data_lock;
  std::filesystem::path _data_dir;
  std::unique_ptr<eng::Network> _network;  // outlives the game, whose hub holds its sockets
  std::unique_ptr<Game> _game;

  std::vector<eng::ScriptCommand> _script;
  std::size_t _next_command = 0;
  double _wait_until = 0.0;
  std::deque<eng::InputEvent> _queued;  // one per frame: the steps of a swipe
  std::optional<eng::ScriptCommand> _waiting_for;
  double _waiting_until = 0.0;
  std::vector<std::string> _shots_now;
  std::vector<std::string> _dumps_now;
  std::size_t _next_shot = 0;
  std::size_t _next_dump = 0;
  double _last_tick = 0.0;
  bool _quit = false;
  int _exit_code = 0;
  std::optional<bool> _had_focus;
};

}  // namespace vx
