// The data folder's lock.
#include "engine/io/data_dir_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#ifndef __EMSCRIPTEN__
#include <sys/file.h>
#endif

#include <utility>

namespace eng {

DataDirLock DataDirLock::acquire(const std::filesystem::path& folder) {
  DataDirLock lock;
#ifndef __EMSCRIPTEN__
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return lock;
  int rc = 0;
  while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
  }
  if (rc != 0) {
    lock._state = errno == EWOULDBLOCK ? State::BUSY : State::UNSUPPORTED;
    ::close(fd);
    return lock;
  }
  lock._fd = fd;
  lock._state = State::HELD;
#else
  (void)folder;  // one page, one copy: the browser needs no lock
#endif
  return lock;
}

DataDirLock::DataDirLock(DataDirLock&& other) noexcept
    : _fd(std::exchange(other._fd, -1)), _state(std::exchange(other._state, State::UNSUPPORTED)) {}

DataDirLock& DataDirLock::operator=(DataDirLock&& other) noexcept {
  if (this != &other) {
    if (_fd >= 0) ::close(_fd);
    _fd = std::exchange(other._fd, -1);
    _state = std::exchange(other._state, State::UNSUPPORTED);
  }
  return *this;
}

DataDirLock::~DataDirLock() {
  if (_fd >= 0) ::close(_fd);  // closing the only descriptor of the open folder releases the flock
}

}  // namespace eng
