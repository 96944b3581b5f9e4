// The one way the economy reads numbers back from the save record, and adds to them.
//
// A save file may have been edited or damaged: a balance may be a text, NaN, a real or a number far past
// anything the game grants. Every number therefore passes the typed getters (which never throw, truncate
// reals and give the fallback for anything that is not a finite number) and is then held within
// ±MAX_SAVE_NUMBER. Sums of two such numbers stay far from the 64-bit limits, so no arithmetic on them
// can overflow.
#pragma once

#include <cstdint>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace vx {

// Far above any balance, counter or level that play can reach, far below the 64-bit limits.
inline constexpr std::int64_t MAX_SAVE_NUMBER = 1'000'000'000'000;

// A whole number held within ±MAX_SAVE_NUMBER.
[[nodiscard]] std::int64_t clamp_save_number(std::int64_t value);
// The sum of two whole numbers, each held first, and the sum held again.
[[nodiscard]] std::int64_t add_save_numbers(std::int64_t a, std::int64_t b);

// The value as a whole number (reals truncated), held; the fallback for anything that is no finite number.
[[nodiscard]] std::int64_t save_number(const nlohmann::json& value, std::int64_t fallback);
// The same for the field key of an object; a missing key or a non-object gives the fallback.
[[nodiscard]] std::int64_t save_number(const nlohmann::json& object, std::string_view key, std::int64_t fallback);
// A real number under key, the fallback for anything that is no finite number, held within ±MAX_SAVE_NUMBER.
[[nodiscard]] double save_real(const nlohmann::json& object, std::string_view key, double fallback);
// A finite real as it is, the fallback for NaN and the infinities (for reals that callers pass in).
[[nodiscard]] double finite_or(double value, double fallback);

}  // namespace vx
