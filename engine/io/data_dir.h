// The per-user data folder: the save file, the owner-only secret file and anything else the game keeps.
//
// Chosen, in this order: an explicit folder (a command-line option or a test's temporary folder),
// the environment variable VORNIX_DATA_DIR, $XDG_DATA_HOME/vornix, ~/.local/share/vornix. The
// same place SDL_GetPrefPath would pick, worked out without starting SDL.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class DataDir {
public:
  // Reads one environment variable; nothing when it is unset. Tests pass a table instead of the process's.
  using EnvLookup = std::function<std::optional<std::string>(std::string_view name)>;

  static constexpr std::string_view APP_FOLDER = "vornix";
  static constexpr std::string_view ENV_DATA_DIR = "VORNIX_DATA_DIR";

  // The folder that open() would use, without touching the disk; nothing when no rule gives one
  // (no option, no variables, no home folder).
  [[nodiscard]] static std::optional<std::filesystem::path> resolve(
      const std::optional<std::filesystem::path>& explicit_dir, const EnvLookup& env);
  [[nodiscard]] static EnvLookup process_env();

  // Resolves the folder and creates it (and missing parents) with mode 0700. A folder that already
  // exists is narrowed to 0700 when others could read it, since it holds the secret file.
  [[nodiscard]] static std::optional<DataDir> open(const std::optional<std::filesystem::path>& explicit_dir,
                                                   const EnvLookup& env);
  [[nodiscard]] static std::optional<DataDir> open(const std::optional<std::filesystem::path>& explicit_dir = {});

  [[nodiscard]] const std::filesystem::path& path() const { return _path; }
  // A file directly inside the folder.
  [[nodiscard]] std::filesystem::path file(std::string_view name) const { return _path / std::string(name); }

private:
  explicit DataDir(std::filesystem::path path) : _path(std::move(path)) {}

  std::filesystem::path _path;
};

// Creates folder and its missing parents with mode 0700; true when it exists as a folder afterwards.
[[nodiscard]] bool make_private_folder(const std::filesystem::path& folder);

}  // namespace eng
