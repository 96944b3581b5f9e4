// Saturating reads and sums of the save record's numbers.
#include "game/core/save_numbers.h"

#include "engine/io/json.h"

#include <algorithm>
#include <cmath>

namespace vx {

// Bounds whole numbers and reals from the save record, so that the sums built on them cannot
// overflow.
std::int64_t clamp_save_number(std::int64_t value) {
  return std::clamp(value, -MAX_SAVE_NUMBER, MAX_SAVE_NUMBER);
}

std::int64_t add_save_numbers(std::int64_t a, std::int64_t b) {
  // Holding both inputs first keeps the raw sum within two trillion either way; MAX_SAVE_NUMBER
  // plus 5 comes back as MAX_SAVE_NUMBER.
  return clamp_save_number(clamp_save_number(a) + clamp_save_number(b));
}

std::int64_t save_number(const nlohmann::json& value, std::int64_t fallback) {
  // The fallback passes the clamp too, so a caller cannot get an out-of-range default back.
  return clamp_save_number(eng::json_int64(value, fallback));
}

std::int64_t save_number(const nlohmann::json& object, std::string_view key, std::int64_t fallback) {
  return clamp_save_number(eng::json_int64(object, key, fallback));
}

double save_real(const nlohmann::json& object, std::string_view key, double fallback) {
  const double limit = static_cast<double>(MAX_SAVE_NUMBER);
  return std::clamp(eng::json_real(object, key, fallback), -limit, limit);
}

double finite_or(double value, double fallback) { return std::isfinite(value) ? value : fallback; }

}  // namespace vx
