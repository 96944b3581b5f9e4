// Removing the progress files of the data folder.
#include "game/core/local_wipe.h"

#include "engine/sys/file_secret_store.h"

#include <system_error>

namespace vx {

namespace {

bool starts_with(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }
bool ends_with(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}
// A prefix, then at least one character, then ".json".
bool stamped(std::string_view name, std::string_view prefix) {
  return starts_with(name, prefix) && ends_with(name, ".json") && name.size() > prefix.size() + 5;
}

}  // namespace

bool is_wiped_file_name(std::string_view name) {
  return stamped(name, "vornix_save.backup_") || stamped(name, "vornix_save.corrupt_") || name == "cloud_sync.json" ||
         name == eng::FileSecretStore::FILE_NAME;
}

std::size_t remove_local_progress_files(const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  if (folder.empty()) return 0;  // a run without a data folder keeps nothing on disk
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return 0;
  std::size_t removed = 0;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    const fs::path& path = it->path();
    if (!is_wiped_file_name(path.filename().string())) continue;
    // The entry itself, not what a link points to: only a plain file goes.
    std::error_code status_error;
    if (!fs::is_regular_file(fs::symlink_status(path, status_error)) || status_error) continue;
    std::error_code remove_error;
    if (fs::remove(path, remove_error) && !remove_error) ++removed;
  }
  return removed;
}

}  // namespace vx
