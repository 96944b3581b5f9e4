// Shared by the probes: whole numbers read from their JSON input, exact or not at all.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

namespace vx::probe {

// Exact integers only: 3.0, 1e3 and numbers beyond 64 bits are refused.
inline std::optional<std::int64_t> as_int64(const nlohmann::json& v) {
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (v.is_number_integer()) return v.get<std::int64_t>();
  return std::nullopt;
}

// Any exact integer, saturated to int.
inline std::optional<int> as_int(const nlohmann::json& v) {
  const auto n = as_int64(v);
  if (!n) return std::nullopt;
  constexpr std::int64_t lo = std::numeric_limits<int>::min();
  constexpr std::int64_t hi = std::numeric_limits<int>::max();
  return static_cast<int>(*n < lo ? lo : (*n > hi ? hi : *n));
}

}  // namespace vx::probe
