// Building the program's engine parts and running its frames.
#include "app/app.h"

#include "engine/backend/headless/headless_display.h"
#include "engine/backend/headless/recording_audio_device.h"
#include "engine/backend/sdl/sdl_audio_device.h"
#include "engine/backend/sdl/sdl_display.h"
#include "engine/core/log.h"
#include "engine/io/data_dir.h"
#include "engine/io/file_util.h"
#include "engine/ui/control.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace vx {

App::App(eng::RunOptions options) : _options(std::move(options)) {
  std::sort(_options.screenshots.begin(), _options.screenshots.end(),
            [](const eng::ScheduledShot& a, const eng::ScheduledShot& b) { return a.at_seconds < b.at_seconds; });
}

App::~App() {
  // The game's nodes go before the services and the engine parts they use.
  _game.reset();
}

bool App::start() {
  if (_options.script_path) {
    const auto source = eng::read_file(*_options.script_path);
    if (!source) {
      eng::log_error("[App]", "cannot read the script ", *_options.script_path);
      return false;
    }
    auto parsed = eng::parse_input_script(*source);
    if (!parsed.ok()) {
      eng::log_error("[App]", *_options.script_path, ": ", parsed.error);
      return false;
    }
    _script = std::move(parsed.commands);
  }

  eng::SdlEventPump::keep_back_key();
  if (_options.headless) {
    const SDL_Point window = _options.window ? SDL_Point{_options.window->width, _options.window->height}
                                             : SDL_Point{HEADLESS_WINDOW.width, HEADLESS_WINDOW.height};
    _display = eng::HeadlessDisplay::create(eng::HeadlessRenderer::AUTO, window);
  } else {
    eng::DisplayOptions display_options;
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
  _fonts = std::make_unique<eng::FontChain>(_assets->root() / "fonts");
  _canvas.set_fonts(_fonts.get());
  _canvas.set_texture_cache(&_textures);

  if (_options.headless) {
    _audio = std::make_unique<eng::RecordingAudioDevice>(_mixer, eng::Mixer::DEFAULT_RATE, eng::RecordSamples::DISCARD);
    _looks.reseed(1);  // the same looks every run
  } else {
    auto device = std::make_unique<eng::SdlAudioDevice>(_mixer);
    if (!device->open()) eng::log_info("[App]", "no sound device: playing silently");
    _audio = std::move(device);
    _looks.reseed(eng::seed_from_entropy());
  }

  const auto data = eng::DataDir::open(_options.data_dir ? std::optional<std::filesystem::path>(*_options.data_dir)
                                                         : std::optional<std::filesystem::path>{});
  if (!data) {
    eng::log_error("[App]", "no data folder can be made (set VORNIX_DATA_DIR or --data-dir)");
    return false;
  }

  _viewport = _tree.get_root().create_child<eng::Viewport>(_display->logical_size());
  _viewport->set_fonts(_fonts.get());
  // Typed text reaches a text field only while one has the focus; SDL starts with text input on.
  eng::SdlEventPump::set_text_input(false);
  _viewport->text_input_changed.connect(*_viewport, [](bool on) { eng::SdlEventPump::set_text_input(on); });

  eng::FeatureTags features = eng::FeatureTags::compiled();
  if (_options.features) {
    std::string list;
    for (const auto& f : *_options.features) list += f + ",";
    features = eng::FeatureTags::parse(list);
  }
  _game = std::make_unique<Game>(GameEngine{_tree, *_viewport, _mixer, *_assets, data->path(), features, _system_clock, _looks});
  _game->start();
  _last_tick = _system_clock.monotonic_seconds();
  return true;
}

bool App::frame() {
  if (_quit) return false;

  double dt = HEADLESS_STEP;
  if (!_options.headless) {
    const double now = _system_clock.monotonic_seconds();
    dt = std::clamp(now - _last_tick, 0.0, MAX_FRAME_STEP);
    _last_tick = now;
  }

  if (_events.poll(*_display, [this](const eng::InputEvent& e) { _send(e); })) _quit = true;
  // A resized window (or browser page) gives a new logical screen; the layout follows it.
  if (_display->follow_window()) _viewport->set_size(_display->logical_size());
  _feed_script();

  _tree.frame(dt);
  _audio->update(dt);

  SDL_Renderer* r = _display->renderer();
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  _canvas.begin_frame(r);
  _viewport->draw(_canvas);
  _canvas.end_frame();
  _take_due_screenshots();
  _display->present();

  if (_tree.is_quit_requested()) _quit = true;
  if (_run_is_over()) _quit = true;
  return !_quit;
}

void App::_send(const eng::InputEvent& event) { _viewport->push_input(event); }

void App::_tap(eng::Vec2 at) {
  _send(eng::PointerEvent{eng::PointerPhase::PRESS, at, true});
  _send(eng::PointerEvent{eng::PointerPhase::RELEASE, at, true});
}

void App::_feed_script() {
  if (!_queued.empty()) {
    _send(_queued.front());
    _queued.pop_front();
    return;
  }
  while (_next_command < _script.size() && _clock.now() + 1e-9 >= _wait_until && _queued.empty()) {
    const eng::ScriptCommand& c = _script[_next_command++];
    using Kind = eng::ScriptCommand::Kind;
    switch (c.kind) {
      case Kind::WAIT: _wait_until = _clock.now() + c.seconds; break;
      case Kind::TAP: _tap(c.from); break;
      case Kind::SWIPE:
        _send(eng::PointerEvent{eng::PointerPhase::PRESS, c.from, true});
        for (int i = 1; i <= SWIPE_STEPS; ++i)
          _queued.push_back(eng::PointerEvent{
              eng::PointerPhase::MOTION, eng::Vec2::lerp(c.from, c.to, static_cast<float>(i) / SWIPE_STEPS), true});
        _queued.push_back(eng::PointerEvent{eng::PointerPhase::RELEASE, c.to, true});
        break;
      case Kind::PRESS: {
        _viewport->layout();
        auto* control = dynamic_cast<eng::Control*>(_viewport->find_node(c.text));
        if (!control || !control->is_visible_in_tree()) {
          eng::log_error("[App]", "script line ", c.line, ": no visible control named ", c.text);
          _exit_code = 1;
          break;
        }
        _tap(control->get_global_rect().center());
        break;
      }
      case Kind::BACK:
        _send(eng::KeyEvent{eng::Key::ESCAPE, true, false});
        _send(eng::KeyEvent{eng::Key::ESCAPE, false, false});
        break;
      case Kind::SHOT: _shots_now.push_back(c.text); break;
    }
  }
}

void App::_take_due_screenshots() {
  auto shoot = [this](const std::string& path) {
    if (!_display->screenshot(path)) {
      eng::log_error("[App]", "cannot write the screenshot ", path);
      _exit_code = 1;
    }
  };
  for (const auto& path : _shots_now) shoot(path);
  _shots_now.clear();
  while (_next_shot < _options.screenshots.size() &&
         _clock.now() + 1e-9 >= _options.screenshots[_next_shot].at_seconds)
    shoot(_options.screenshots[_next_shot++].path);
}

bool App::_run_is_over() const {
  const double t = _clock.now() + 1e-9;
  if (_options.run_for) return t >= *_options.run_for;
  if (!_options.headless) return false;
  if (!_script.empty())
    return _next_command >= _script.size() && _queued.empty() && t >= _wait_until &&
           _next_shot >= _options.screenshots.size();
  const double last_shot = _options.screenshots.empty() ? 0.0 : _options.screenshots.back().at_seconds;
  return t >= std::max(DEFAULT_HEADLESS_SECONDS, last_shot);
}

}  // namespace vx
