// Turning audio asset files into streams: WAV (PCM 8- and 16-bit) and OGG Vorbis, any channel count
// mixed down to mono, kept at the file's own rate. Also writes a stream back out as a 16-bit WAV.
#pragma once

#include "engine/audio/audio_stream.h"

#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct AudioDecodeResult {
  std::optional<AudioStream> stream;
  std::string_view error;  // a short code when stream is empty: "truncated", "not_pcm", ...
};

// Picks the decoder by the file's first bytes, not by its name.
[[nodiscard]] AudioDecodeResult decode_audio(std::string_view bytes, std::string_view name = {});
[[nodiscard]] AudioDecodeResult decode_wav(std::string_view bytes, std::string_view name = {});
[[nodiscard]] AudioDecodeResult decode_ogg(std::string_view bytes, std::string_view name = {});

// A RIFF/WAVE file: PCM, 16-bit, one channel, at the stream's rate.
[[nodiscard]] std::string encode_wav(const AudioStream& stream);

}  // namespace eng
