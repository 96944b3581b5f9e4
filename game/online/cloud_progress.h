// The progress part of a save record as the cloud keeps it: the device's own keys left out, its
// fingerprint, and the two measures the cloud's decisions use (whether it is fresh, and a score).
#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace vx {

// Every key of the record except the device keys (CloudSyncApi::DEVICE_KEYS), with its value.
[[nodiscard]] nlohmann::json progress_of(const nlohmann::json& record);

// The value printed compactly with the keys of every object sorted, every number that is whole
// printed as a whole number (5 and 5.0 alike). The one text that fingerprints are made from.
[[nodiscard]] std::string canonical_dump(const nlohmann::json& value);
// Lower-case hexadecimal MD5 of canonical_dump(progress). Compared only with fingerprints of this
// device; never sent.
[[nodiscard]] std::string hash_of(const nlohmann::json& progress);

// stage <= 2, level <= 2, trophies <= 0, heroes <= 1 and gems <= 100.
[[nodiscard]] bool is_fresh(const nlohmann::json& progress);
// stage x 10 + level x 25 + trophies + heroes x 40.
[[nodiscard]] long long score_of(const nlohmann::json& progress);

// The progress quantities, with the defaults for missing or non-numeric fields.
struct ProgressSummary {
  long long stage = 1;
  long long level = 1;
  long long trophies = 0;
  long long gems = 0;
  long long gold = 0;
  long long heroes = 1;
};
[[nodiscard]] ProgressSummary summary_of(const nlohmann::json& progress);

}  // namespace vx
