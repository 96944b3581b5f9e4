// Progress, fingerprint and measures of the cloud save.
#include "game/online/cloud_progress.h"

#include "engine/io/digest.h"
#include "engine/io/json.h"
#include "game/core/online_services.h"

#include <cmath>

namespace vx {

namespace {

// Reduces a save record to the progress that is not tied to the device, then to a stable text, a
// fingerprint and a few quantities. hash_of prints through canonical_dump, so two records with
// equal values share a fingerprint even when their numbers are stored differently. is_fresh and
// score_of both read through summary_of and so agree on the defaults for missing fields. Nothing
// here keeps state or changes its input.
bool _is_device_key(const std::string& key) {
  for (const std::string_view k : CloudSyncApi::DEVICE_KEYS)
    if (key == k) return true;
  return false;
}

// Whole reals become integers (as a JSON round trip through a reader of plain numbers would make them).
nlohmann::json _canonical(const nlohmann::json& value) {
  if (value.is_object()) {
    nlohmann::json out = nlohmann::json::object();
    for (auto it = value.begin(); it != value.end(); ++it) out[it.key()] = _canonical(it.value());
    return out;
  }
  if (value.is_array()) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& v : value) out.push_back(_canonical(v));
    return out;
  }
  if (value.is_number_float()) {
    const double d = value.get<double>();
    // The bound lies just under 2^53, up to which a double holds whole numbers exactly, so the
    // cast neither rounds nor overflows. 5.0 becomes 5, while 5.5 and 1e16 stay reals.
    if (std::isfinite(d) && std::trunc(d) == d && std::fabs(d) < 9.0e15) {
      if (d == 0.0) return 0;
      return static_cast<std::int64_t>(d);
    }
  }
  // Larger unsigned values stay unsigned, since the cast would make them negative.
  if (value.is_number_unsigned() && value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX))
    return static_cast<std::int64_t>(value.get<std::uint64_t>());
  return value;
}

long long _number(const nlohmann::json& progress, std::string_view key, long long fallback) {
  const nlohmann::json* v = eng::json_find(progress, key);
  if (!v || !v->is_number()) return fallback;
  return eng::json_int64(*v, fallback);
}

}  // namespace

nlohmann::json progress_of(const nlohmann::json& record) {
  nlohmann::json out = nlohmann::json::object();
  if (!record.is_object()) return out;
  for (auto it = record.begin(); it != record.end(); ++it)
    if (!_is_device_key(it.key())) out[it.key()] = it.value();
  return out;
}

std::string canonical_dump(const nlohmann::json& value) {
  // Invalid UTF-8 is replaced in the output; the default handler would throw, and a bad name would
  // then stop the fingerprint.
  return _canonical(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string hash_of(const nlohmann::json& progress) {
  const auto digest = eng::md5(canonical_dump(progress));
  return eng::to_hex(digest.data(), digest.size());
}

ProgressSummary summary_of(const nlohmann::json& progress) {
  ProgressSummary s;
  s.stage = _number(progress, "campaign_max_stage", 1);
  s.level = _number(progress, "player_level", 1);
  s.trophies = _number(progress, "trophies", 0);
  s.gems = _number(progress, "gems", 0);
  s.gold = _number(progress, "gold", 0);
  const nlohmann::json* heroes = eng::json_find(progress, "unlocked_heroes");
  // A missing list counts as one hero, but an empty array counts as zero.
  s.heroes = heroes && heroes->is_array() ? static_cast<long long>(heroes->size()) : 1;
  return s;
}

bool is_fresh(const nlohmann::json& progress) {
  const ProgressSummary s = summary_of(progress);
  return s.stage <= 2 && s.level <= 2 && s.trophies <= 0 && s.heroes <= 1 && s.gems <= 100;
}

// Stage 3, level 4, 50 trophies and 2 heroes give 30 + 100 + 50 + 80 = 260; gems and gold add
// nothing.
long long score_of(const nlohmann::json& progress) {
  const ProgressSummary s = summary_of(progress);
  return s.stage * 10 + s.level * 25 + s.trophies + s.heroes * 40;
}

}  // namespace vx
