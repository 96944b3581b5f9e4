// Storage for secrets such as the game server's sign-in token, kept out of every ordinary file.
//
// Three stores share this interface: the desktop's secret service (libsecret), an owner-only file
// in the data folder where no secret service answers, and an in-memory store for tests. Values are
// never logged by any of them.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class SecretStore {
public:
  virtual ~SecretStore() = default;
  // The stored value; nothing when none is stored or the store cannot be read.
  [[nodiscard]] virtual std::optional<std::string> get(std::string_view key) = 0;
  [[nodiscard]] virtual bool set(std::string_view key, std::string_view value) = 0;
  // True when nothing is stored under key afterwards.
  [[nodiscard]] virtual bool erase(std::string_view key) = 0;
};

// The best store this machine offers: the secret service when the build has libsecret and a session
// bus answers, otherwise the owner-only file "secrets.json" inside data_folder.
[[nodiscard]] std::unique_ptr<SecretStore> open_secret_store(const std::filesystem::path& data_folder);

}  // namespace eng
