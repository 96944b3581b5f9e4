// Save backups: names, order and rotation.
#include "game/online/save_backups.h"

#include "engine/io/file_util.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <tuple>

namespace vx {

namespace {

// (seconds, counter) of a backup's file name; nothing for a name that is not one.
std::optional<std::pair<std::int64_t, std::int64_t>> _backup_key(const std::string& name) {
  constexpr std::string_view EXT = ".json";
  // The size check comes first and demands at least one character between prefix and ending;
  // without it, the subtraction below could wrap around.
  if (name.size() <= BACKUP_PREFIX.size() + EXT.size() || name.rfind(BACKUP_PREFIX, 0) != 0 ||
      name.compare(name.size() - EXT.size(), EXT.size(), EXT) != 0)
    return std::nullopt;
  const std::string middle = name.substr(BACKUP_PREFIX.size(), name.size() - BACKUP_PREFIX.size() - EXT.size());
  // A name without a counter keeps 0 in the second part. "vornix_save.backup_1700000000_2.json"
  // gives (1700000000, 2), which sorts after the plain name's (1700000000, 0).
  std::int64_t parts[2] = {0, 0};
  int part = 0;
  bool digit_seen = false;
  for (const char c : middle) {
    // One underscore is allowed, and only after a digit. Clearing digit_seen makes the counter
    // need a digit of its own, so "12_" and "_3" are both refused.
    if (c == '_' && part == 0 && digit_seen) {
      part = 1;
      digit_seen = false;
    } else if (c >= '0' && c <= '9' && parts[part] < 1'000'000'000'000'000) {
      // The bound is tested before multiplying, so a part stays below 10^16, well inside 64 bits,
      // however long the name is.
      parts[part] = parts[part] * 10 + (c - '0');
      digit_seen = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digit_seen) return std::nullopt;
  return std::make_pair(parts[0], parts[1]);
}

}  // namespace

// A folder that is missing or cannot be read gives an empty list, not an exception. Files with
// other names are skipped, so trimming and deleting never touch them.
std::vector<std::filesystem::path> list_save_backups(const std::filesystem::path& folder) {
  std::vector<std::tuple<std::int64_t, std::int64_t, std::filesystem::path>> found;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const auto key = _backup_key(it->path().filename().string());
    if (key) found.emplace_back(key->first, key->second, it->path());
  }
  // Sorted by number, not by text: as text, "_10" would come before "_9".
  std::sort(found.begin(), found.end());
  std::vector<std::filesystem::path> out;
  for (auto& f : found) out.push_back(std::get<2>(f));
  return out;
}

std::optional<std::filesystem::path> write_save_backup(const std::filesystem::path& folder, std::string_view text,
                                                       std::int64_t unix_seconds) {
  const std::string stem = std::string(BACKUP_PREFIX) + std::to_string(unix_seconds);
  std::filesystem::path path = folder / (stem + ".json");
  // Tries the plain name, then "_1" up to "_999". An existing backup is never overwritten: if the
  // last name is taken too, the check below gives up.
  for (int n = 1; eng::path_exists(path) && n < 1000; ++n) path = folder / (stem + "_" + std::to_string(n) + ".json");
  if (eng::path_exists(path) || !eng::write_file_atomic(path, text)) return std::nullopt;
  std::vector<std::filesystem::path> all = list_save_backups(folder);
  std::error_code ec;
  // Written as an addition because size() - BACKUPS_KEEP would wrap around with fewer than three
  // files. With five files, indexes 0 and 1, the oldest, are removed.
  for (std::size_t i = 0; i + BACKUPS_KEEP < all.size(); ++i) std::filesystem::remove(all[i], ec);
  return path;
}

// One file that cannot be removed does not stop the others.
int delete_save_backups(const std::filesystem::path& folder) {
  int left = 0;
  for (const auto& path : list_save_backups(folder)) {
    std::error_code ec;
    if (!std::filesystem::remove(path, ec) || ec) ++left;
  }
  return left;
}

}  // namespace vx
