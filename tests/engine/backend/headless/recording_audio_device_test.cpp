// The headless sound output: rendering on the fake clock and the log of started sounds.
#include "engine/backend/headless/recording_audio_device.h"

#include "engine/audio/audio_player.h"

#include <gtest/gtest.h>

#include <memory>

namespace eng {
namespace {

AudioStreamRef make_stream(std::string name, std::vector<std::int16_t> samples, bool loop) {
  auto s = std::make_shared<AudioStream>();
  s->name = std::move(name);
  s->samples = std::move(samples);
  s->loop = loop;
  return s;
}

TEST(RecordingAudioDevice, renders_frame_times_without_losing_fractions_of_a_sample) {
  Mixer mixer;
  RecordingAudioDevice device(mixer);
  // Dropping the half sample in each frame would end at 60 * 367 = 22020, far outside the
  // tolerance of 1, so the device has to carry the remainder into the next update.
  for (int i = 0; i < 60; ++i) device.update(1.0 / 60.0);  // 367.5 samples a frame
  EXPECT_NEAR(static_cast<double>(device.rendered_frames()), 22050.0, 1.0);
  EXPECT_EQ(device.samples().size(), static_cast<std::size_t>(device.rendered_frames()));
  // A zero or negative step must render nothing and leave the count as it was.
  device.update(0.0);
  device.update(-1.0);
  EXPECT_NEAR(static_cast<double>(device.rendered_frames()), 22050.0, 1.0);
}

TEST(RecordingAudioDevice, records_the_mix_and_what_was_started) {
  Mixer mixer;
  RecordingAudioDevice device(mixer, 22050);
  AudioPlayer music(mixer, -6.0f);
  AudioPlayer effect(mixer);
  music.set_stream(make_stream("music", {1000, 1000}, true));
  effect.set_stream(make_stream("click", {300}, false));
  music.play();
  effect.play();
  // A gain of -6 dB is a factor of about 0.501, so 1000 becomes 501. The click adds its one sample
  // of 300 to the first frame only, giving 801. The third frame is still 501 because the
  // two-sample music loops.
  EXPECT_EQ(device.render(3), (std::vector<std::int16_t>{801, 501, 501}));

  ASSERT_EQ(device.started().size(), 2u);
  EXPECT_EQ(device.started()[0].name, "music");
  EXPECT_FLOAT_EQ(device.started()[0].gain_db, -6.0f);
  EXPECT_TRUE(device.started()[0].loop);
  EXPECT_EQ(device.started()[1].name, "click");
  EXPECT_FLOAT_EQ(device.started()[1].gain_db, 0.0f);
  EXPECT_FALSE(device.started()[1].loop);

  device.clear();
  EXPECT_TRUE(device.started().empty());
  EXPECT_TRUE(device.samples().empty());
}

TEST(RecordingAudioDevice, discarding_samples_still_runs_the_voices) {
  Mixer mixer;
  RecordingAudioDevice device(mixer, 22050, RecordSamples::DISCARD);
  AudioPlayer effect(mixer);
  effect.set_stream(make_stream("click", std::vector<std::int16_t>(100, 1), false));
  effect.play();
  // This is more than the 100 samples of the click, so its voice ends within this one update.
  device.update(0.01);  // 220 samples
  EXPECT_FALSE(effect.is_playing());
  EXPECT_TRUE(device.samples().empty());
  // DISCARD drops only the samples; the log of started sounds is still kept.
  EXPECT_EQ(device.started().size(), 1u);
}

}  // namespace
}  // namespace eng
