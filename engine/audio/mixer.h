// The software mixer: voices that play shared sample buffers into one mono output, and a master bus
// that can be muted. It has no thread of its own; a device asks it for samples from the main loop.
#pragma once

#include "engine/audio/audio_stream.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace eng {

// A voice slot; the generation tells a released and reused slot from the one the handle was made for.
struct VoiceId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  constexpr bool operator==(const VoiceId&) const = default;
};

// What a voice started with, for recordings and tests.
struct VoiceStart {
  const AudioStream* stream = nullptr;
  float gain_db = 0.0f;
};

class Mixer {
public:
  static constexpr int DEFAULT_RATE = AudioStream::DEFAULT_RATE;
  // Gains at or below this are treated as silence rather than computed.
  static constexpr float SILENT_DB = -80.0f;

  explicit Mixer(int output_rate = DEFAULT_RATE);

  [[nodiscard]] VoiceId create_voice();
  // Stops the voice and frees its slot; the handle is dead afterwards.
  void release_voice(VoiceId voice);

  // A new stream stops the voice; play() starts it from the first sample.
  void set_stream(VoiceId voice, AudioStreamRef stream);
  void set_gain_db(VoiceId voice, float gain_db);
  // From the first sample, also when already playing (the sound restarts).
  void play(VoiceId voice);
  void stop(VoiceId voice);

  [[nodiscard]] const AudioStreamRef& stream(VoiceId voice) const;
  [[nodiscard]] float gain_db(VoiceId voice) const;
  [[nodiscard]] bool is_playing(VoiceId voice) const;
  [[nodiscard]] bool is_valid(VoiceId voice) const;
  [[nodiscard]] int voice_count() const;

  // The master mute silences the output only: voices keep running, so a sound that would have ended
  // during the mute has ended when it lifts, and music goes on from where it would have been.
  void set_master_muted(bool muted) { _master_muted = muted; }
  [[nodiscard]] bool is_master_muted() const { return _master_muted; }

  void set_output_rate(int rate);
  [[nodiscard]] int output_rate() const { return _output_rate; }

  // Fills out with the next out.size() samples of the mix at the output rate. Voices sum, and the sum
  // is clipped to the 16-bit range.
  void mix(std::span<std::int16_t> out);

  // Called on every play(), for recording devices.
  void set_start_listener(std::function<void(const VoiceStart&)> listener) { _start_listener = std::move(listener); }

private:
  struct Voice {
    AudioStreamRef stream;
    float gain_db = 0.0f;
    float gain = 1.0f;
    std::uint64_t position = 0;  // in source samples, 32.32 fixed point, so long loops never drift
    std::uint32_t generation = 0;
    bool alive = false;
    bool playing = false;
  };

  [[nodiscard]] Voice* _voice(VoiceId id);
  [[nodiscard]] const Voice* _voice(VoiceId id) const;
  void _mix_voice(Voice& voice, std::span<float> acc);

  std::vector<Voice> _voices;
  std::vector<float> _acc;  // scratch, grown once and reused so mixing does not allocate
  std::function<void(const VoiceStart&)> _start_listener;
  int _output_rate = DEFAULT_RATE;
  bool _master_muted = false;
};

}  // namespace eng
