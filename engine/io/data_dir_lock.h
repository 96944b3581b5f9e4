// One copy of the game per data folder: while a DataDirLock is held, another copy that asks for the
// same folder (under any path that leads to it) is told so and must leave every file alone. The lock
// is an exclusive flock on the folder itself, so it needs no file of its own and works in a folder
// the game may only read; the system drops it when the process ends, however it ends.
#pragma once

#include <filesystem>

namespace eng {

class DataDirLock {
public:
  enum class State {
    HELD,        // this copy holds the folder
    BUSY,        // another copy holds it
    UNSUPPORTED, // the folder or its file system takes no lock (the browser's, some network shares)
  };

  [[nodiscard]] static DataDirLock acquire(const std::filesystem::path& folder);

  DataDirLock() = default;
  DataDirLock(DataDirLock&& other) noexcept;
  DataDirLock& operator=(DataDirLock&& other) noexcept;
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;
  ~DataDirLock();

  [[nodiscard]] State state() const { return _state; }

private:
  int _fd = -1;
  State _state = State::UNSUPPORTED;
};

}  // namespace eng
