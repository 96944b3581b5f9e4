// How a service reaches the player's settings record (the "settings" object of the save record)
// without owning the save: read a copy, store a changed copy back.
#pragma once

#include <nlohmann/json.hpp>

namespace vx {

class SettingsAccess {
 public:
  virtual ~SettingsAccess() = default;

  // A copy of the settings record as the save holds it now; anything, even a non-object, may come back.
  [[nodiscard]] virtual nlohmann::json read_settings() const = 0;
  // Replaces the settings record and writes the save at once.
  virtual void store_settings(nlohmann::json settings) = 0;
};

}  // namespace vx
