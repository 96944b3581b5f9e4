// Building the program's engine parts and running its frames.
#include "app/app.h"

#include "game/battle/screen/battle_autoplay.h"

#include "engine/backend/headless/headless_display.h"
#include "engine/backend/headless/recording_audio_device.h"
#include "engine/backend/headless/screen_dump.h"
#include "engine/backend/sdl/sdl_audio_device.h"
#include "engine/backend/sdl/sdl_display.h"
#include "engine/core/log.h"
#include "engine/io/data_dir.h"
#include "engine/io/data_dir_lock.h"
#include "engine/io/file_util.h"
#include "engine/ui/control.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace vx {

namespace {

// Whether the control is the one a press names: "Name", or "Outer/Name" for a control of that name
// inside an ancestor named Outer (each further part one more ancestor, outermost first).
bool names_control(const eng::Control& control, std::string_view path) {
  // The last part must be the control's own name, and the parts before it are looked for upwards,
  // nearest first. With "A/B/Ok" the cut is at 3, so the name must be "Ok"; then "B" is sought
  // among the ancestors, then "A" above it. Ancestors between two parts may have any name.
  std::size_t cut = path.rfind('/');
  if (control.get_name() != path.substr(cut == std::string_view::npos ? 0 : cut + 1)) return false;
  const eng::Node* node = control.get_parent();
  while (cut != std::string_view::npos) {
    path = path.substr(0, cut);
    cut = path.rfind('/');
    const std::string_view outer = path.substr(cut == std::string_view::npos ? 0 : cut + 1);
    while (node && node->get_name() != outer) node = node->get_parent();
    if (!node) return false;
    // Go on above the match, so that one ancestor cannot stand for two parts of the path.
    node = node->get_parent();
  }
  return true;
}

}  // namespace

App::App(eng::RunOptions options) : _options(std::move(options)) {
  const auto by_time = [](const eng::ScheduledShot& a, const eng::ScheduledShot& b) { return a.at_seconds < b.at_seconds; };
  // Both lists must be in time order: _write_due_files() walks them with an index that only moves
  // forward, and _run_is_over() takes back() as the latest. The stable sort keeps files due at the
  // same time in the order they were given.
  std::stable_sort(_options.screenshots.begin(), _options.screenshots.end(), by_time);
  std::stable_sort(_options.dumps.begin(), _options.dumps.end(), by_time);
}

App::~App() {
  // The game's nodes go before the services and the engine parts they use.
  _game.reset();
  // Each line is the gap between two frame starts in milliseconds, so n starts give n - 1 lines
  // and a single start gives no file. Starts at 2.000 and 2.016 write "16.000".
  if (_options.frame_times && _frame_starts.size() > 1) {
    std::string lines;
    char line[32];
    for (std::size_t i = 1; i < _frame_starts.size(); ++i) {
      std::snprintf(line, sizeof line, "%.3f\n", (_frame_starts[i] - _frame_starts[i - 1]) * 1000.0);
      lines += line;
    }
    if (!eng::write_file_atomic(*_options.frame_times, lines))
      eng::log_error("[App]", "cannot write the frame times to ", *_options.frame_times);
  }
}

