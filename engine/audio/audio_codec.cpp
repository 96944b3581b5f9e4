// WAV reading and writing, and the choice of decoder. Every read is bounds-checked: an asset that is
// cut short or lies about its sizes gives an error code, never a read past its end.
#include "engine/audio/audio_codec.h"

#include <cstdint>
#include <cstring>

namespace eng {

namespace {

// Turns the bytes of a sound file into a mono 16-bit stream and writes such a stream back as WAV.
// decode_audio looks at the leading magic and hands the bytes on unchanged to decode_wav or
// decode_ogg. decode_wav walks the chunk list, noting the format and the span of sample data, and
// converts only once both have been found and checked. Failures here leave through fail(), with an
// empty stream and a short code.
constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;
constexpr int MAX_CHANNELS = 8;

// Little-endian; the caller must have checked that at + 1 is inside b. The casts to unsigned char
// keep a byte of 0x80 or more from being sign-extended over the other half.
std::uint16_t read_u16(std::string_view b, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) |
                                    (static_cast<unsigned char>(b[at + 1]) << 8));
}

// The high half is widened before the shift: a 16-bit value would be promoted to int, where 0x8000
// or more shifted by 16 does not fit.
std::uint32_t read_u32(std::string_view b, std::size_t at) {
  return static_cast<std::uint32_t>(read_u16(b, at)) | (static_cast<std::uint32_t>(read_u16(b, at + 2)) << 16);
}

void put_u16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

void put_u32(std::string& out, std::uint32_t v) {
  put_u16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  put_u16(out, static_cast<std::uint16_t>(v >> 16));
}

// The result keeps only a view of the code, so pass a literal or other text that outlives it.
AudioDecodeResult fail(std::string_view error) { return {std::nullopt, error}; }

struct WavFormat {
  std::uint16_t channels = 0;
  std::uint32_t rate = 0;
  std::uint16_t bits = 0;
};

}  // namespace

AudioDecodeResult decode_audio(std::string_view bytes, std::string_view name) {
  if (bytes.size() >= 12 && bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WAVE") return decode_wav(bytes, name);
  if (bytes.size() >= 4 && bytes.substr(0, 4) == "OggS") return decode_ogg(bytes, name);
  return fail("unknown_format");
}

AudioDecodeResult decode_wav(std::string_view bytes, std::string_view name) {
  if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return fail("not_wav");
  std::optional<WavFormat> format;
  std::string_view data;
  bool have_data = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string_view id = bytes.substr(at, 4);
    const std::uint32_t size = read_u32(bytes, at + 4);
    const std::size_t body = at + 8;
    // The loop test keeps body within bytes.size(), so this subtraction cannot wrap, as body +
    // size could where size_t has 32 bits.
    if (size > bytes.size() - body) {
      // Some writers leave the data size at its maximum when streaming; take what is there.
      if (id != "data") return fail("truncated");
      data = bytes.substr(body);
      have_data = true;
      break;
    }
    if (id == "fmt ") {
      // The fields read below reach up to body + 15, so 16 bytes are the least that will do.
      if (size < 16) return fail("bad_format_chunk");
      std::uint16_t tag = read_u16(bytes, body);
      if (tag == FORMAT_EXTENSIBLE && size >= 26) tag = read_u16(bytes, body + 24);  // sub-format GUID's first word
      if (tag != FORMAT_PCM) return fail("not_pcm");
      format = WavFormat{read_u16(bytes, body + 2), read_u32(bytes, body + 4), read_u16(bytes, body + 14)};
    } else if (id == "data") {
      data = bytes.substr(body, size);
      have_data = true;
    }
    // A chunk of 5 bytes moves at by 8 + 5 + 1 = 14. Fewer than 8 bytes left at the end are
    // ignored, and a repeated chunk replaces the earlier one.
    at = body + size + (size & 1);  // chunks are padded to an even length
  }
  if (!format) return fail("no_format_chunk");
  if (!have_data) return fail("no_data_chunk");
  if (format->channels < 1 || format->channels > MAX_CHANNELS) return fail("bad_channels");
  if (format->rate < 1 || format->rate > 384000) return fail("bad_rate");
  if (format->bits != 8 && format->bits != 16) return fail("unsupported_bits");

  const std::size_t bytes_per_sample = format->bits / 8;
  const std::size_t frame_size = bytes_per_sample * format->channels;
  // The checks above keep frame_size between 1 and 16. A partial frame at the end is dropped: 10
  // bytes of 16-bit stereo give 10 / 4 = 2 frames.
  const std::size_t frames = data.size() / frame_size;
  AudioStream stream;
  stream.name = std::string(name);
  stream.sample_rate = static_cast<int>(format->rate);
  stream.samples.resize(frames);
  for (std::size_t f = 0; f < frames; ++f) {
    int sum = 0;
    for (std::size_t c = 0; c < format->channels; ++c) {
      const std::size_t p = f * frame_size + c * bytes_per_sample;
      // 8-bit WAV is unsigned around 128; 16-bit is signed.
      sum += format->bits == 8 ? (static_cast<int>(static_cast<unsigned char>(data[p])) - 128) * 256
                               : static_cast<int>(static_cast<std::int16_t>(read_u16(data, p)));
    }
    // The average always fits 16 bits again. Division truncates toward zero: 100 and -51 give 49 /
    // 2 = 24.
    stream.samples[f] = static_cast<std::int16_t>(sum / static_cast<int>(format->channels));
  }
  return {std::move(stream), {}};
}

std::string encode_wav(const AudioStream& stream) {
  const auto data_size = static_cast<std::uint32_t>(stream.samples.size() * 2);
  const auto rate = static_cast<std::uint32_t>(stream.sample_rate);
  std::string out;
  out.reserve(44 + data_size);
  out += "RIFF";
  // The RIFF size leaves out the file's first 8 bytes, hence 44 - 8 = 36 plus the data. Three
  // samples make 6 data bytes, 42 here and a file of 50.
  put_u32(out, 36 + data_size);
  out += "WAVEfmt ";
  put_u32(out, 16);
  put_u16(out, FORMAT_PCM);
  put_u16(out, 1);         // channels
  put_u32(out, rate);
  put_u32(out, rate * 2);  // bytes per second
  put_u16(out, 2);         // bytes per frame
  put_u16(out, 16);        // bits
  out += "data";
  put_u32(out, data_size);
  for (const std::int16_t s : stream.samples) put_u16(out, static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace eng
