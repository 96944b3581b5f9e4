// Reading WAV and OGG assets into mono streams, and writing WAV back out.
#include "engine/audio/audio_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

namespace eng {
namespace {

// Builds WAV bytes by hand, independently of encode_wav, so the two cannot share a mistake.
struct WavBuilder {
  std::uint16_t format = 1;
  std::uint16_t channels = 1;
  // The expected sample rates in the first test's table rest on this default, which stereo16 alone
  // replaces with 44100.
  std::uint32_t rate = 22050;
  std::uint16_t bits = 16;
  std::string data;
  std::string extra_chunks;   // inserted between "fmt " and "data"
  bool extensible = false;    // 40-byte format chunk whose sub-format names PCM
  // Negative means the data chunk states its real byte count; zero or more is written in its
  // place, while the bytes themselves stay as they are.
  long data_size_override = -1;

  // Appends the low 16 bits of v, low byte first, as RIFF requires: 22050 is 0x5622 and goes out
  // as 22 56. The masks drop higher bits, which lets u32 pass its halves through here.
  static void u16(std::string& s, std::uint32_t v) {
    s.push_back(static_cast<char>(v & 0xFF));
    s.push_back(static_cast<char>((v >> 8) & 0xFF));
  }
  // The low half goes first, which makes the four bytes little-endian whatever the byte order of
  // the host.
  static void u32(std::string& s, std::uint32_t v) {
    u16(s, v & 0xFFFF);
    u16(s, v >> 16);
  }
  // Negative values wrap to their two's complement bits: -1000 becomes 0xFC18 and is stored as 18
  // FC. For stereo the values are given interleaved, left then right. Returning the builder allows
  // a chain on a temporary that ends in bytes().
  WavBuilder& samples16(std::initializer_list<int> values) {
    for (const int v : values) u16(data, static_cast<std::uint16_t>(v));
    return *this;
  }
  std::string bytes() const {
    std::string fmt;
    // An extensible header carries the tag 0xFFFE here, and the real format code moves into the
    // sub-format below.
    u16(fmt, extensible ? 0xFFFE : format);
    u16(fmt, channels);
    u32(fmt, rate);
    // Bytes per second: 22050 * 1 * 16 / 8 = 44100 for the defaults. The next field is the bytes
    // per frame, here 2.
    u32(fmt, rate * channels * bits / 8);
    u16(fmt, channels * bits / 8);
    u16(fmt, bits);
    if (extensible) {
      u16(fmt, 22);         // extension size
      u16(fmt, bits);       // valid bits
      u32(fmt, 0);          // channel mask
      u16(fmt, format);     // first two bytes of the sub-format GUID
      // Fills the GUID up to its 16 bytes, which brings the chunk to 16 + 2 + 2 + 4 + 16 = 40.
      fmt.append(14, '\0');
    }
    std::string body = "WAVE";
    body += "fmt ";
    u32(body, static_cast<std::uint32_t>(fmt.size()));
    body += fmt;
    // Inserted as given, so the caller supplies each chunk's header, size and pad byte.
    body += extra_chunks;
    body += "data";
    u32(body, data_size_override >= 0 ? static_cast<std::uint32_t>(data_size_override)
                                      : static_cast<std::uint32_t>(data.size()));
    body += data;
    std::string out = "RIFF";
    // The RIFF size counts what follows it, "WAVE" included. A default builder without samples
    // gives 4 + 24 + 8 = 36, a file of 44 bytes.
    u32(out, static_cast<std::uint32_t>(body.size()));
    return out + body;
  }
};

TEST(AudioCodec, decodes_pcm_wav_layouts_to_mono) {
  struct Case {
    const char* name;
    WavBuilder wav;
    std::vector<std::int16_t> expected;
    int rate;
  };
  WavBuilder mono16;
  mono16.samples16({0, 1000, -1000, 32767, -32768});

  WavBuilder stereo16;
  stereo16.channels = 2;
  stereo16.rate = 44100;
  // Three frames of two samples, each averaged: (1000 + 3000) / 2 = 2000 and (-2000 + 0) / 2 =
  // -1000. The last pair adds up to 65534, so the sum has to be held in more than 16 bits to come
  // out as 32767.
  stereo16.samples16({1000, 3000, -2000, 0, 32767, 32767});

  WavBuilder mono8;
  mono8.bits = 8;
  // Eight-bit WAV is unsigned with its middle at 128, so a byte b becomes (b - 128) * 256: 0xFF
  // gives 32512, 0x00 gives -32768 and 0x40 gives -16384. The list of characters keeps the zero
  // byte, at which a plain C string would end.
  mono8.data = std::string{'\x80', '\xFF', '\x00', '\x40'};

  WavBuilder with_list;  // an odd-sized chunk before the data, padded to even length
  // The stated size is 3 but the chunk takes 4 bytes; a reader that skips only 3 looks for the
  // next chunk one byte early and misses "data". The literal is split because \x00 followed by
  // "abc" would be read as one long hex escape, and the length 12 is passed because of the zeros
  // inside.
  with_list.extra_chunks = std::string("LIST\x03\x00\x00\x00" "abc\x00", 12);
  with_list.samples16({7, -7});

  WavBuilder extensible;
  extensible.extensible = true;
  extensible.samples16({123, -456});

  WavBuilder open_ended;  // streamed writers leave the data size at its largest
  open_ended.samples16({5, 6, 7});
  open_ended.data_size_override = 0xFFFFFFFF;

  const Case cases[] = {
      {"16-bit mono", mono16, {0, 1000, -1000, 32767, -32768}, 22050},
      {"16-bit stereo averaged", stereo16, {2000, -1000, 32767}, 44100},
      {"8-bit unsigned", mono8, {0, 32512, -32768, -16384}, 22050},
      {"padded extra chunk", with_list, {7, -7}, 22050},
      {"extensible format", extensible, {123, -456}, 22050},
      {"open-ended data size", open_ended, {5, 6, 7}, 22050},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AudioDecodeResult r = decode_audio(c.wav.bytes(), "fixture.wav");
    // Has to be an ASSERT, since the lines below dereference the stream. It also prints the
    // decoder's reason when a case fails.
    ASSERT_TRUE(r.stream.has_value()) << r.error;
    EXPECT_EQ(r.stream->samples, c.expected);
    EXPECT_EQ(r.stream->sample_rate, c.rate);
    EXPECT_EQ(r.stream->name, "fixture.wav");
    EXPECT_FALSE(r.stream->loop);
  }
}

TEST(AudioCodec, refuses_broken_or_unsupported_files_with_a_reason) {
  struct Case {
    const char* name;
    std::string bytes;
    std::string_view error;
  };
  WavBuilder float32;
  float32.format = 3;
  float32.bits = 32;
  // Two whole 32-bit samples, so the format code is the only thing to refuse. The 24-bit case
  // below likewise holds two whole samples in 6 bytes.
  float32.data = std::string(8, '\0');
  WavBuilder bits24;
  bits24.bits = 24;
  bits24.data = std::string(6, '\0');
  WavBuilder no_channels;
  // The bytes per frame become 0 as well, so the count has to be refused before anything is
  // divided by it.
  no_channels.channels = 0;
  std::string cut = WavBuilder{}.samples16({1, 2, 3}).bytes();
  // The RIFF header, "WAVE" and the chunk's own header take 20 bytes, which leaves 10 of the 16
  // format bytes.
  cut.resize(30);  // inside the format chunk
  std::string no_data = WavBuilder{}.bytes();
  // Leaves 36 bytes that end cleanly after the format chunk, so the expected reason is the absent
  // chunk and not a truncated one.
  no_data.resize(no_data.size() - 8);  // drop the empty data chunk's header

  // The reasons are compared word for word, so renaming one in the decoder breaks this table. In
  // the last case "OggS" is enough to choose the Vorbis path, and the failure is then reported as
  // that path's own and not as an unknown format.
  const Case cases[] = {
      {"float samples", float32.bytes(), "not_pcm"},
      {"24-bit", bits24.bytes(), "unsupported_bits"},
      {"no channels", no_channels.bytes(), "bad_channels"},
      {"cut in the format chunk", cut, "truncated"},
      {"no data chunk", no_data, "no_data_chunk"},
      {"not audio at all", "hello, world", "unknown_format"},
      {"empty", "", "unknown_format"},
      {"ogg header with garbage", std::string("OggS") + std::string(64, '\x01'), "bad_vorbis"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AudioDecodeResult r = decode_audio(c.bytes);
    EXPECT_FALSE(r.stream.has_value());
    EXPECT_EQ(r.error, c.error);
  }
}

TEST(AudioCodec, encoded_wav_decodes_to_the_same_stream) {
  AudioStream s;
  s.sample_rate = 22050;
  // Steps of 977 that wrap at 65536 spread the samples over the 16-bit range, starting at its
  // lowest value: i = 0 gives -32768, i = 67 gives 32691 and i = 68 wraps to -31868.
  for (int i = 0; i < 300; ++i) s.samples.push_back(static_cast<std::int16_t>((i * 977) % 65536 - 32768));
  const std::string bytes = encode_wav(s);
  // A 44-byte header and 300 samples of 2 bytes.
  EXPECT_EQ(bytes.size(), 44u + 600u);
  const AudioDecodeResult r = decode_wav(bytes);
  ASSERT_TRUE(r.stream.has_value()) << r.error;
  EXPECT_EQ(r.stream->samples, s.samples);
  EXPECT_EQ(r.stream->sample_rate, 22050);
}

TEST(AudioCodec, decodes_a_stereo_ogg_vorbis_tone_to_mono) {
  // Binary mode keeps the bytes as they are on platforms that translate line ends in text files.
  std::ifstream in(std::string(VX_SOURCE_DIR) + "/tests/engine/audio/fixtures/tone_440_stereo.ogg", std::ios::binary);
  ASSERT_TRUE(in.good());
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const AudioDecodeResult r = decode_audio(bytes, "tone.ogg");
  ASSERT_TRUE(r.stream.has_value()) << r.error;
  EXPECT_EQ(r.stream->sample_rate, 22050);
  // A tenth of a second at 22050 Hz, with some room for the codec's block edges. Channels left
  // interleaved would give about twice as many samples and fail here.
  EXPECT_NEAR(static_cast<double>(r.stream->samples.size()), 2205.0, 64.0);
  // A 440 Hz sine at half scale: its peak sits near 16384 and it crosses zero about 88 times.
  int peak = 0;
  // 440 Hz for 0.1 seconds is 44 periods with two crossings each.
  int crossings = 0;
  for (std::size_t i = 0; i < r.stream->samples.size(); ++i) {
    peak = std::max(peak, std::abs(static_cast<int>(r.stream->samples[i])));
    // Zero counts as positive, so a wave that touches zero exactly on its way through is still
    // counted once.
    if (i > 0 && (r.stream->samples[i - 1] < 0) != (r.stream->samples[i] < 0)) ++crossings;
  }
  EXPECT_NEAR(peak, 16384, 1600);
  EXPECT_NEAR(crossings, 88, 6);
}

}  // namespace
}  // namespace eng