bool App::start() {
  // An hour of frames at 60 a second; the frame loop itself never allocates for them.
  if (_options.frame_times) _frame_starts.reserve(216000);
  // The script is read and parsed before the data folder or a display is touched, so a bad one
  // ends the run with code 2 and nothing opened.
  if (_options.script_path) {
    const auto source = eng::read_file(*_options.script_path);
    if (!source) {
      eng::log_error("[App]", "cannot read the script ", *_options.script_path);
      _exit_code = 2;
      return false;
    }
    auto parsed = eng::parse_input_script(*source);
    if (!parsed.ok()) {
      eng::log_error("[App]", "script ", *_options.script_path, ", ", parsed.error);
      _exit_code = 2;
      return false;
    }
    _script = std::move(parsed.commands);
  }
  _exit_code = 1;  // until everything is built

  // The data folder before anything else: a second copy on the same folder leaves before it has
  // opened a window or touched a file.
  if (!_open_data_folder()) return false;

  eng::SdlEventPump::keep_back_key();
  if (_options.headless) {
    const SDL_Point window = _options.window ? SDL_Point{_options.window->width, _options.window->height}
                                             : SDL_Point{HEADLESS_WINDOW.width, HEADLESS_WINDOW.height};
    _display = eng::HeadlessDisplay::create(eng::HeadlessRenderer::AUTO, window);
  } else {
    eng::DisplayOptions display_options;
    // Without a window option the sizes in DisplayOptions keep their defaults.
    if (_options.window) {
      display_options.window_width = _options.window->width;
      display_options.window_height = _options.window->height;
    }
    _display = eng::SdlDisplay::create(display_options);
  }
  if (!_display) {
    eng::log_error("[App]", "no display could be opened");
    return false;
  }

  _assets = eng::Assets::from_environment();
  // The canvas and the viewport both get a plain pointer to this chain, while the App owns it.
  _fonts = std::make_unique<eng::FontChain>(_assets->root() / "fonts");
  _canvas.set_fonts(_fonts.get());
  _canvas.set_texture_cache(&_textures);

  if (_options.headless) {
    _audio = std::make_unique<eng::RecordingAudioDevice>(_mixer, eng::Mixer::DEFAULT_RATE, eng::RecordSamples::DISCARD);
    _looks.reseed(1);  // the same looks every run
  } else {
    auto device = std::make_unique<eng::SdlAudioDevice>(_mixer);
    // A device that fails to open is kept all the same: frame() calls _audio->update() without a
    // null check, so _audio must be set on both branches.
    if (!device->open()) eng::log_info("[App]", "no sound device: playing silently");
    _audio = std::move(device);
    _looks.reseed(eng::seed_from_entropy());
  }

  _viewport = _tree.get_root().create_child<eng::Viewport>(_display->logical_size());
  _viewport->set_fonts(_fonts.get());
  // Typed text reaches a text field only while one has the focus; SDL starts with text input on.
  eng::SdlEventPump::set_text_input(false);
  // The handler captures nothing and only passes the viewport's wish on to SDL, so text input
  // follows the focus of text fields from here on.
  _viewport->text_input_changed.connect(*_viewport, [](bool on) { eng::SdlEventPump::set_text_input(on); });

  eng::FeatureTags features = eng::FeatureTags::compiled();
  // A given feature list replaces the compiled-in tags, it does not add to them. The tags are
  // joined with a comma after each, so "a" and "b" reach parse() as "a,b,".
  if (_options.features) {
    std::string list;
    for (const auto& f : *_options.features) list += f + ",";
    features = eng::FeatureTags::parse(list);
  }
  // The engine parts are handed over from the App's own members, so these have to be there before
  // the Game is made and stay until it is gone; the destructor resets _game first for this reason.
  GameEngine engine{_tree, *_viewport, _mixer, *_assets, _data_dir, features, _system_clock, _looks};
  engine.test_api_base = _option_or_environment(_options.api_base, "VORNIX_API_BASE");
  engine.test_token = _option_or_environment(_options.test_token, "VORNIX_TEST_TOKEN");
  // These fields are set only when their option was given; otherwise the value GameEngine starts
  // with stands.
  if (_options.vk_app_id) engine.test_vk_app_id = *_options.vk_app_id;
  if (_options.opened_urls_file) engine.opened_urls_file = *_options.opened_urls_file;
  if (_options.duel_trace) engine.duel_trace = *_options.duel_trace;
  if (_options.autoplay) engine.autoplay = BattleAutoplay::parse_difficulty(*_options.autoplay);
  _network = eng::make_network();
  engine.network = _network.get();
  _game = std::make_unique<Game>(std::move(engine));
  _game->start();
  // Taken after the game has started, so the time spent on building and loading is not counted in
  // the first windowed frame.
  _last_tick = _system_clock.monotonic_seconds();
  _exit_code = 0;
  return true;
}

