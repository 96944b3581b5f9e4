// Whole-file reads and atomic replacement on POSIX (the browser build's file system is POSIX too).
#include "engine/io/file_util.h"

#include "engine/io/persistent_storage.h"

#include <cerrno>
#include <cstdio>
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

}  // namespace

bool write_file_atomic(const std::filesystem::path& path, std::string_view bytes, FileAccess access) {
  if (path.filename().empty()) return false;
  const std::filesystem::path folder = path.parent_path();
  const std::string tmp_name =
      "." + path.filename().string() + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++_temp_counter);
  const std::filesystem::path tmp = folder / tmp_name;

  const mode_t mode = access == FileAccess::OWNER_ONLY ? 0600 : 0644;
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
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
  std::string out;
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return out;
}

bool path_exists(const std::filesystem::path& path) {
  std::error_code ec;
  const auto st = std::filesystem::symlink_status(path, ec);
  return std::filesystem::exists(st);
}

}  // namespace eng
