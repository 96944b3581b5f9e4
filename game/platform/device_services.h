// What the device itself does for the platform service: open an address with the system's opener,
// vibrate the handheld, quit the application. The desktop has the real opener and no vibrator; an
// Android build supplies its own; tests record the calls.
#pragma once

#include "engine/core/scene_tree.h"

#include <string_view>

namespace vx {

class DeviceServices {
 public:
  virtual ~DeviceServices() = default;
  // Opens an http or https address; false when it was refused or could not be started.
  [[nodiscard]] virtual bool open_url(std::string_view url) = 0;
  virtual void vibrate(int milliseconds) = 0;
  virtual void quit_app() = 0;
};

// The desktop: the checked system opener (started with an argument list, never through a shell), no
// vibration, and quitting ends the main loop after the current frame.
class DesktopDeviceServices final : public DeviceServices {
 public:
  explicit DesktopDeviceServices(eng::SceneTree& tree) : _tree(&tree) {}
  [[nodiscard]] bool open_url(std::string_view url) override;
  void vibrate(int) override {}
  void quit_app() override { _tree->quit(0); }

 private:
  eng::SceneTree* _tree;
};

}  // namespace vx