std::string App::_option_or_environment(const std::optional<std::string>& option, const char* variable) {
  // An option that was given wins even when its text is empty; the environment is asked only when
  // there is none. A variable that is not set gives an empty string, since a std::string must not
  // be built from null.
  if (option) return *option;
  const char* value = std::getenv(variable);
  return value ? std::string(value) : std::string();
}

bool App::_open_data_folder() {
  const auto data = eng::DataDir::open(_options.data_dir ? std::optional<std::filesystem::path>(*_options.data_dir)
                                                         : std::optional<std::filesystem::path>{});
  if (!data) {
    // Not worth stopping the player for: the game runs and keeps every change for this run.
    eng::log_warning("[App]", "no data folder can be made; progress is kept for this run only (set VORNIX_DATA_DIR or --data-dir)");
    return true;
  }
  eng::DataDirLock lock = eng::DataDirLock::acquire(data->path());
  if (lock.state() == eng::DataDirLock::State::BUSY) {
    const std::string line = "another copy of the game is running on the data folder " + data->path().string();
    eng::log_error("[App]", line);
    // The message box blocks until somebody closes it, so a headless run gets the log line alone.
    // It has no parent window because none has been opened yet.
    if (!_options.headless) (void)SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "VORNIX", line.c_str(), nullptr);
    return false;
  }
  // The lock moves into a member so that it is held for as long as the App lives, not just until
  // this function returns.
  _data_lock = std::move(lock);
  _data_dir = data->path();
  return true;
}

// The order matters: input and script first, then the tree's step, then drawing, then the files,
// then present. A quit found on the way still lets this frame finish; only the result, and the
// next call, tell the caller to stop.
bool App::frame() {
  if (_quit) return false;
  // Frames are recorded only while the reserved room lasts, so push_back never reallocates in the
  // middle of a run. Later frames are left out of the file.
  if (_options.frame_times && _frame_starts.size() < _frame_starts.capacity())
    _frame_starts.push_back(_system_clock.monotonic_seconds());

  double dt = HEADLESS_STEP;
  if (!_options.headless) {
    const double now = _system_clock.monotonic_seconds();
    // A stall of 0.4 s counts as 0.1 s. As _last_tick still moves to now, the other 0.3 s are
    // dropped and not made up in later frames.
    dt = std::clamp(now - _last_tick, 0.0, MAX_FRAME_STEP);
    _last_tick = now;
  }

  if (_events.poll(*_display, [this](const eng::InputEvent& e) { _send(e); })) _quit = true;
  if (!_options.headless) _follow_focus();
  // A resized window (or browser page) gives a new logical screen; the layout follows it.
  if (_display->follow_window()) _viewport->set_size(_display->logical_size());
  // The script goes by the clock as the last frame left it, since the tree steps only after this.
  _feed_script();

  _tree.frame(dt);
  _audio->update(dt);

  SDL_Renderer* r = _display->renderer();
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  _canvas.begin_frame(r);
  _viewport->draw(_canvas);
  _canvas.end_frame();
  // Files are written after the drawing and before present: SDL does not keep the contents of the
  // back buffer valid once it has been presented.
  _write_due_files();
  _display->present();

  if (_tree.is_quit_requested()) _quit = true;
  if (_run_is_over()) _quit = true;
  return !_quit;
}

// Window events and script events both pass through here, so a scripted tap takes the same way
// into the viewport as a player's.
void App::_send(const eng::InputEvent& event) { _viewport->push_input(event); }

