// The files that the game keeps beside its save in the data folder and that a wipe of the progress on
// this device removes: the save's backups ("vornix_save.backup_*.json"), damaged saves kept aside
// ("vornix_save.corrupt_*.json"), the cloud link state ("cloud_sync.json") and the file that holds the
// sign-in token where the system offers no keyring ("secrets.json").
//
// Only plain files directly in the folder whose names fit those patterns go; a link is never
// followed nor removed, sub-folders are not entered, and every other file (the save itself, which the
// wipe rewrites) stays. The folder's lock is held on the folder itself and is not touched.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace vx {

// Whether the name is one of the files above.
[[nodiscard]] bool is_wiped_file_name(std::string_view name);

// Removes them; the number removed. A folder that cannot be read removes nothing.
std::size_t remove_local_progress_files(const std::filesystem::path& folder);

}  // namespace vx
