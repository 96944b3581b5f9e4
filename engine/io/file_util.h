// Whole-file reads and writes. A write replaces the file atomically: a reader (or a crash) sees
// either the old content or the new, never half of either.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class FileAccess {
  SHARED,      // the usual 0644, less the umask
  OWNER_ONLY,  // 0600 whatever the umask says: for secrets
};

// Writes bytes to a temporary file in the same folder, flushes and syncs it, then renames it over
// path. On any failure the temporary file is removed, the old file stays as it was, and false is
// returned.
[[nodiscard]] bool write_file_atomic(const std::filesystem::path& path, std::string_view bytes,
                                     FileAccess access = FileAccess::SHARED);

// The whole content of a regular file; nothing when it is missing, not a regular file or unreadable.
[[nodiscard]] std::optional<std::string> read_file(const std::filesystem::path& path);

// Whether anything (a file, a folder, a dangling link) exists at path; never throws.
[[nodiscard]] bool path_exists(const std::filesystem::path& path);

}  // namespace eng
