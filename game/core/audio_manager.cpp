// The sound service: switches, one music player and a rotating pool of effect players, the stream
// caches, and the synthesis of every effect and melody that has no asset file.
#include "game/core/audio_manager.h"

#include "engine/audio/audio_codec.h"
#include "engine/core/log.h"
#include "engine/core/random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vx {

namespace {

constexpr std::string_view TAG = "[AudioManager]";
constexpr double TWO_PI = 2.0 * std::numbers::pi;
constexpr double FULL_SCALE = 32767.0;
constexpr double MIN_SPAN = 0.0001;  // keeps zero durations from dividing by zero

// Attack in seconds and release as a share of the duration, per generator.
constexpr double TONE_ATTACK = 0.01, TONE_RELEASE = 0.4;
constexpr double GLIDE_ATTACK = 0.01, GLIDE_RELEASE = 0.5;
constexpr double BOOM_ATTACK = 0.005, BOOM_RELEASE = 0.7;
constexpr double BOOM_F0 = 120.0, BOOM_F1 = 40.0, BOOM_TONE = 0.7, BOOM_NOISE = 0.3, NOISE_LEVEL = 0.6;
constexpr double NOTE_ATTACK = 0.02, NOTE_RELEASE = 0.35, NOTE_FUNDAMENTAL = 0.8, NOTE_OCTAVE = 0.15;

enum class Synth { TONE, CHORD, GLIDE, BOOM };

struct SfxRecipe {
  std::string_view name;
  Synth synth;
  std::vector<double> frequencies;  // the glide's start and end
  double duration;
  double amplitude;
};

struct MelodyRecipe {
  std::string_view name;
  std::vector<double> notes;
  double note_length;
  double amplitude;
  bool loop;
};

const std::vector<SfxRecipe>& sfx_recipes() {
  static const std::vector<SfxRecipe> recipes = {
      {"click", Synth::TONE, {900}, 0.05, 0.5},
      {"swap", Synth::GLIDE, {880, 440}, 0.09, 0.45},
      {"match", Synth::CHORD, {523.25, 659.25, 783.99}, 0.16, 0.55},
      {"special", Synth::CHORD, {783.99, 1046.5, 1318.5}, 0.22, 0.65},
      {"combo", Synth::GLIDE, {523, 1046}, 0.25, 0.55},
      {"bomb", Synth::BOOM, {}, 0.3, 0.75},
      {"rocket", Synth::GLIDE, {220, 900}, 0.22, 0.55},
      {"damage", Synth::TONE, {160, 110}, 0.12, 0.6},
      {"ability", Synth::GLIDE, {330, 1320}, 0.45, 0.7},
      {"victory", Synth::CHORD, {523.25, 659.25, 783.99, 1046.5}, 0.6, 0.65},
      {"defeat", Synth::GLIDE, {440, 165}, 0.55, 0.55},
      {"chest", Synth::CHORD, {880, 1318.5}, 0.35, 0.55},
      {"reward", Synth::CHORD, {659.25, 987.77, 1318.5}, 0.4, 0.6},
  };
  return recipes;
}

// Any other effect name: a short neutral blip.
const SfxRecipe& fallback_sfx() {
  static const SfxRecipe recipe{"", Synth::TONE, {600}, 0.08, 0.4};
  return recipe;
}

const std::vector<MelodyRecipe>& melody_recipes() {
  static const std::vector<MelodyRecipe> recipes = {
      {"menu", {261.63, 329.63, 392, 523.25, 392, 329.63, 440, 523.25}, 0.45, 0.2, true},
      {"battle", {440, 523.25, 659.25, 523.25, 440, 349.23, 440, 587.33}, 0.42, 0.22, true},
      {"victory", {523.25, 659.25, 783.99, 1046.5, 783.99, 1046.5, 1318.5, 1046.5}, 0.3, 0.28, false},
      {"defeat", {329.63, 293.66, 261.63, 220, 196, 220, 261.63, 220}, 0.45, 0.22, false},
  };
  return recipes;
}

// Any other music name plays the menu's tune.
const MelodyRecipe& melody_for(std::string_view name) {
  const auto& recipes = melody_recipes();
  const auto it = std::find_if(recipes.begin(), recipes.end(), [&](const MelodyRecipe& r) { return r.name == name; });
  return it != recipes.end() ? *it : recipes.front();
}

std::size_t sample_count(double seconds) {
  return seconds > 0.0 ? static_cast<std::size_t>(std::floor(seconds * AudioManager::MIX_RATE)) : 0;
}

std::int16_t to_sample(double v) {
  const double scaled = std::trunc(v * FULL_SCALE);
  return static_cast<std::int16_t>(std::clamp(scaled, -32768.0, 32767.0));
}

template <std::size_t N>
std::optional<std::string_view> path_of(const std::array<std::pair<std::string_view, std::string_view>, N>& table,
                                        std::string_view name) {
  for (const auto& [n, path] : table) {
    if (n == name) return path;
  }
  return std::nullopt;
}

// sin of a phase that grows by 2π f(t) / MIX_RATE before each sample, f sliding linearly from f0 to f1.
struct GlidePhase {
  double f0, f1, duration;
  double phase = 0.0;
  double operator()(double t) {
    const double f = f0 + (f1 - f0) * t / std::max(MIN_SPAN, duration);
    phase += TWO_PI * f / AudioManager::MIX_RATE;
    return std::sin(phase);
  }
};

// Without the game's looks generator, a private one: seeded fixed, so generated noise is the same on
// every run of a tool or test.
constexpr std::uint64_t OWN_LOOKS_SEED = 0x564F524E4958ULL;

AudioManager::RandomSource own_looks_random() {
  return [rng = eng::Pcg32(OWN_LOOKS_SEED)]() mutable { return rng.next(); };
}

}  // namespace

