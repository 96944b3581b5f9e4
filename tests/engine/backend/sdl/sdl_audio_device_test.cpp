// The SDL sound output on SDL's dummy driver (set by the test main), and with no usable driver.
#include "engine/backend/sdl/sdl_audio_device.h"

#include "engine/audio/audio_player.h"
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

namespace eng {
namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
  ScopedEnv(const char* name, const char* value) : _name(name) {
    if (const char* old = std::getenv(name)) _old = old;
    setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (_old) {
      setenv(_name, _old->c_str(), 1);
    } else {
      unsetenv(_name);
    }
  }

private:
  const char* _name;
  std::optional<std::string> _old;
};

TEST(SdlAudioDevice, opens_the_dummy_driver_and_keeps_its_queue_filled) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  Mixer mixer;
  SdlAudioDevice device(mixer);
  ASSERT_TRUE(device.open());
  EXPECT_TRUE(device.is_open());
  EXPECT_GT(device.rate(), 0);
  EXPECT_EQ(mixer.output_rate(), device.rate());
  AudioPlayer player(mixer);
  auto stream = std::make_shared<AudioStream>();
  stream->samples.assign(22050, 1000);
  player.set_stream(stream);
  player.play();
  device.update(1.0 / 60.0);
  EXPECT_TRUE(player.is_playing());
  device.close();
  EXPECT_FALSE(device.is_open());
}

TEST(SdlAudioDevice, carries_on_silently_with_one_log_line_when_no_device_opens) {
  ScopedEnv driver("SDL_AUDIODRIVER", "no_such_driver");
  LogCapture log;
  Mixer mixer;
  SdlAudioDevice device(mixer);
  EXPECT_FALSE(device.open());
  EXPECT_FALSE(device.is_open());
  device.update(1.0 / 60.0);
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("[Audio.Device]"));
}

}  // namespace
}  // namespace eng
