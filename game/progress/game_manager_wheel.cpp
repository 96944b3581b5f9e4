// Lucky wheel spins: the payment and the pending prize in one write, the grant and its clearing in
// another, so that no end of a spin (its animation, the wheel leaving the screen, the game closing or
// being killed) loses a paid prize or pays it twice.
#include "game/progress/game_manager.h"

#include "engine/io/json.h"
#include "game/core/save_numbers.h"

#include <algorithm>

namespace vx {

using json = nlohmann::json;

std::optional<WheelPrize> GameManager::pending_wheel_prize() const {
  if (!_record().is_object()) return std::nullopt;
  const auto it = _record().find(std::string(WHEEL_PENDING_KEY));
  if (it == _record().end()) return std::nullopt;
  return WheelPrize::from_json(*it);
}

std::optional<SpinPayment> GameManager::pay_wheel_spin(const WheelPrize& prize, std::int64_t gold_cost) {
  (void)grant_pending_wheel_prize();
  if (can_free_spin()) {
    _store_together({{"wheel_last_free_day", day_index()}, {WHEEL_PENDING_KEY, prize.to_json()}});
    return SpinPayment::FREE;
  }
  const std::int64_t cost = std::max<std::int64_t>(0, gold_cost);
  if (gold() < cost) return std::nullopt;
  _store_together({{"gold", std::max<std::int64_t>(0, add_save_numbers(gold(), -cost))},
                   {WHEEL_PENDING_KEY, prize.to_json()}});
  currencies_changed.emit();
  return SpinPayment::GOLD;
}

std::optional<WheelPrize> GameManager::grant_pending_wheel_prize() {
  const std::optional<WheelPrize> prize = pending_wheel_prize();
  if (!prize) {
    // A pending entry that is no prize at all is dropped, so it cannot stand in the way for ever.
    if (_record().is_object()) {
      const auto it = _record().find(std::string(WHEEL_PENDING_KEY));
      if (it != _record().end() && !it->is_null()) _store_together({{WHEEL_PENDING_KEY, nullptr}});
    }
    return std::nullopt;
  }
  std::vector<std::pair<std::string_view, json>> entries;
  const std::int64_t amount = std::max<std::int64_t>(0, prize->amount);
  if (prize->kind == "gold" || prize->kind == "gems") {
    const std::int64_t balance = std::max<std::int64_t>(0, _number(prize->kind, 0));
    entries.emplace_back(prize->kind == "gold" ? "gold" : "gems", add_save_numbers(balance, amount));
  } else if (prize->kind == "booster") {
    json boosters = _map("boosters");
    boosters[prize->item] = std::max<std::int64_t>(0, add_save_numbers(booster_count(prize->item), amount));
    entries.emplace_back("boosters", std::move(boosters));
  } else {
    json list = _list("chests");
    list.push_back({{"type", prize->item}, {"obtained_at", finite_or(_clock.unix_time(), 0.0)}});
    entries.emplace_back("chests", std::move(list));
  }
  entries.emplace_back(WHEEL_PENDING_KEY, nullptr);
  _store_together(std::move(entries));
  if (prize->kind == "booster") boosters_changed.emit();
  else if (prize->kind == "chest") chests_changed.emit();
  else currencies_changed.emit();
  return prize;
}

}  // namespace vx