AudioSwitches read_audio_switches(const nlohmann::json& settings) {
  AudioSwitches switches;
  if (!settings.is_object()) return switches;
  const auto music = settings.find("music");
  if (music != settings.end() && music->is_boolean()) switches.music_enabled = music->get<bool>();
  const auto sound = settings.find("sound");
  if (sound != settings.end() && sound->is_boolean()) switches.sound_enabled = sound->get<bool>();
  return switches;
}

AudioSwitches read_audio_switches(const SettingsAccess& settings) {
  return read_audio_switches(settings.read_settings());
}

AudioManager::AudioManager(eng::Mixer& mixer, AudioSwitches switches, AssetReader read_asset, RandomSource looks_random)
    : _read_asset(std::move(read_asset)),
      _random(looks_random ? std::move(looks_random) : own_looks_random()),
      _music_player(mixer, MUSIC_VOLUME_DB),
      _music_enabled(switches.music_enabled),
      _sound_enabled(switches.sound_enabled) {
  _sfx_players.reserve(SFX_POOL_SIZE);
  for (int i = 0; i < SFX_POOL_SIZE; ++i) _sfx_players.emplace_back(mixer, SFX_VOLUME_DB);
}

AudioManager::~AudioManager() {
  _music_player.stop();
  _music_player.set_stream(nullptr);
  for (eng::AudioPlayer& p : _sfx_players) {
    p.stop();
    p.set_stream(nullptr);
  }
  _sfx_cache.clear();
  _music_cache.clear();
}

void AudioManager::play_sfx(std::string_view name) {
  if (!_sound_enabled) return;
  eng::AudioStreamRef stream = sfx_stream(name);
  eng::AudioPlayer& player = _sfx_players[static_cast<std::size_t>(_next_player)];
  _next_player = (_next_player + 1) % SFX_POOL_SIZE;
  player.set_stream(std::move(stream));
  player.play();
}

void AudioManager::play_music(std::string_view name) {
  if (!_music_enabled) return;
  eng::AudioStreamRef stream = music_stream(name);
  if (_music_player.stream() == stream && _music_player.is_playing()) return;
  _music_player.set_stream(std::move(stream));
  _music_player.play();
}

void AudioManager::stop_music() { _music_player.stop(); }

void AudioManager::set_music_enabled(bool v) {
  _music_enabled = v;
  if (!v) stop_music();
}

void AudioManager::set_sound_enabled(bool v) { _sound_enabled = v; }

eng::AudioStreamRef AudioManager::sfx_stream(std::string_view name) { return _lookup(Kind::SFX, name); }

eng::AudioStreamRef AudioManager::music_stream(std::string_view name) { return _lookup(Kind::MUSIC, name); }

const eng::AudioPlayer& AudioManager::sfx_player(int index) const {
  return _sfx_players[static_cast<std::size_t>(std::clamp(index, 0, SFX_POOL_SIZE - 1))];
}

eng::AudioStreamRef AudioManager::_lookup(Kind kind, std::string_view name) {
  Cache& cache = kind == Kind::SFX ? _sfx_cache : _music_cache;
  if (const auto it = cache.find(name); it != cache.end()) return it->second;
  std::optional<eng::AudioStream> loaded = _load_asset(kind, name);
  auto stream = std::make_shared<const eng::AudioStream>(
      loaded ? std::move(*loaded) : (kind == Kind::SFX ? generate_sfx(name) : generate_music(name)));
  cache.emplace(std::string(name), stream);
  return stream;
}

std::optional<eng::AudioStream> AudioManager::_load_asset(Kind kind, std::string_view name) {
  if (!_read_asset) return std::nullopt;
  const std::optional<std::string_view> path = kind == Kind::SFX ? path_of(SFX_PATHS, name) : path_of(MUSIC_PATHS, name);
  if (!path) return std::nullopt;
  const std::optional<std::string> bytes = _read_asset(*path);
  if (!bytes) return std::nullopt;
  eng::AudioDecodeResult decoded = eng::decode_audio(*bytes, *path);
  if (!decoded.stream || decoded.stream->samples.empty()) {
    eng::log_warning(TAG, "could not decode ", *path, " (", decoded.error.empty() ? "empty" : decoded.error,
                     "); using the generated sound");
    return std::nullopt;
  }
  // Effects never loop; a music file loops when its generated stand-in would.
  decoded.stream->loop = kind == Kind::MUSIC && melody_for(name).loop;
  return std::move(decoded.stream);
}

