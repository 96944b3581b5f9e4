// One sound held in memory: signed 16-bit mono samples at a given rate, played by the mixer's voices.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace eng {

struct AudioStream {
  static constexpr int DEFAULT_RATE = 22050;

  std::string name;                   // where it came from, for logs and recordings ("audio/sfx/click.wav")
  std::vector<std::int16_t> samples;  // mono
  int sample_rate = DEFAULT_RATE;     // Hz; the mixer resamples to the device's rate
  bool loop = false;                  // repeats from the first sample to the last

  [[nodiscard]] double duration_seconds() const {
    return sample_rate > 0 ? static_cast<double>(samples.size()) / sample_rate : 0.0;
  }
};

// Streams never change once made, so players, caches and voices share them.
using AudioStreamRef = std::shared_ptr<const AudioStream>;

}  // namespace eng
