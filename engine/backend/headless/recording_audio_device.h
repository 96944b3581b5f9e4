// A sound output for tests and tools: renders the mix into memory on demand (or as the fake clock
// advances) and notes every sound that was started, with its stream, gain and loop flag.
#pragma once

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eng {

struct StartedSound {
  std::string name;  // the stream's name
  const AudioStream* stream = nullptr;  // for identity only: the stream may be gone later
  float gain_db = 0.0f;
  bool loop = false;
};

enum class RecordSamples { KEEP, DISCARD };

class RecordingAudioDevice : public AudioDevice {
public:
  // Sets the mixer to rate and listens to it for started sounds. With DISCARD the mix is still
  // rendered (so voices advance and end) but not kept, for long headless runs.
  explicit RecordingAudioDevice(Mixer& mixer, int rate = Mixer::DEFAULT_RATE,
                                RecordSamples keep = RecordSamples::KEEP);
  ~RecordingAudioDevice() override;
  RecordingAudioDevice(const RecordingAudioDevice&) = delete;
  RecordingAudioDevice& operator=(const RecordingAudioDevice&) = delete;

  // Renders dt seconds of sound; fractions of a sample carry over to the next call.
  void update(double dt) override;
  [[nodiscard]] bool is_open() const override { return true; }

  // Renders exactly frames samples and returns them (they are also appended to samples()).
  std::vector<std::int16_t> render(int frames);

  [[nodiscard]] const std::vector<std::int16_t>& samples() const { return _samples; }
  [[nodiscard]] const std::vector<StartedSound>& started() const { return _started; }
  [[nodiscard]] long long rendered_frames() const { return _rendered; }
  void clear();

private:
  Mixer& _mixer;
  RecordSamples _keep;
  std::vector<std::int16_t> _samples;
  std::vector<std::int16_t> _scratch;
  std::vector<StartedSound> _started;
  double _carry = 0.0;  // part of a sample owed from earlier updates
  long long _rendered = 0;
};

}  // namespace eng
