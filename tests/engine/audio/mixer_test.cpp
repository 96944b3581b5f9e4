// The mixer's arithmetic: sums, clipping, gain, loops, stop and restart, the master mute, resampling.
#include "engine/audio/mixer.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace eng {
namespace {

// The default rate is the mixer's own default, so samples pass through one for one unless a test
// picks another rate.
AudioStreamRef make_stream(std::vector<std::int16_t> samples, bool loop = false, int rate = Mixer::DEFAULT_RATE) {
  auto s = std::make_shared<AudioStream>();
  s->name = "test";
  s->samples = std::move(samples);
  s->loop = loop;
  s->sample_rate = rate;
  return s;
}

std::vector<std::int16_t> render(Mixer& mixer, std::size_t n) {
  // The filler shows that mix overwrites the whole buffer: a sample left alone, or added to, would
  // not match the expected values, silence included.
  std::vector<std::int16_t> out(n, 12345);
  mixer.mix(out);
  return out;
}

// The stream has to be set before play, because a voice without one does not start. The gain is
// set first too, so that the first sample and the start report already carry it.
VoiceId start(Mixer& mixer, AudioStreamRef stream, float gain_db = 0.0f) {
  const VoiceId v = mixer.create_voice();
  mixer.set_stream(v, std::move(stream));
  mixer.set_gain_db(v, gain_db);
  mixer.play(v);
  return v;
}

TEST(Mixer, two_voices_sum_and_the_sum_clips_to_sixteen_bits) {
  struct Case {
    const char* name;
    std::int16_t a, b, expected;
  };
  // The sum must be formed in more than 16 bits and clipped afterwards: 30000 + 10000 = 40000
  // becomes 32767, where a 16-bit sum would wrap to a negative value.
  const Case cases[] = {
      {"plain sum", 1000, -300, 700},
      {"positive clip", 30000, 10000, 32767},
      {"negative clip", -30000, -10000, -32768},
      {"exact top", 32767, 0, 32767},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Mixer mixer;
    start(mixer, make_stream({c.a, c.a}));
    start(mixer, make_stream({c.b, c.b}));
    EXPECT_EQ(render(mixer, 2), (std::vector<std::int16_t>{c.expected, c.expected}));
  }
}

TEST(Mixer, gain_in_decibels_scales_the_samples) {
  struct Case {
    float db;
    std::int16_t expected;
  };
  // The factor is 10^(dB / 20): -6 dB gives 0.5012 and so 5012, while +6 dB gives 1.9953 and so
  // 19953. SILENT_DB has to give exact zero, not merely a very small level.
  const Case cases[] = {{0.0f, 10000}, {-6.0f, 5012}, {-20.0f, 1000}, {6.0f, 19953}, {Mixer::SILENT_DB, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.db);
    Mixer mixer;
    start(mixer, make_stream({10000}), c.db);
    EXPECT_EQ(render(mixer, 1)[0], c.expected);
  }
}

TEST(Mixer, a_one_shot_ends_in_silence_and_stops_playing) {
  Mixer mixer;
  const VoiceId v = start(mixer, make_stream({1, 2, 3}));
  EXPECT_EQ(render(mixer, 2), (std::vector<std::int16_t>{1, 2}));
  EXPECT_TRUE(mixer.is_playing(v));
  // The stream runs out in the middle of this call; the rest of the buffer is filled with zeros
  // and the voice stops by itself.
  EXPECT_EQ(render(mixer, 3), (std::vector<std::int16_t>{3, 0, 0}));
  EXPECT_FALSE(mixer.is_playing(v));
}

TEST(Mixer, a_loop_wraps_to_its_first_sample_across_mix_calls) {
  Mixer mixer;
  const VoiceId v = start(mixer, make_stream({1, 2, 3}, true));
  EXPECT_EQ(render(mixer, 4), (std::vector<std::int16_t>{1, 2, 3, 1}));
  // The first call ended just after the wrapped 1, so this one begins at 2.
  EXPECT_EQ(render(mixer, 5), (std::vector<std::int16_t>{2, 3, 1, 2, 3}));
  EXPECT_TRUE(mixer.is_playing(v));
}

TEST(Mixer, stop_silences_at_once_and_play_restarts_from_the_beginning) {
  Mixer mixer;
  const VoiceId v = start(mixer, make_stream({1, 2, 3, 4}));
  (void)render(mixer, 2);
  mixer.play(v);  // restart while playing
  // Without the restart these would be 3 and 4.
  EXPECT_EQ(render(mixer, 2), (std::vector<std::int16_t>{1, 2}));
  mixer.stop(v);
  EXPECT_FALSE(mixer.is_playing(v));
  EXPECT_EQ(render(mixer, 2), (std::vector<std::int16_t>{0, 0}));
  mixer.play(v);  // after stop: from the start again
  EXPECT_EQ(render(mixer, 1)[0], 1);
}

TEST(Mixer, master_mute_gives_silence_while_voices_keep_advancing) {
  Mixer mixer;
  const VoiceId music = start(mixer, make_stream({1, 2, 3, 4, 5, 6}, true));
  const VoiceId blip = start(mixer, make_stream({100, 100}));
  mixer.set_master_muted(true);
  EXPECT_EQ(render(mixer, 3), (std::vector<std::int16_t>{0, 0, 0}));
  EXPECT_FALSE(mixer.is_playing(blip));  // ended during the mute
  EXPECT_TRUE(mixer.is_playing(music));
  mixer.set_master_muted(false);
  // Three samples passed in silence, so the loop resumes at its fourth.
  EXPECT_EQ(render(mixer, 2), (std::vector<std::int16_t>{4, 5}));  // the music went on meanwhile
}

TEST(Mixer, resamples_to_the_output_rate_with_linear_interpolation) {
  Mixer mixer(44100);
  start(mixer, make_stream({0, 1000, 2000}));
  // The stream advances half a sample for each output sample, so every second value is a midpoint.
  // The sixth output lies at position 2.5, halfway between 2000 and the silence after the end,
  // hence 1000.
  EXPECT_EQ(render(mixer, 7), (std::vector<std::int16_t>{0, 500, 1000, 1500, 2000, 1000, 0}));

  Mixer down(11025);
  start(down, make_stream({0, 1, 2, 3, 4, 5}));
  // Here the step is two stream samples: positions 0, 2 and 4 are read, and position 6 is past the
  // end.
  EXPECT_EQ(render(down, 4), (std::vector<std::int16_t>{0, 2, 4, 0}));
}

TEST(Mixer, a_looping_stream_interpolates_across_its_seam) {
  Mixer mixer(44100);
  start(mixer, make_stream({0, 1000}, true));
  // The fourth output lies at position 1.5, between the last sample, 1000, and the first, 0, which
  // gives 500. Position 2 is then the first sample again.
  EXPECT_EQ(render(mixer, 6), (std::vector<std::int16_t>{0, 500, 1000, 500, 0, 500}));
}

TEST(Mixer, a_released_voice_handle_is_refused_even_when_its_slot_is_reused) {
  // Set up before the stale handle is used, so that the error it causes is captured.
  LogCapture log;
  Mixer mixer;
  const VoiceId old_voice = mixer.create_voice();
  mixer.release_voice(old_voice);
  const VoiceId new_voice = mixer.create_voice();
  // The test only means something if the slot really is reused. With equal indices, something else
  // in the handle has to tell the two voices apart.
  ASSERT_EQ(new_voice.index, old_voice.index);
  mixer.set_stream(new_voice, make_stream({7}));
  mixer.play(old_voice);
  // The new voice has a stream and would be playing if the old handle had reached it.
  EXPECT_FALSE(mixer.is_playing(new_voice));
  EXPECT_FALSE(mixer.is_valid(old_voice));
  EXPECT_EQ(mixer.voice_count(), 1);
  // An upper bound rather than an exact count, since the guard may already have spoken earlier in
  // the same run.
  EXPECT_LE(log.error_count(), 1u);  // the guard speaks once per run
}

TEST(Mixer, an_empty_or_missing_stream_does_not_play) {
  Mixer mixer;
  const VoiceId none = mixer.create_voice();
  mixer.play(none);
  const VoiceId empty = start(mixer, make_stream({}));
  EXPECT_FALSE(mixer.is_playing(none));
  EXPECT_FALSE(mixer.is_playing(empty));
  EXPECT_EQ(render(mixer, 1)[0], 0);
}

TEST(Mixer, reports_each_start_to_its_listener) {
  Mixer mixer;
  std::vector<VoiceStart> starts;
  mixer.set_start_listener([&](const VoiceStart& s) { starts.push_back(s); });
  // Looping keeps the voice playing, so the second play is a restart, and a restart has to be
  // reported like a first start.
  const AudioStreamRef stream = make_stream({1}, true);
  const VoiceId v = start(mixer, stream, -6.0f);
  mixer.play(v);
  ASSERT_EQ(starts.size(), 2u);
  // Compared by address; the local reference keeps the stream alive until then.
  EXPECT_EQ(starts[1].stream, stream.get());
  EXPECT_FLOAT_EQ(starts[1].gain_db, -6.0f);
}

}  // namespace
}  // namespace eng