void App::_follow_focus() {
  SDL_Window* window = SDL_RenderGetWindow(_display->renderer());
  if (!window) return;
  const bool focused = (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0;
  // The first look only records the state. The hub hears of changes after that, so a start with or
  // without the focus sends no notice.
  const bool first = !_had_focus.has_value();
  if (!first && *_had_focus == focused) return;
  _had_focus = focused;
  if (first) return;
  if (focused) {
    _game->online_hub().on_app_resumed();
  } else {
    _game->online_hub().on_app_leaving();
  }
}

void App::_tap(eng::Vec2 at) {
  _send(eng::PointerEvent{eng::PointerPhase::PRESS, at, true});
  _send(eng::PointerEvent{eng::PointerPhase::RELEASE, at, true});
}

// Only marks the run as failed and over. The current frame is still drawn and its due files
// written before frame() returns false.
void App::_fail_script(const eng::ScriptCommand& c, const std::string& what) {
  eng::log_error("[App]", "script line ", c.line, ": ", what);
  _exit_code = 1;
  _quit = true;
}

bool App::_still_waiting_for() {
  if (!_waiting_for) return false;
  // The name is looked for before the time is checked, so a node that shows up on the very frame
  // of the time-out still counts.
  for (const auto& v : _viewport->visible_items())
    if (v.item->get_name() == _waiting_for->text) {
      _waiting_for.reset();
      return false;
    }
  // The clock is a sum of small steps such as 1/60 and may end a hair below a round number. The
  // 1e-9 keeps that from costing an extra frame; the other time checks here add it too.
  if (_clock.now() + 1e-9 < _waiting_until) return true;
  char limit[32];
  std::snprintf(limit, sizeof limit, "%g", _waiting_for->seconds);
  // _fail_script() gets a reference into _waiting_for, so the reset has to come after it. The true
  // returned below stops the command loop in _feed_script().
  _fail_script(*_waiting_for, "no visible node named " + _waiting_for->text + " came within " + limit + " s");
  _waiting_for.reset();
  return true;
}

void App::_press(const eng::ScriptCommand& c) {
  // The topmost of that name: the last one drawn.
  eng::Control* target = nullptr;
  bool disabled_only = false;
  for (const auto& v : _viewport->visible_items()) {
    auto* control = dynamic_cast<eng::Control*>(v.item);
    if (!control || !names_control(*control, c.text)) continue;
    if (control->is_disabled()) {
      // Stays true only if no enabled control has matched, which picks the error text below. A
      // disabled control drawn later does not displace an enabled target.
      disabled_only = target == nullptr;
      continue;
    }
    target = control;
    disabled_only = false;
  }
  if (!target) {
    _fail_script(c, disabled_only ? "the control named " + c.text + " is disabled"
                                  : "no visible control named " + c.text);
    return;
  }
  // Half the size is the middle in the control's own coordinates, and the transform takes it to
  // the screen. A 200 by 80 control moved by (60, 300) without scaling is tapped at (160, 340).
  const eng::Vec2 centre = target->get_global_transform().apply(target->get_size() * 0.5f);
  // Something drawn over it (the scene curtain during a change, a modal) takes the tap instead, as
  // it would take a player's; the log says so, since the script then goes on without its press.
  eng::Control* hit = _viewport->find_control_at(centre);
  bool reaches = false;
  // A hit on a child of the target counts as reaching it, so the walk goes from the hit node up
  // through its parents.
  for (eng::Node* n = hit; n && !reaches; n = n->get_parent()) reaches = n == target;
  if (!reaches)
    eng::log_warning("[App]", "script line ", c.line, ": the press on ", c.text, " lands on ",
                     hit ? hit->get_path() : std::string("nothing that takes it"), ", which lies over it");
  _tap(centre);
}

void App::_feed_script() {
  // One queued event goes out per frame, and no command runs in that frame. A swipe is therefore
  // spread over frames and finishes before the next command starts.
  if (!_queued.empty()) {
    _send(_queued.front());
    _queued.pop_front();
    return;
  }
  // Commands run one after another within a single frame until a wait, a swipe, a wait_for or a
  // failure holds them. _still_waiting_for() stands last because it can end the wait or fail the
  // script, so it must run only when the other conditions hold.
  while (!_quit && _next_command < _script.size() && _clock.now() + 1e-9 >= _wait_until && _queued.empty() &&
         !_still_waiting_for()) {
    const eng::ScriptCommand& c = _script[_next_command++];
    using Kind = eng::ScriptCommand::Kind;
    switch (c.kind) {
      case Kind::WAIT: _wait_until = _clock.now() + c.seconds; break;
      case Kind::TAP: _tap(c.from); break;
      case Kind::SWIPE:
        _send(eng::PointerEvent{eng::PointerPhase::PRESS, c.from, true});
        // With 6 steps a swipe from x 0 to 600 moves to 100, 200 and so on up to 600, then
        // releases there. The press goes out at once and the seven queued events over the next
        // seven frames.
        for (int i = 1; i <= SWIPE_STEPS; ++i)
          _queued.push_back(eng::PointerEvent{
              eng::PointerPhase::MOTION, eng::Vec2::lerp(c.from, c.to, static_cast<float>(i) / SWIPE_STEPS), true});
        _queued.push_back(eng::PointerEvent{eng::PointerPhase::RELEASE, c.to, true});
        break;
      case Kind::PRESS: _press(c); break;
      case Kind::WAIT_FOR:
        _waiting_for = c;
        _waiting_until = _clock.now() + c.seconds;
        break;
      case Kind::BACK:
        _send(eng::KeyEvent{eng::Key::ESCAPE, true, false});
        _send(eng::KeyEvent{eng::Key::ESCAPE, false, false});
        break;
      // Only noted here and written once this frame is drawn, so the picture also shows what the
      // other commands of the same frame did.
      case Kind::SHOT: _shots_now.push_back(c.text); break;
      case Kind::DUMP: _dumps_now.push_back(c.text); break;
    }
  }
  if (!_quit && _next_command >= _script.size()) _still_waiting_for();  // a wait_for on the last line
}

void App::_write_due_files() {
  auto shoot = [this](const std::string& path) {
    // A failed file makes the exit code 1 but does not stop the run, unlike a failed script step.
    if (!_display->screenshot(path)) {
      eng::log_error("[App]", "cannot write the screenshot ", path);
      _exit_code = 1;
    }
  };
  auto dump = [this](const std::string& path) {
    if (!eng::write_screen_dump(*_viewport, path)) _exit_code = 1;
  };
  for (const auto& path : _shots_now) shoot(path);
  _shots_now.clear();
  for (const auto& path : _dumps_now) dump(path);
  _dumps_now.clear();
  const double t = _clock.now() + 1e-9;
  // A loop, not a single test, because several files can fall due within one frame. Each is
  // written once, as the index moves past it.
  while (_next_shot < _options.screenshots.size() && t >= _options.screenshots[_next_shot].at_seconds)
    shoot(_options.screenshots[_next_shot++].path);
  while (_next_dump < _options.dumps.size() && t >= _options.dumps[_next_dump].at_seconds)
    dump(_options.dumps[_next_dump++].path);
}

bool App::_run_is_over() const {
  const double t = _clock.now() + 1e-9;
  // A set run time decides alone, even with script commands left or in a window. Without one, a
  // windowed run ends only by a quit or a failed script step.
  if (_options.run_for) return t >= *_options.run_for;
  if (!_options.headless) return false;
  const bool files_written = _next_shot >= _options.screenshots.size() && _next_dump >= _options.dumps.size();
  // The script has to be used up, its swipe sent and its last wait served. Its own shots need no
  // check, as _write_due_files() has already run in this frame.
  if (!_script.empty())
    return _next_command >= _script.size() && _queued.empty() && t >= _wait_until && !_waiting_for && files_written;
  double last_file = 0.0;
  if (!_options.screenshots.empty()) last_file = _options.screenshots.back().at_seconds;
  if (!_options.dumps.empty()) last_file = std::max(last_file, _options.dumps.back().at_seconds);
  // With the last file due at 8 s the run lasts 8 s; with it due at 2 s it lasts the default 5 s.
  return t >= std::max(DEFAULT_HEADLESS_SECONDS, last_file);
}

}  // namespace vx
