// Unpredictable random bytes for codes and ids (never for game rules, which have their own seeded generator).
#pragma once

#include <cstddef>
#include <cstdint>

namespace eng {

// Fills out with bytes from OpenSSL's generator, or from std::random_device where OpenSSL is missing
// or fails. Returns false when no source could be used.
[[nodiscard]] bool random_bytes(std::uint8_t* out, std::size_t count);

// A uniform pick in [0, n) without modulo bias; 0 when n is 0 or no source works.
[[nodiscard]] std::uint32_t random_below(std::uint32_t n);

}  // namespace eng
