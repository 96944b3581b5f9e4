// Whole-file reads and atomic replacement on POSIX (the browser build's file system is POSIX too).
#include "engine/io/file_util.h"

#include "engine/io/persistent_storage.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <system_error>

namespace eng {

namespace {

// Each temporary name is unique within the process; O_EXCL makes it unique against others.
int _temp_counter = 0;

bool _write_all(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

bool _sync_fd(int fd) {
  while (::fsync(fd) != 0) {
    if (errno == EINTR) continue;
    // Some file systems (the browser's in-memory one) cannot sync; the data is still written.
    return errno == EINVAL || errno == ENOTSUP;
  }
  return true;
}

void _sync_folder(const std::filesystem::path& folder) {
  // Makes the rename itself durable; a failure here loses nothing that the rename did not already do.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  (void)::fsync(fd);
  ::close(fd);
}

// ".<name>.tmp." : the start of every temporary name of a write of name.
std::string _temp_prefix(std::string_view name) { return "." + std::string(name) + ".tmp."; }

bool _all_digits(std::string_view s) {
  if (s.empty()) return false;
  for (const char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

// Whether rest is "<pid>.<n>", the end of a temporary name.
bool _is_temp_suffix(std::string_view rest) {
  const std::size_t dot = rest.find('.');
  return dot != std::string_view::npos && _all_digits(rest.substr(0, dot)) && _all_digits(rest.substr(dot + 1));
}

// The whole content of an open descriptor; nothing when a read fails.
std::optional<std::string> _read_all(int fd) {
  std::string out;
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

}  // namespace

bool write_file_atomic(const std::filesystem::path& path, std::string_view bytes, FileAccess access) {
  if (path.filename().empty()) return false;
  const std::filesystem::path folder = path.parent_path();
  const std::string tmp_name =
      _temp_prefix(path.filename().string()) + std::to_string(::getpid()) + "." + std::to_string(++_temp_counter);
  const std::filesystem::path tmp = folder / tmp_name;

  const mode_t mode = access == FileAccess::OWNER_ONLY ? 0600 : 0644;
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0) return false;

  bool ok = true;
  // The umask may only narrow the mode; an owner-only file is pinned to 0600 explicitly.
  if (access == FileAccess::OWNER_ONLY && ::fchmod(fd, 0600) != 0) ok = false;
  ok = ok && _write_all(fd, bytes);
  ok = ok && _sync_fd(fd);
  if (::close(fd) != 0) ok = false;
  ok = ok && ::rename(tmp.c_str(), path.c_str()) == 0;
  if (!ok) {
    ::unlink(tmp.c_str());
    return false;
  }
  _sync_folder(folder);
  persist_storage();
  return true;
}

std::optional<std::string> read_file(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  auto out = _read_all(fd);
  ::close(fd);
  return out;
}

OwnFile read_own_file(const std::filesystem::path& path, bool private_file) {
  OwnFile out;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    // ELOOP: a link; ENXIO: a socket or a pipe's other end; ENOENT may still be a dangling link.
    if (errno == ENOENT && !path_exists(path)) {
      out.status = OwnFileStatus::MISSING;
    } else if (errno == ELOOP || errno == ENXIO || errno == ENOENT || errno == EMLINK) {
      out.status = OwnFileStatus::NOT_A_FILE;
    } else {
      out.status = OwnFileStatus::UNREADABLE;
    }
    return out;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    out.status = OwnFileStatus::UNREADABLE;
    return out;
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    out.status = OwnFileStatus::NOT_A_FILE;
    return out;
  }
  out.owned = st.st_uid == ::geteuid();
  // Someone widened the mode by hand: take it back before anything is read.
  if (private_file && out.owned && (st.st_mode & 077) != 0) (void)::fchmod(fd, 0600);
  auto text = _read_all(fd);
  ::close(fd);
  if (!text) {
    out.status = OwnFileStatus::UNREADABLE;
    return out;
  }
  out.status = OwnFileStatus::READ;
  out.text = std::move(*text);
  return out;
}

int remove_leftover_temporaries(const std::filesystem::path& folder, std::string_view file_name) {
  const int dir_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd < 0) return 0;
  DIR* dir = ::fdopendir(dir_fd);
  if (!dir) {
    ::close(dir_fd);
    return 0;
  }
  const std::string prefix = _temp_prefix(file_name);
  int removed = 0;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) continue;
    if (!_is_temp_suffix(name.substr(prefix.size()))) continue;
    struct stat st {};
    if (::fstatat(dir_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode)) continue;
    if (::unlinkat(dir_fd, entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(dir);  // closes dir_fd too
  return removed;
}

bool path_exists(const std::filesystem::path& path) {
  std::error_code ec;
  const auto st = std::filesystem::symlink_status(path, ec);
  return std::filesystem::exists(st);
}

}  // namespace eng
