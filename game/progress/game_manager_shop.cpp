// GameManager's shop: products bought for gold, gems or one watched rewarded video, the free hourly grant
// where no video can be shown, and the cooldowns of that grant and of the battle's bonus gold.
//
// Like the day claims, a cooldown stamp later than the clock (the clock moved back) counts as no
// cooldown at all: deliberate, so a wrong clock never blocks a free reward for long.
#include "game/progress/game_manager.h"

#include "engine/core/log.h"
#include "game/progress/hero_database.h"
#include "game/core/save_numbers.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

namespace vx {

namespace {

using nlohmann::json;

constexpr std::string_view TAG = "[GameManager.Ads]";

json reward_value(const ProductRow& product) {
  return product.has_text_reward() ? json(std::string(product.reward_id)) : json(product.reward_amount);
}

}  // namespace

PurchaseResult GameManager::try_purchase(std::string_view product_id) {
  const std::optional<ProductRow> product = ShopCatalog::get_product(product_id);
  if (!product) return {false, "unknown_product", false, std::nullopt, 0};
  if (is_product_already_owned(*product)) return _fail_purchase(product_id, "already_owned");

  const std::string_view currency = product->price_currency;
  if (currency == "ad") {
    if (!_videos->has_rewarded_ads()) {
      const std::int64_t left = shop_free_gems_cooldown_left();
      if (left > 0) return _fail_purchase(product_id, "free_cooldown", left);
      _store("shop_free_gems_last_ts", _unix_seconds());
      return _complete_purchase(product_id, *product);
    }
    // One listener at a time: a second press while a video waits connects none, and the first outcome
    // grants the product of the first request, once.
    if (!_shop_ad_connection.is_connected()) {
      _shop_ad_connection = _videos->ads_rewarded_finished.connect_once(
          [this, row = *product](bool rewarded) { _on_shop_ad_done(rewarded, row); });
    }
    (void)_videos->show_rewarded_ad(SHOP_AD_PLACEMENT);
    return {false, "", true, std::nullopt, 0};
  }
  if (currency != "gems" && currency != "gold") return {false, "unknown_currency", false, std::nullopt, 0};
  if (std::string reason = _pay(currency, product->price_amount); !reason.empty())
    return _fail_purchase(product_id, std::move(reason));
  return _complete_purchase(product_id, *product);
}

PurchaseResult GameManager::_fail_purchase(std::string_view product_id, std::string reason, std::int64_t remaining) {
  PurchaseRecord record;
  record.reason = reason;
  record.remaining = remaining;
  purchase_completed.emit(std::string(product_id), false, record);
  return {false, std::move(reason), false, std::nullopt, remaining};
}

PurchaseResult GameManager::_complete_purchase(std::string_view product_id, const ProductRow& product) {
  PurchaseRecord record;
  record.reward = _apply_product_reward(product.reward_kind, reward_value(product));
  purchase_completed.emit(std::string(product_id), true, record);
  return {true, "", false, record.reward, 0};
}

void GameManager::_on_shop_ad_done(bool rewarded, const ProductRow& product) {
  std::string reason = _videos->get_last_ad_error_reason();
  eng::log_info(TAG, "_on_shop_ad_done: rewarded=", rewarded ? "true" : "false", ", reason=", reason);
  if (!rewarded) {
    PurchaseRecord record;
    record.reason = reason.empty() ? std::string("ad_unavailable") : std::move(reason);
    purchase_completed.emit(std::string(product.id), false, record);
    return;
  }
  PurchaseRecord record;
  record.reward = _apply_product_reward(product.reward_kind, reward_value(product));
  purchase_completed.emit(std::string(product.id), true, record);
}

bool GameManager::is_product_already_owned(const ProductRow& product) const {
  if (product.reward_kind == "hero") return is_hero_unlocked(product.reward_id);
  if (product.reward_kind == "cosmetic") return is_cosmetic_owned(product.reward_id);
  return false;
}

std::int64_t GameManager::_free_cooldown_left(std::string_view stamp_key) const {
  if (_videos->has_rewarded_ads()) return 0;
  const std::int64_t stamp = _number(stamp_key, 0);
  if (stamp <= 0) return 0;
  const std::int64_t elapsed = _unix_seconds() - stamp;
  if (elapsed < 0 || elapsed >= FREE_NO_AD_COOLDOWN_SEC) return 0;
  return FREE_NO_AD_COOLDOWN_SEC - elapsed;
}

std::int64_t GameManager::shop_free_gems_cooldown_left() const { return _free_cooldown_left("shop_free_gems_last_ts"); }

std::int64_t GameManager::battle_free_gold_cooldown_left() const {
  return _free_cooldown_left("battle_free_gold_last_ts");
}

void GameManager::mark_battle_free_gold_claimed() { _store("battle_free_gold_last_ts", _unix_seconds()); }

std::string GameManager::format_cooldown(std::int64_t seconds) {
  const std::int64_t s = std::clamp<std::int64_t>(seconds, 0, MAX_SAVE_NUMBER);
  const std::int64_t hours = s / 3600;
  const std::int64_t minutes = (s % 3600) / 60;
  const std::int64_t rest = s % 60;
  char text[48];
  if (hours > 0)
    std::snprintf(text, sizeof text, "%" PRId64 ":%02" PRId64 ":%02" PRId64, hours, minutes, rest);
  else
    std::snprintf(text, sizeof text, "%02" PRId64 ":%02" PRId64, minutes, rest);
  return text;
}

}  // namespace vx
