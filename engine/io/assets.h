// The packed assets of the build: a read-only folder of files named by relative paths.
// Names come from data and code, never straight from a player, yet they are still checked: an
// absolute name or one with a ".." part could reach outside the folder, so it is refused.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Assets {
public:
  static constexpr std::string_view ENV_ASSETS_DIR = "VORNIX_ASSETS_DIR";

  explicit Assets(std::filesystem::path root) : _root(std::move(root)) {}
  // VORNIX_ASSETS_DIR when set, else the "assets" folder beside the program ("/assets" in the browser).
  [[nodiscard]] static Assets from_environment();

  // Whether name is a relative path without "..", ".", empty parts or a leading "/".
  [[nodiscard]] static bool is_safe_name(std::string_view name);

  [[nodiscard]] bool exists(std::string_view name) const;
  // The full path of the asset, or nothing when the name is refused.
  [[nodiscard]] std::optional<std::filesystem::path> path(std::string_view name) const;
  [[nodiscard]] std::optional<std::string> read(std::string_view name) const;

  [[nodiscard]] const std::filesystem::path& root() const { return _root; }

private:
  std::filesystem::path _root;
};

}  // namespace eng
