// SDL audio output through SDL_QueueAudio, pumped once per frame.
#include "engine/backend/sdl/sdl_audio_device.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
// Plays the mixer's output by keeping a short queue of 16-bit samples on an SDL device. open()
// settles the rate and channel count with the device and passes the rate to the mixer. Each
// update() then measures what is still queued, mixes only the shortfall in mono and, for more than
// one channel, copies each sample across them. A failed open() leaves _device at 0, which turns
// update() into a no-op.
constexpr std::string_view TAG = "[Audio.Device]";
constexpr Uint16 DEVICE_BUFFER_FRAMES = 1024;
}  // namespace

SdlAudioDevice::SdlAudioDevice(Mixer& mixer) : _mixer(mixer) {}

SdlAudioDevice::~SdlAudioDevice() { close(); }

bool SdlAudioDevice::open() {
  if (_device != 0) return true;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      log_warning(TAG, "no audio (", SDL_GetError(), "); playing silently");
      return false;
    }
    // Set only when this object started the subsystem, so close() leaves alone audio that other
    // code had initialised.
    _subsystem_started = true;
  }
  SDL_AudioSpec want{};
  want.freq = _mixer.output_rate();
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = DEVICE_BUFFER_FRAMES;
  want.callback = nullptr;  // queued from the main loop
  SDL_AudioSpec have{};
  // The device may pick its own rate and channel count; the mixer resamples and we copy channels.
  _device = SDL_OpenAudioDevice(nullptr, 0, &want, &have,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
  if (_device == 0) {
    log_warning(TAG, "no audio device (", SDL_GetError(), "); playing silently");
    // There is no device to close here, but a subsystem started above still has to be released.
    close();
    return false;
  }
  _rate = have.freq;
  _channels = std::max<int>(1, have.channels);
  _mixer.set_output_rate(_rate);
  // SDL opens devices paused; without this the queue would fill to the target and never drain.
  SDL_PauseAudioDevice(_device, 0);
  log_info(TAG, "opened ", SDL_GetCurrentAudioDriver(), " at ", _rate, " Hz, ", _channels, " channel(s)");
  return true;
}

void SdlAudioDevice::close() {
  if (_device != 0) {
    SDL_CloseAudioDevice(_device);
    _device = 0;
  }
  if (_subsystem_started) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    _subsystem_started = false;
  }
}

void SdlAudioDevice::update(double /*dt*/) {
  if (_device == 0) return;
  const auto frame_bytes = static_cast<Uint32>(sizeof(std::int16_t) * _channels);
  const Uint32 queued_frames = SDL_GetQueuedAudioSize(_device) / frame_bytes;
  // At 48000 Hz the target is 3840 frames, so with 1000 still queued, 2840 are mixed.
  const auto target = static_cast<Uint32>(std::lround(QUEUE_AHEAD_SECONDS * _rate));
  if (queued_frames >= target) return;
  const std::size_t frames = target - queued_frames;
  // The buffer only grows and can be longer than this call needs; the span limits the mix to the
  // needed part.
  if (_mono.size() < frames) _mono.resize(frames);
  const std::span<std::int16_t> mono(_mono.data(), frames);
  _mixer.mix(mono);
  const std::int16_t* data = mono.data();
  if (_channels > 1) {
    const std::size_t total = frames * static_cast<std::size_t>(_channels);
    if (_interleaved.size() < total) _interleaved.resize(total);
    for (std::size_t f = 0; f < frames; ++f) {
      std::fill_n(_interleaved.begin() + static_cast<std::ptrdiff_t>(f * _channels), _channels, mono[f]);
    }
    data = _interleaved.data();
  }
  if (SDL_QueueAudio(_device, data, static_cast<Uint32>(frames) * frame_bytes) != 0) {
    static LogOnce once;
    once.warning(TAG, "queueing sound failed (", SDL_GetError(), ")");
  }
}

}  // namespace eng
