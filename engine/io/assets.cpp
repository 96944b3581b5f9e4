// The packed assets folder and its name check.
#include "engine/io/assets.h"

#include "engine/io/file_util.h"

#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

// Finds the assets folder and turns asset names into paths under it. Both disk lookups go through
// path(), which refuses a bad name before the disk is touched, so callers see it just like a
// missing file.
Assets Assets::from_environment() {
  if (const char* dir = std::getenv(std::string(ENV_ASSETS_DIR).c_str()); dir && *dir) return Assets(dir);
#ifdef __EMSCRIPTEN__
  return Assets("/assets");
#else
  char buf[4096];
  // readlink writes no terminator, so one byte of the buffer is kept free for it.
  const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n > 0) {
    buf[n] = '\0';
    return Assets(std::filesystem::path(buf).parent_path() / "assets");
  }
  return Assets("assets");
#endif
}

bool Assets::is_safe_name(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  std::size_t start = 0;
  // The <= gives a trailing slash one more round: "a/" leaves start at 2, equal to the size, and
  // the empty last part is refused.
  while (start <= name.size()) {
    std::size_t end = name.find('/', start);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view part = name.substr(start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    for (const char c : part)
      if (c == '\0' || c == '\\') return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::filesystem::path> Assets::path(std::string_view name) const {
  if (!is_safe_name(name)) return std::nullopt;
  return _root / std::string(name);
}

bool Assets::exists(std::string_view name) const {
  const auto p = path(name);
  struct stat st {};
  // stat follows links, so a link to a regular file counts while a folder does not.
  return p && ::stat(p->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::optional<std::string> Assets::read(std::string_view name) const {
  const auto p = path(name);
  if (!p) return std::nullopt;
  return read_file(*p);
}

}  // namespace eng
