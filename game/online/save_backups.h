// Backups of the whole save file, written before the cloud's copy replaces local progress or before
// the local copy overwrites the cloud's: "vornix_save.backup_<unix seconds>.json" in the data folder,
// "_<n>" added when that second has one already; the newest three are kept.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace vx {

inline constexpr std::string_view BACKUP_PREFIX = "vornix_save.backup_";
inline constexpr std::size_t BACKUPS_KEEP = 3;

// Writes the text as a new backup and trims the folder to BACKUPS_KEEP; the path written, or nothing
// when the write failed (the older backups stay).
std::optional<std::filesystem::path> write_save_backup(const std::filesystem::path& folder, std::string_view text,
                                                       std::int64_t unix_seconds);
// The backups of the folder, oldest first.
[[nodiscard]] std::vector<std::filesystem::path> list_save_backups(const std::filesystem::path& folder);
// Removes every backup; the number left behind (0 when all went).
int delete_save_backups(const std::filesystem::path& folder);

}  // namespace vx
