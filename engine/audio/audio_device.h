// The one interface of an audio output: the main loop calls update() once per frame, and the device
// pulls what it needs from its mixer. One implementation per back end (SDL, headless recording).
#pragma once

namespace eng {

class AudioDevice {
public:
  virtual ~AudioDevice() = default;

  // dt is the frame's time in seconds; a real device may ignore it and follow its own clock.
  virtual void update(double dt) = 0;
  // Whether sound reaches an output; a closed device still accepts update() and does nothing.
  [[nodiscard]] virtual bool is_open() const = 0;
};

}  // namespace eng
