// A player of one stream at a time on the mixer's master bus: the stream, a volume in dB, play and stop.
#pragma once

#include "engine/audio/audio_stream.h"
#include "engine/audio/mixer.h"

namespace eng {

class AudioPlayer {
public:
  explicit AudioPlayer(Mixer& mixer, float volume_db = 0.0f);
  ~AudioPlayer();
  AudioPlayer(AudioPlayer&& other) noexcept;
  AudioPlayer& operator=(AudioPlayer&&) = delete;
  AudioPlayer(const AudioPlayer&) = delete;
  AudioPlayer& operator=(const AudioPlayer&) = delete;

  // Replacing the stream stops what was playing.
  void set_stream(AudioStreamRef stream);
  void set_volume_db(float volume_db);
  // Starts from the first sample, cutting off whatever the player was sounding.
  void play();
  void stop();

  [[nodiscard]] const AudioStreamRef& stream() const;
  [[nodiscard]] float volume_db() const { return _volume_db; }
  [[nodiscard]] bool is_playing() const;

private:
  Mixer* _mixer = nullptr;  // null once moved from
  VoiceId _voice;
  float _volume_db = 0.0f;
};

}  // namespace eng
