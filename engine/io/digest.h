// Message digests and the URL-safe base64 form, in plain C++ so that the browser build has them too.
// For fingerprints and sign-in challenges; never for storing passwords.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

[[nodiscard]] std::array<std::uint8_t, 32> sha256(std::string_view bytes);
[[nodiscard]] std::array<std::uint8_t, 16> md5(std::string_view bytes);

// Lower-case hexadecimal of bytes.
[[nodiscard]] std::string to_hex(const std::uint8_t* bytes, std::size_t count);
// Base64 with "-" and "_" for "+" and "/", and no trailing "=".
[[nodiscard]] std::string base64url(const std::uint8_t* bytes, std::size_t count);

}  // namespace eng
