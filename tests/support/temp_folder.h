// Test helpers for file code: a fresh temporary folder per test, and a cap on file sizes that makes
// writes fail the way a full disk does (it works even for root, whom folder permissions do not stop).
#pragma once

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <system_error>

namespace vxtest {

class TempFolder {
public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vornix_test_XXXXXX").string();
    if (::mkdtemp(pattern.data())) _path = pattern;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!_path.empty()) std::filesystem::remove_all(_path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return _path; }

private:
  std::filesystem::path _path;
};

// While alive, no file of this process may grow past max_bytes; a write beyond fails with EFBIG.
class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t max_bytes) {
    _old_handler = std::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &_old);
    rlimit limit = _old;
    limit.rlim_cur = max_bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &_old);
    std::signal(SIGXFSZ, _old_handler);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
  rlimit _old{};
  void (*_old_handler)(int) = SIG_DFL;
};

}  // namespace vxtest
