// OGG Vorbis through stb_vorbis. The decoder's code lives in the system's prebuilt libstb; only its
// declarations are taken here, so its warnings stay out of our build.
#include "engine/audio/audio_codec.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <climits>
#include <cstdlib>
#include <memory>

namespace eng {

namespace {
struct FreeDeleter {
  void operator()(short* p) const { std::free(p); }
};
}  // namespace

AudioDecodeResult decode_ogg(std::string_view bytes, std::string_view name) {
  if (bytes.size() < 4 || bytes.substr(0, 4) != "OggS") return {std::nullopt, "not_ogg"};
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return {std::nullopt, "too_large"};
  int channels = 0;
  int rate = 0;
  short* raw = nullptr;
  const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                              static_cast<int>(bytes.size()), &channels, &rate, &raw);
  const std::unique_ptr<short, FreeDeleter> output(raw);
  if (frames < 0 || output == nullptr) return {std::nullopt, "bad_vorbis"};
  if (channels < 1 || rate < 1) return {std::nullopt, "bad_format"};
  AudioStream stream;
  stream.name = std::string(name);
  stream.sample_rate = rate;
  stream.samples.resize(static_cast<std::size_t>(frames));
  for (int f = 0; f < frames; ++f) {
    int sum = 0;
    for (int c = 0; c < channels; ++c) sum += output.get()[static_cast<std::size_t>(f) * channels + c];
    stream.samples[static_cast<std::size_t>(f)] = static_cast<std::int16_t>(sum / channels);
  }
  return {std::move(stream), {}};
}

}  // namespace eng
