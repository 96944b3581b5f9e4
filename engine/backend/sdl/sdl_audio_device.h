// The real sound output: an SDL audio device fed from the main loop with SDL_QueueAudio, so the mixer
// never runs on another thread (the browser build has none). When no device opens, which is normal
// on a machine without sound, the game carries on silently.
#pragma once

#include "engine/audio/audio_device.h"
#include "engine/audio/mixer.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace eng {

class SdlAudioDevice : public AudioDevice {
public:
  // How much mixed sound is kept queued ahead of the speaker: enough to ride out a slow frame or two,
  // short enough that a tap's click is not heard late.
  static constexpr double QUEUE_AHEAD_SECONDS = 0.08;

  explicit SdlAudioDevice(Mixer& mixer);
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // Opens the default output and sets the mixer to its rate. False (with one log line) when there is
  // no usable device; the device then stays closed and update() does nothing.
  [[nodiscard]] bool open();
  void close();

  // Tops SDL's queue up to QUEUE_AHEAD_SECONDS of sound.
  void update(double dt) override;
  [[nodiscard]] bool is_open() const override { return _device != 0; }

  [[nodiscard]] int rate() const { return _rate; }
  [[nodiscard]] int channels() const { return _channels; }

private:
  Mixer& _mixer;
  SDL_AudioDeviceID _device = 0;
  int _rate = 0;
  int _channels = 0;
  bool _subsystem_started = false;
  std::vector<std::int16_t> _mono;         // scratch, reused every frame
  std::vector<std::int16_t> _interleaved;  // scratch for devices with more than one channel
};

}  // namespace eng
