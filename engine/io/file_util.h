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

// The game's own files (the save, the secret file) read as they are: opened without blocking (a named
// pipe in their place cannot hang the game) and without following a link at the last step, and
// checked to be a regular file on the very descriptor that is then read.
enum class OwnFileStatus {
  READ,        // text holds the whole content
  MISSING,     // nothing at path
  NOT_A_FILE,  // a folder, a link, a pipe, a device or a socket stands there
  UNREADABLE,  // it could not be opened or read
};
struct OwnFile {
  OwnFileStatus status = OwnFileStatus::MISSING;
  std::string text;
  bool owned = false;  // the file belongs to the user the game runs as
};
// private_file: a file of ours readable by others is narrowed to 0600 (on the same descriptor) before
// it is read.
[[nodiscard]] OwnFile read_own_file(const std::filesystem::path& path, bool private_file = false);

// Removes what interrupted writes of write_file_atomic(folder / file_name) left behind: exactly the
// entries ".<file_name>.tmp.<pid>.<n>" of folder that are files or links (a link itself, never what
// it points to). Returns how many were removed. Only for a folder no other copy of the game writes in.
int remove_leftover_temporaries(const std::filesystem::path& folder, std::string_view file_name);

// Whether anything (a file, a folder, a dangling link) exists at path; never throws.
[[nodiscard]] bool path_exists(const std::filesystem::path& path);

}  // namespace eng
