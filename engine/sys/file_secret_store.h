// Secrets in one owner-only file (mode 0600) inside the data folder (mode 0700), for machines where
// no secret service answers. It keeps them out of the save file and away from other users, which is
// as much as a plain file can do.
#pragma once

#include "engine/sys/secret_store.h"

#include <map>

namespace eng {

class FileSecretStore final : public SecretStore {
public:
  static constexpr std::string_view FILE_NAME = "secrets.json";

  // Makes the folder (0700) if it is missing; the file is made on the first set.
  explicit FileSecretStore(std::filesystem::path folder);

  [[nodiscard]] std::optional<std::string> get(std::string_view key) override;
  [[nodiscard]] bool set(std::string_view key, std::string_view value) override;
  [[nodiscard]] bool erase(std::string_view key) override;

  [[nodiscard]] std::filesystem::path file_path() const { return _folder / std::string(FILE_NAME); }

private:
  using Values = std::map<std::string, std::string, std::less<>>;

  // Nothing when the file exists but cannot be trusted or read; an empty table when it is missing.
  [[nodiscard]] std::optional<Values> _read() const;
  [[nodiscard]] bool _write(const Values& values) const;

  std::filesystem::path _folder;
};

}  // namespace eng
