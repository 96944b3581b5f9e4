// Where tests find the font chain's fonts: the build copies them beside the programs.
#pragma once

#include <filesystem>
#include <system_error>

namespace vx_test {

inline std::filesystem::path fonts_dir() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return (ec ? std::filesystem::current_path() / "bin" : exe.parent_path()) / "assets" / "fonts";
}

}  // namespace vx_test