eng::AudioStream AudioManager::generate_sfx(std::string_view name) {
  const auto& recipes = sfx_recipes();
  const auto it = std::find_if(recipes.begin(), recipes.end(), [&](const SfxRecipe& r) { return r.name == name; });
  const SfxRecipe& r = it != recipes.end() ? *it : fallback_sfx();
  eng::AudioStream stream;
  switch (r.synth) {
    case Synth::TONE: stream = _wav_tone(r.frequencies, r.duration, r.amplitude); break;
    case Synth::CHORD: stream = _wav_chord(r.frequencies, r.duration, r.amplitude); break;
    case Synth::GLIDE: stream = _wav_glide(r.frequencies[0], r.frequencies[1], r.duration, r.amplitude); break;
    case Synth::BOOM: stream = _wav_noise_boom(r.duration, r.amplitude); break;
  }
  stream.name = "generated/sfx/" + std::string(name);
  return stream;
}

eng::AudioStream AudioManager::generate_music(std::string_view name) {
  const MelodyRecipe& r = melody_for(name);
  eng::AudioStream stream = _wav_melody(r.notes, r.note_length, r.amplitude, r.loop);
  stream.name = "generated/music/" + std::string(name);
  return stream;
}

// Rises linearly over attack, holds at 1, and falls linearly to 0 over the last share ρ of the sound.
double AudioManager::_env(double t, double duration, double attack, double release_ratio) {
  double e = 1.0;
  if (t < attack) {
    e = t / attack;
  } else if (t >= duration * (1.0 - release_ratio)) {
    e = (duration - t) / std::max(MIN_SPAN, duration * release_ratio);
  }
  return std::clamp(e, 0.0, 1.0);
}

// Every generator: sample i at t = i / MIX_RATE is signal(t) × envelope × amplitude. signal is called
// once per sample, in order, so it may carry a running phase or draw noise.
template <class Signal>
void AudioManager::_render(std::vector<std::int16_t>& out, double duration, double attack, double release_ratio,
                           double amplitude, Signal&& signal) {
  const std::size_t count = sample_count(duration);
  out.reserve(out.size() + count);
  for (std::size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / MIX_RATE;
    out.push_back(to_sample(signal(t) * _env(t, duration, attack, release_ratio) * amplitude));
  }
}

// All frequencies sound at once, averaged so that the sum never leaves -1..1.
eng::AudioStream AudioManager::_wav_tone(const std::vector<double>& frequencies, double duration, double amplitude) {
  const double count = std::max<double>(1.0, static_cast<double>(frequencies.size()));
  eng::AudioStream out;
  _render(out.samples, duration, TONE_ATTACK, TONE_RELEASE, amplitude, [&](double t) {
    double s = 0.0;
    for (const double f : frequencies) s += std::sin(TWO_PI * f * t);
    return s / count;
  });
  return out;
}

eng::AudioStream AudioManager::_wav_chord(const std::vector<double>& frequencies, double duration, double amplitude) {
  return _wav_tone(frequencies, duration, amplitude);
}

// The frequency slides linearly over the duration; a running phase keeps the wave continuous.
eng::AudioStream AudioManager::_wav_glide(double f0, double f1, double duration, double amplitude) {
  eng::AudioStream out;
  _render(out.samples, duration, GLIDE_ATTACK, GLIDE_RELEASE, amplitude, GlidePhase{f0, f1, duration});
  return out;
}

// A falling thump under a layer of white noise; the noise is drawn once, when the sound is made.
eng::AudioStream AudioManager::_wav_noise_boom(double duration, double amplitude) {
  eng::AudioStream out;
  GlidePhase thump{BOOM_F0, BOOM_F1, duration};
  _render(out.samples, duration, BOOM_ATTACK, BOOM_RELEASE, amplitude,
          [&](double t) { return BOOM_TONE * thump(t) + BOOM_NOISE * _noise() * NOISE_LEVEL; });
  return out;
}

// Notes one after another, each with its own envelope and a soft octave above the fundamental.
eng::AudioStream AudioManager::_wav_melody(const std::vector<double>& notes, double note_length, double amplitude,
                                           bool loop) {
  eng::AudioStream out;
  out.loop = loop;
  out.samples.reserve(sample_count(note_length) * notes.size());
  for (const double f : notes) {
    double phase = 0.0;  // each note starts its wave afresh
    _render(out.samples, note_length, NOTE_ATTACK, NOTE_RELEASE, amplitude, [&](double) {
      phase += TWO_PI * f / MIX_RATE;
      return NOTE_FUNDAMENTAL * std::sin(phase) + NOTE_OCTAVE * std::sin(2.0 * phase);
    });
  }
  return out;
}

// Uniform in [-1, 1).
double AudioManager::_noise() {
  constexpr double TWO_POW_MINUS_32 = 1.0 / 4294967296.0;
  return static_cast<double>(_random()) * TWO_POW_MINUS_32 * 2.0 - 1.0;
}

}  // namespace vx
