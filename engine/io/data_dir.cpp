// The per-user data folder: resolution and creation.
#include "engine/io/data_dir.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {

// Picks the data folder from an explicit choice or the environment, creates it and hands it out as
// a DataDir. Choosing is kept apart from creating: resolve() only reads its arguments, and open()
// then makes the folder and tightens its mode. An empty variable counts as unset throughout, so
// the next rule gets its turn.
std::optional<std::filesystem::path> _non_empty(const std::optional<std::string>& v) {
  if (!v || v->empty()) return std::nullopt;
  return std::filesystem::path(*v);
}

bool _is_folder(const std::filesystem::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

std::optional<std::filesystem::path> DataDir::resolve(const std::optional<std::filesystem::path>& explicit_dir,
                                                      const EnvLookup& env) {
  if (explicit_dir && !explicit_dir->empty()) return *explicit_dir;
  // Unlike the two rules below, this one takes a relative path too, which then depends on the
  // working directory.
  if (auto dir = _non_empty(env(ENV_DATA_DIR))) return *dir;
  // XDG asks that a relative XDG_DATA_HOME be ignored.
  if (auto xdg = _non_empty(env("XDG_DATA_HOME")); xdg && xdg->is_absolute()) return *xdg / std::string(APP_FOLDER);
  if (auto home = _non_empty(env("HOME")); home && home->is_absolute())
    return *home / ".local" / "share" / std::string(APP_FOLDER);
  return std::nullopt;
}

DataDir::EnvLookup DataDir::process_env() {
  return [](std::string_view name) -> std::optional<std::string> {
    // getenv needs a terminated string, which a string_view does not promise, hence the copy.
    const char* v = std::getenv(std::string(name).c_str());
    if (!v) return std::nullopt;
    return std::string(v);
  };
}

bool make_private_folder(const std::filesystem::path& folder) {
  if (folder.empty()) return false;
  std::filesystem::path so_far;
  for (const auto& part : folder) {
    // Grows one part at a time, so parents come first: "/a/b" tries "/", "/a", then "/a/b".
    so_far /= part;
    // An existing part may answer other than EEXIST (the browser's file system says EINVAL for "/").
    if (::mkdir(so_far.c_str(), 0700) != 0 && errno != EEXIST && !_is_folder(so_far)) return false;
  }
  // mkdir also answers EEXIST for a plain file, so the end result is checked once more.
  return _is_folder(folder);
}

std::optional<DataDir> DataDir::open(const std::optional<std::filesystem::path>& explicit_dir, const EnvLookup& env) {
  const auto where = resolve(explicit_dir, env);
  if (!where) return std::nullopt;
  if (!make_private_folder(*where)) return std::nullopt;
  struct stat st {};
  // Mode 0755 & 077 leaves 055, so the folder is narrowed; 0700 leaves 0 and is not touched.
  if (::stat(where->c_str(), &st) == 0 && (st.st_mode & 077) != 0 && st.st_uid == ::geteuid())
    (void)::chmod(where->c_str(), 0700);
  return DataDir(*where);
}

std::optional<DataDir> DataDir::open(const std::optional<std::filesystem::path>& explicit_dir) {
  return open(explicit_dir, process_env());
}

}  // namespace eng
