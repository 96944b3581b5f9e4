// The game's sound service: plays music and effects by name. Each name first looks for a packed
// audio file; when there is none the sound is synthesised, so the game is complete without assets.
#pragma once

#include "engine/audio/audio_player.h"
#include "engine/audio/audio_stream.h"
#include "engine/audio/mixer.h"
#include "game/core/settings_access.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vx {

// The two switches of the settings record.
struct AudioSwitches {
  bool music_enabled = true;
  bool sound_enabled = true;
};

// Reads "music" and "sound" from the settings record; a missing, non-boolean value or a settings
// value that is not an object leaves the switch on.
[[nodiscard]] AudioSwitches read_audio_switches(const nlohmann::json& settings);
// The same, from the save's settings record (SaveManager is one SettingsAccess).
[[nodiscard]] AudioSwitches read_audio_switches(const SettingsAccess& settings);

class AudioManager {
public:
  static constexpr int MIX_RATE = 22050;
  static constexpr int SFX_POOL_SIZE = 8;
  static constexpr float MUSIC_VOLUME_DB = -6.0f;
  static constexpr float SFX_VOLUME_DB = 0.0f;

  // Effect and music names with their files, relative to the packed-asset folder. A sound name
  // becomes a file name only through these tables.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 13> SFX_PATHS{{
      {"click", "audio/sfx/click.wav"},     {"swap", "audio/sfx/swap.wav"},
      {"match", "audio/sfx/match.wav"},     {"special", "audio/sfx/special.wav"},
      {"bomb", "audio/sfx/bomb.wav"},       {"rocket", "audio/sfx/rocket.wav"},
      {"combo", "audio/sfx/combo.wav"},     {"damage", "audio/sfx/damage.wav"},
      {"ability", "audio/sfx/ability.wav"}, {"victory", "audio/sfx/victory.wav"},
      {"defeat", "audio/sfx/defeat.wav"},   {"chest", "audio/sfx/chest.wav"},
      {"reward", "audio/sfx/reward.wav"},
  }};
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> MUSIC_PATHS{{
      {"menu", "audio/music/menu.ogg"},
      {"battle", "audio/music/battle.ogg"},
      {"victory", "audio/music/victory.ogg"},
      {"defeat", "audio/music/defeat.ogg"},
  }};

  // Reads one packed asset by its relative name; nothing when it is absent (eng::Assets::read fits).
  using AssetReader = std::function<std::optional<std::string>(std::string_view name)>;
  // The game's looks generator (never a board's): one 32-bit draw per call, for the noise of generated sounds.
  using RandomSource = std::function<std::uint32_t()>;

  // An empty reader means no packed assets; an empty random source means a private PCG32, seeded fixed.
  AudioManager(eng::Mixer& mixer, AudioSwitches switches, AssetReader read_asset = {},
               RandomSource looks_random = {});
  ~AudioManager();
  AudioManager(const AudioManager&) = delete;
  AudioManager& operator=(const AudioManager&) = delete;

  // With sound off: nothing at all. Otherwise the next effect player in turn plays the sound from its
  // start, cutting off whatever that player was still sounding.
  void play_sfx(std::string_view name);
  // With music off: nothing. The music already playing is not restarted; anything else starts over.
  void play_music(std::string_view name);
  void stop_music();
  // Off also stops the music; on starts nothing.
  void set_music_enabled(bool v);
  // Effects already sounding play to their end.
  void set_sound_enabled(bool v);

  [[nodiscard]] bool music_enabled() const { return _music_enabled; }
  [[nodiscard]] bool sound_enabled() const { return _sound_enabled; }

  // The stream for a name: cached, else loaded from its asset, else generated; cached under the name.
  [[nodiscard]] eng::AudioStreamRef sfx_stream(std::string_view name);
  [[nodiscard]] eng::AudioStreamRef music_stream(std::string_view name);

  [[nodiscard]] bool has_cached_sfx(std::string_view name) const { return _sfx_cache.count(name) > 0; }
  [[nodiscard]] bool has_cached_music(std::string_view name) const { return _music_cache.count(name) > 0; }
  [[nodiscard]] int next_player_index() const { return _next_player; }
  [[nodiscard]] const eng::AudioPlayer& music_player() const { return _music_player; }
  [[nodiscard]] const eng::AudioPlayer& sfx_player(int index) const;

  // The synthesised sounds, also for tools that write them out.
  [[nodiscard]] eng::AudioStream generate_sfx(std::string_view name);
  [[nodiscard]] eng::AudioStream generate_music(std::string_view name);

private:
  using Cache = std::map<std::string, eng::AudioStreamRef, std::less<>>;
  enum class Kind { SFX, MUSIC };

  eng::AudioStreamRef _lookup(Kind kind, std::string_view name);
  std::optional<eng::AudioStream> _load_asset(Kind kind, std::string_view name);

  template <class Signal>
  static void _render(std::vector<std::int16_t>& out, double duration, double attack, double release_ratio,
                      double amplitude, Signal&& signal);
  [[nodiscard]] static double _env(double t, double duration, double attack, double release_ratio);
  [[nodiscard]] eng::AudioStream _wav_tone(const std::vector<double>& frequencies, double duration, double amplitude);
  [[nodiscard]] eng::AudioStream _wav_chord(const std::vector<double>& frequencies, double duration, double amplitude);
  [[nodiscard]] eng::AudioStream _wav_glide(double f0, double f1, double duration, double amplitude);
  [[nodiscard]] eng::AudioStream _wav_noise_boom(double duration, double amplitude);
  [[nodiscard]] eng::AudioStream _wav_melody(const std::vector<double>& notes, double note_length, double amplitude,
                                             bool loop);
  [[nodiscard]] double _noise();

  AssetReader _read_asset;
  RandomSource _random;
  eng::AudioPlayer _music_player;
  std::vector<eng::AudioPlayer> _sfx_players;
  Cache _sfx_cache;
  Cache _music_cache;
  int _next_player = 0;
  bool _music_enabled = true;
  bool _sound_enabled = true;
};

}  // namespace vx
