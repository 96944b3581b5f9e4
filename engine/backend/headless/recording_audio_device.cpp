// The headless sound output: the mix rendered into memory, and a log of what was started.
#include "engine/backend/headless/recording_audio_device.h"

#include <cmath>

namespace eng {

// Stands in for a sound card by pulling the mix from the mixer into memory. update turns elapsed
// time into whole frames and passes them to render, while the start listener fills the log of
// sounds. The listener captures this device, so the destructor must remove it, and the mixer must
// outlive the device.
RecordingAudioDevice::RecordingAudioDevice(Mixer& mixer, int rate, RecordSamples keep) : _mixer(mixer), _keep(keep) {
  _mixer.set_output_rate(rate);
  _mixer.set_start_listener([this](const VoiceStart& s) {
    _started.push_back(StartedSound{s.stream->name, s.stream, s.gain_db, s.stream->loop});
  });
}

RecordingAudioDevice::~RecordingAudioDevice() { _mixer.set_start_listener({}); }

void RecordingAudioDevice::update(double dt) {
  // Written this way round, the test also turns away NaN.
  if (!(dt > 0.0)) return;
  const double want = dt * _mixer.output_rate() + _carry;
  const double whole = std::floor(want);
  _carry = want - whole;
  if (whole >= 1.0) (void)render(static_cast<int>(whole));
}

std::vector<std::int16_t> RecordingAudioDevice::render(int frames) {
  if (frames <= 0) return {};
  _scratch.resize(static_cast<std::size_t>(frames));
  _mixer.mix(_scratch);
  _rendered += frames;
  if (_keep == RecordSamples::KEEP) _samples.insert(_samples.end(), _scratch.begin(), _scratch.end());
  return _scratch;
}

// The rendered frame count and the carried fraction are kept.
void RecordingAudioDevice::clear() {
  _samples.clear();
  _started.clear();
}

}  // namespace eng
