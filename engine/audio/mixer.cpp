// The software mixer: per-voice linear resampling, gain, loop wrap, and a clipped mono sum.
#include "engine/audio/mixer.h"

#include "engine/core/log.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Plays voices into a block of 16-bit mono samples. Callers hold VoiceId handles, which are
// checked against the slot's generation before use, and set_stream, play and stop only change the
// slot's state. The sound is made in mix(), which lets the playing voices add themselves to a
// float buffer and then clips the sum once. Each voice keeps its own position between blocks, so
// consecutive calls to mix() join up.
constexpr std::string_view TAG = "[Audio.Mixer]";
constexpr std::uint64_t ONE = std::uint64_t{1} << 32;  // one source sample in 32.32 fixed point
constexpr float FRACTION_SCALE = 1.0f / 4294967296.0f;

// -20 dB gives 0.1 and 0 dB gives 1; at -80 dB and below the result is exactly 0.
float db_to_gain(float db) {
  return db <= Mixer::SILENT_DB ? 0.0f : std::pow(10.0f, db / 20.0f);
}

// The limits are tested before the cast, since converting a float outside the 16-bit range is
// undefined. A sum of 40000 becomes 32767.
std::int16_t clip(float v) {
  const float r = std::round(v);
  if (r >= 32767.0f) return 32767;
  if (r <= -32768.0f) return -32768;
  return static_cast<std::int16_t>(r);
}

const AudioStreamRef NO_STREAM;

}  // namespace

// A refused rate leaves the member's default of DEFAULT_RATE in place.
Mixer::Mixer(int output_rate) { set_output_rate(output_rate); }

// Reuses the first dead slot before growing the list. If slot 2 was released at generation 1, the
// new handle is {2, 2}, and the old {2, 1} no longer passes is_valid(). Growing may move the
// slots, so a reference obtained from stream() must not be kept across this call.
VoiceId Mixer::create_voice() {
  for (std::size_t i = 0; i < _voices.size(); ++i) {
    if (!_voices[i].alive) {
      Voice& v = _voices[i];
      const std::uint32_t generation = v.generation + 1;
      v = Voice{};
      v.generation = generation;
      v.alive = true;
      return {static_cast<std::uint32_t>(i), generation};
    }
  }
  Voice v;
  v.generation = 1;
  v.alive = true;
  _voices.push_back(std::move(v));
  return {static_cast<std::uint32_t>(_voices.size() - 1), 1};
}

// The generation stays in the slot, as create_voice() counts on from it.
void Mixer::release_voice(VoiceId id) {
  Voice* v = _voice(id);
  if (v == nullptr) return;
  v->stream.reset();
  v->playing = false;
  v->alive = false;
}

void Mixer::set_stream(VoiceId id, AudioStreamRef stream) {
  Voice* v = _voice(id);
  if (v == nullptr) return;
  v->stream = std::move(stream);
  v->playing = false;
  v->position = 0;
}

void Mixer::set_gain_db(VoiceId id, float gain_db) {
  Voice* v = _voice(id);
  if (v == nullptr) return;
  v->gain_db = gain_db;
  v->gain = db_to_gain(gain_db);
}

void Mixer::play(VoiceId id) {
  Voice* v = _voice(id);
  if (v == nullptr) return;
  v->position = 0;
  // _mix_voice relies on this test: a playing voice has a stream with at least one sample and a
  // positive rate.
  v->playing = v->stream != nullptr && !v->stream->samples.empty() && v->stream->sample_rate > 0;
  // The listener also hears of a stream that cannot sound, such as one without samples, but not of
  // a voice without a stream.
  if (v->stream != nullptr && _start_listener) _start_listener(VoiceStart{v->stream.get(), v->gain_db});
}

void Mixer::stop(VoiceId id) {
  Voice* v = _voice(id);
  if (v == nullptr) return;
  v->playing = false;
  v->position = 0;
}

const AudioStreamRef& Mixer::stream(VoiceId id) const {
  const Voice* v = _voice(id);
  return v != nullptr ? v->stream : NO_STREAM;
}

float Mixer::gain_db(VoiceId id) const {
  const Voice* v = _voice(id);
  return v != nullptr ? v->gain_db : SILENT_DB;
}

bool Mixer::is_playing(VoiceId id) const {
  const Voice* v = _voice(id);
  return v != nullptr && v->playing;
}

bool Mixer::is_valid(VoiceId id) const {
  return id.index < _voices.size() && _voices[id.index].alive && _voices[id.index].generation == id.generation;
}

int Mixer::voice_count() const {
  return static_cast<int>(std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.alive; }));
}

void Mixer::set_output_rate(int rate) {
  if (rate <= 0) {
    static LogOnce once;
    once.error(TAG, "refused output rate ", rate, "; keeping ", _output_rate, " Hz");
    return;
  }
  _output_rate = rate;
}

void Mixer::mix(std::span<std::int16_t> out) {
  // The scratch buffer may be longer than this block, so only its first out.size() entries are
  // cleared and used.
  if (_acc.size() < out.size()) _acc.resize(out.size());
  const std::span<float> acc(_acc.data(), out.size());
  std::fill(acc.begin(), acc.end(), 0.0f);
  for (Voice& v : _voices) {
    if (v.alive && v.playing) _mix_voice(v, acc);
  }
  if (_master_muted) {
    std::fill(out.begin(), out.end(), std::int16_t{0});
    return;
  }
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = clip(acc[i]);
}

// Linear interpolation between neighbouring source samples. A looping stream's last sample leads
// into its first; a one-shot stream fades into silence after its last.
void Mixer::_mix_voice(Voice& v, std::span<float> acc) {
  const std::vector<std::int16_t>& s = v.stream->samples;
  const std::uint64_t n = s.size();
  const std::uint64_t end = n * ONE;
  // Source samples per output sample in 32.32: 22050 Hz into 44100 Hz gives 0.5, stored as
  // 2147483648. With samples 100 and 200 at unit gain, a one-shot stream then yields 100, 150,
  // 200, 100 and ends; a looping one has 150 in fourth place. Being worked out per block, it
  // follows a changed output rate at the next mix().
  const std::uint64_t step = (static_cast<std::uint64_t>(v.stream->sample_rate) << 32) / _output_rate;
  const bool loop = v.stream->loop;
  for (float& a : acc) {
    if (v.position >= end) {
      if (!loop) {
        v.playing = false;
        return;
      }
      // A remainder, not one subtraction, because a step can be longer than a very short loop.
      v.position %= end;
    }
    const std::uint64_t index = v.position >> 32;
    const float s0 = s[index];
    const float s1 = index + 1 < n ? s[index + 1] : (loop ? s[0] : 0.0f);
    const float frac = static_cast<float>(v.position & (ONE - 1)) * FRACTION_SCALE;
    a += (s0 + (s1 - s0) * frac) * v.gain;
    v.position += step;
  }
  // A sound that ends exactly with the block is marked finished now, not at the next mix().
  if (!loop && v.position >= end) v.playing = false;
}

Mixer::Voice* Mixer::_voice(VoiceId id) {
  if (!is_valid(id)) {
    static LogOnce once;
    once.error(TAG, "a dead or unknown voice was used; keep the handle of a voice you created");
    return nullptr;
  }
  return &_voices[id.index];
}

// The const lookup does not log, so queries on a dead handle quietly get their fallback value.
const Mixer::Voice* Mixer::_voice(VoiceId id) const {
  return is_valid(id) ? &_voices[id.index] : nullptr;
}

}  // namespace eng
