// A player over one mixer voice: stream, volume, play/restart/stop, and giving the voice back.
#include "engine/audio/audio_player.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace eng {
namespace {

// Rate and loop keep the stream's defaults. The tests expect one stream sample for each output
// sample, so that rate has to match the mixer's.
AudioStreamRef make_stream(std::vector<std::int16_t> samples) {
  auto s = std::make_shared<AudioStream>();
  s->samples = std::move(samples);
  return s;
}

// Each call moves the playing voices on by n samples, so the next call continues where this one
// ended.
std::vector<std::int16_t> render(Mixer& mixer, std::size_t n) {
  std::vector<std::int16_t> out(n);
  mixer.mix(out);
  return out;
}

TEST(AudioPlayer, plays_its_stream_at_its_volume_and_restarts_on_play) {
  Mixer mixer;
  // -20 dB is a factor of 10^(-20/20) = 0.1, so 1000 is heard as 100.
  AudioPlayer player(mixer, -20.0f);
  player.set_stream(make_stream({1000, 2000, 3000}));
  EXPECT_FALSE(player.is_playing());
  player.play();
  EXPECT_EQ(render(mixer, 2), (std::vector<std::int16_t>{100, 200}));
  player.play();
  // Without the rewind this would be the third sample, 300.
  EXPECT_EQ(render(mixer, 1)[0], 100);
  // Applies to the voice already playing and leaves its position alone: the second sample now
  // comes at full level.
  player.set_volume_db(0.0f);
  EXPECT_EQ(render(mixer, 1)[0], 2000);
  player.stop();
  EXPECT_FALSE(player.is_playing());
  EXPECT_EQ(render(mixer, 1)[0], 0);
}

TEST(AudioPlayer, a_new_stream_stops_the_old_one) {
  Mixer mixer;
  AudioPlayer player(mixer);
  player.set_stream(make_stream({5, 5, 5}));
  player.play();
  const AudioStreamRef next = make_stream({9});
  player.set_stream(next);
  EXPECT_FALSE(player.is_playing());
  EXPECT_EQ(player.stream(), next);
  EXPECT_EQ(render(mixer, 1)[0], 0);
}

TEST(AudioPlayer, gives_its_voice_back_when_destroyed_and_not_twice_when_moved) {
  Mixer mixer;
  {
    std::vector<AudioPlayer> players;
    players.emplace_back(mixer);
    players.emplace_back(mixer);
    // When the vector grows, the moved-from players are destroyed. They must no longer own a
    // voice, or the count below would fall short of 3.
    players.emplace_back(mixer);  // may move the first two
    EXPECT_EQ(mixer.voice_count(), 3);
    // The first player must still reach its own voice after being moved.
    players[0].set_stream(make_stream({42}));
    players[0].play();
    EXPECT_EQ(render(mixer, 1)[0], 42);
  }
  EXPECT_EQ(mixer.voice_count(), 0);
}

}  // namespace
}  // namespace eng
