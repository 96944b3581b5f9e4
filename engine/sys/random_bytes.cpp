// Random bytes from the system's cryptographic generator.
#include "engine/sys/random_bytes.h"

#include <cstring>
#include <limits>
#include <random>

#ifndef __EMSCRIPTEN__
#include <openssl/rand.h>
#endif

namespace eng {

bool random_bytes(std::uint8_t* out, std::size_t count) {
  if (count == 0) return true;
#ifndef __EMSCRIPTEN__
  if (count <= static_cast<std::size_t>(std::numeric_limits<int>::max()) &&
      RAND_bytes(out, static_cast<int>(count)) == 1)
    return true;
#endif
  // random_device reads the system's entropy source on both libstdc++ and libc++ (the browser's crypto).
  std::random_device rd;
  for (std::size_t i = 0; i < count; i += 4) {
    const std::uint32_t v = rd();
    const std::size_t n = count - i < 4 ? count - i : 4;
    std::memcpy(out + i, &v, n);
  }
  return true;
}

std::uint32_t random_below(std::uint32_t n) {
  if (n == 0) return 0;
  // Draws above the last whole multiple of n are thrown away so every pick is equally likely.
  const std::uint32_t limit = std::numeric_limits<std::uint32_t>::max() - std::numeric_limits<std::uint32_t>::max() % n;
  for (;;) {
    std::uint32_t v = 0;
    if (!random_bytes(reinterpret_cast<std::uint8_t*>(&v), sizeof v)) return 0;
    if (v < limit) return v % n;
  }
}

}  // namespace eng
