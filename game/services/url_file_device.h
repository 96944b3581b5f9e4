// The desktop device for test runs against a game server on this machine: the addresses the game
// would open in the system browser are written to a file instead, one a line, so that a test can
// play the browser. Sign-in addresses carry the state and the PKCE challenge, which are not secrets;
// the verifier never leaves the game.
#pragma once

#include "engine/io/file_util.h"
#include "game/platform/device_services.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace vx {

class UrlFileDeviceServices final : public DeviceServices {
 public:
  UrlFileDeviceServices(eng::SceneTree& tree, std::filesystem::path file) : _desktop(tree), _file(std::move(file)) {}

  // The whole list is written anew each time, so a reader never sees half a line.
  [[nodiscard]] bool open_url(std::string_view url) override {
    _lines += std::string(url) + "\n";
    return eng::write_file_atomic(_file, _lines);
  }
  void vibrate(int milliseconds) override { _desktop.vibrate(milliseconds); }
  void quit_app() override { _desktop.quit_app(); }

 private:
  DesktopDeviceServices _desktop;
  std::filesystem::path _file;
  std::string _lines;
};

}  // namespace vx
