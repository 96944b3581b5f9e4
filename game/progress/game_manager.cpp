// GameManager's core: the record access, currencies, player and hero levels, hero unlocks, cosmetics,
// boosters, chests, the reward grant and the quest counters.
#include "game/progress/game_manager.h"

#include "engine/io/json.h"
#include "game/core/quest_counters.h"
#include "game/core/save_numbers.h"
#include "game/progress/hero_database.h"

#include <algorithm>
#include <cmath>

namespace vx {

namespace {

using nlohmann::json;

// More level-ups than this in one grant can only come from a damaged save or an absurd amount; their
// levels are then stored with the XP in one write instead of one write each.
constexpr int MAX_LEVEL_WRITES = 100;
// The plain amount is paid with each pack. The NOBODY amount comes on top of it when no hero is
// left to unlock, so a starter pack then pays 300 + 900 = 1200 gold and an elite pack 800 + 1600 =
// 2400.
constexpr std::int64_t HERO_PACK_STARTER_GOLD = 300;
constexpr std::int64_t HERO_PACK_STARTER_NOBODY_GOLD = 900;
constexpr std::int64_t HERO_PACK_ELITE_GOLD = 800;
constexpr std::int64_t HERO_PACK_ELITE_NOBODY_GOLD = 1600;

}  // namespace

GameManager::GameManager(SaveManager& save, const eng::SystemClock& clock, RandomDraw& random, const TextLookup* text)
    : _save(save), _clock(clock), _random(random), _text(text) {}

// Null puts the built-in null navigator back, so _scenes is never null and _goto can call through
// it unchecked.
void GameManager::set_scene_navigator(SceneNavigator* scenes) { _scenes = scenes ? scenes : &_null_scenes; }

void GameManager::set_rewarded_videos(RewardedVideoService* videos) {
  // A listener waiting on the old service would never hear its outcome.
  _shop_ad_connection.disconnect();
  _videos = videos ? videos : &_null_videos;
}

void GameManager::start() {
  // Going through the setter stores the result, so a record that lacks the key holds the default
  // afterwards.
  set_current_hero_id(eng::json_string(_record(), "selected_hero", DEFAULT_HERO_ID));
  set_current_arena_id(eng::json_string(_record(), "selected_arena", DEFAULT_ARENA_ID));
  _current_campaign_stage = campaign_max_stage();
  // A wheel spin paid in a run that ended before the wheel stopped.
  (void)grant_pending_wheel_prize();
}

void GameManager::on_progress_replaced() {
  start();
  // The tour step lives in memory only, so start() does not touch it. A finished tutorial in the
  // new record ends a running tour, while an unfinished one leaves the step as it is.
  if (_flag("tutorial_done", false)) _onboarding_step = 0;
  // The signals come after start(), so that a listener which reads the selection or the stage
  // already gets those of the new record.
  currencies_changed.emit();
  boosters_changed.emit();
  quests_changed.emit();
  cosmetics_changed.emit();
  chests_changed.emit();
}

void GameManager::set_current_hero_id(std::string hero_id) {
  _current_hero_id = std::move(hero_id);
  _store("selected_hero", _current_hero_id);
}

void GameManager::set_current_arena_id(std::string arena_id) {
  _current_arena_id = std::move(arena_id);
  _store("selected_arena", _current_arena_id);
}

// --- Record access ---

std::int64_t GameManager::_number(std::string_view key, std::int64_t fallback) const {
  return save_number(_record(), key, fallback);
}

bool GameManager::_flag(std::string_view key, bool fallback) const { return eng::json_bool(_record(), key, fallback); }

// Callers edit the copy and hand it back through _store. A change to the copy alone does not reach
// the record.
json GameManager::_map(std::string_view key) const { return eng::json_object(_record(), key); }

json GameManager::_list(std::string_view key) const { return eng::json_array(_record(), key); }

bool GameManager::_list_has(const json& list, std::string_view id) {
  if (!list.is_array()) return false;
  // The type test must come first: get_ref throws on an item that is not a string, so a damaged
  // entry is passed over instead of ending the search.
  return std::any_of(list.begin(), list.end(),
                     [id](const json& item) { return item.is_string() && item.get_ref<const std::string&>() == id; });
}

void GameManager::_store(std::string_view key, json value) {
  // Under a hold the change goes to memory and the holder writes the file later. A record that is
  // not an object cannot take a key this way, so it goes through set_value even while writes are
  // held.
  if (_held_writes > 0 && _save.data.is_object()) {
    _save.data[std::string(key)] = std::move(value);
    return;
  }
  // A failed write keeps the change in memory and the next write carries it; the change is announced
  // either way, as the caller goes on to do.
  (void)_save.set_value(key, std::move(value));
}

void GameManager::_store_together(std::vector<std::pair<std::string_view, json>> entries) {
  if (entries.empty()) return;
  if (!_save.data.is_object()) {
    // Someone replaced the record with a non-record: the first store makes it a record again.
    _store(entries.front().first, std::move(entries.front().second));
    // The first entry's value was moved out by the store above. Left in the list, it would be
    // stored a second time as an emptied value.
    entries.erase(entries.begin());
    if (entries.empty()) return;
  }
  // All keys are in memory before the one write below, so keys that belong together, such as a
  // hero's level and XP, are not saved halfway through the change.
  for (auto& [key, value] : entries) _save.data[std::string(key)] = std::move(value);
  // Under a hold the write is left to the operation that raised the counter.
  if (_held_writes == 0) (void)_save.save_game();
}

bool GameManager::_add_to_list(std::string_view key, std::string_view id) {
  json list = _list(key);
  // False tells the caller that nothing changed, which unlock_cosmetic uses to keep its signal
  // quiet for a duplicate.
  if (_list_has(list, id)) return false;
  list.push_back(std::string(id));
  _store(key, std::move(list));
  return true;
}

double GameManager::_random_real() { return static_cast<double>(_random.next()) * (1.0 / 4294967296.0); }

namespace {
// Whole seconds (or days, weeks) of a clock reading, truncated; a clock gone mad reads as 0 or holds.
std::int64_t whole(double value) {
  // Converting a double outside the integer's range is undefined behaviour, so the value is made
  // finite and clamped before the cast. Truncation goes toward zero: 90000.9 gives 90000 and -0.5
  // gives 0.
  const double limit = static_cast<double>(MAX_SAVE_NUMBER);
  return static_cast<std::int64_t>(std::trunc(std::clamp(finite_or(value, 0.0), -limit, limit)));
}
}  // namespace

std::int64_t GameManager::_unix_seconds() const { return whole(_clock.unix_time()); }

// Counts days from 1 January 1970, so the index steps at midnight UTC and not at local midnight. A
// reading of 200000 seconds is 2.31 days and gives 2.
std::int64_t GameManager::day_index() const {
  return whole(finite_or(_clock.unix_time(), 0.0) / static_cast<double>(SECONDS_PER_DAY));
}

// 1 January 1970 was a Thursday, so the index steps on Thursdays at midnight UTC. A reading of
// 1000000 seconds is 1.65 weeks and gives 1.
std::int64_t GameManager::week_index() const {
  return whole(finite_or(_clock.unix_time(), 0.0) / static_cast<double>(SECONDS_PER_WEEK));
}

void GameManager::_goto(std::string_view scene) { _scenes->goto_scene(scene); }

std::string GameManager::_hero_name(std::string_view hero_id) const {
  return HeroDatabase::get_by_id(hero_id, _text).display_name;
}

// --- Currencies ---

std::int64_t GameManager::gold() const { return std::max<std::int64_t>(0, _number("gold", 0)); }
std::int64_t GameManager::gems() const { return std::max<std::int64_t>(0, _number("gems", 0)); }
std::int64_t GameManager::trophies() const { return std::max<std::int64_t>(0, _number("trophies", 0)); }

void GameManager::_add_currency(std::string_view key, std::int64_t amount) {
  // A negative stored balance counts as 0 before the sum: with -50 stored, adding 100 gives 100,
  // not 50.
  const std::int64_t balance = std::max<std::int64_t>(0, _number(key, 0));
  // A subtraction larger than the balance ends at 0 and is not reported: 30 with an amount of -50
  // gives 0. Code that spends must therefore compare the balance with the price first.
  _store(key, std::max<std::int64_t>(0, add_save_numbers(balance, amount)));
  currencies_changed.emit();
}

void GameManager::add_gold(std::int64_t amount) { _add_currency("gold", amount); }
void GameManager::add_gems(std::int64_t amount) { _add_currency("gems", amount); }
void GameManager::add_trophies(std::int64_t amount) { _add_currency("trophies", amount); }

std::string GameManager::_pay(std::string_view currency, std::int64_t price) {
  // A negative price would pay the player.
  const std::int64_t cost = std::max<std::int64_t>(0, price);
  if (currency == "gold") {
    // The check has to come before the subtraction, because add_gold would floor a shortfall at 0
    // and the purchase would pass for paid.
    if (gold() < cost) return "insufficient_gold";
    add_gold(-cost);
  } else if (currency == "gems") {
    if (gems() < cost) return "insufficient_gems";
    add_gems(-cost);
  }
  // An empty string means paid. A currency other than gold and gems also ends here, with nothing
  // taken.
  return {};
}

// --- Player level ---

std::int64_t GameManager::player_level() const { return std::max<std::int64_t>(1, _number("player_level", 1)); }
std::int64_t GameManager::player_xp() const { return std::max<std::int64_t>(0, _number("player_xp", 0)); }

// Level 1 needs 50 XP, level 2 needs 90 and level 10 needs 410. Levels below 1 count as 1, which
// keeps the step positive and the loop in add_xp moving.
std::int64_t GameManager::xp_for_next_level(std::int64_t level) {
  return 50 + 40 * (std::clamp<std::int64_t>(level, 1, MAX_SAVE_NUMBER) - 1);
}

// XP is kept as progress within the current level, not as a lifetime total. From level 1 with 0
// XP, a grant of 150 pays 50 for level 2 and 90 for level 3, and the 10 left are stored. A
// negative amount can lower the XP to 0 but takes no level back. No signal is sent.
void GameManager::add_xp(std::int64_t amount) {
  std::int64_t xp = std::max<std::int64_t>(0, add_save_numbers(player_xp(), amount));
  std::int64_t level = player_level();
  int levels_gained = 0;
  while (level < MAX_SAVE_NUMBER && xp >= xp_for_next_level(level)) {
    xp -= xp_for_next_level(level);
    ++level;
    // The count goes on past the limit while the writes stop. With 150 levels gained, the first
    // 100 are stored one by one and the final level is stored below, together with the XP.
    if (++levels_gained <= MAX_LEVEL_WRITES) _store("player_level", level);
  }
  if (levels_gained > MAX_LEVEL_WRITES)
    _store_together({{"player_level", level}, {"player_xp", xp}});
  else
    _store("player_xp", xp);
}

// --- Heroes ---

namespace {
// The owned list as stored; a missing or damaged list counts as the starting hero alone.
json unlocked_list(const json& record) {
  // _list would turn a missing list into an empty one, and the next unlock would then store a list
  // without the starting hero.
  const json* list = eng::json_find(record, "unlocked_heroes");
  if (list && list->is_array()) return *list;
  return json::array({std::string(HeroDatabase::DEFAULT_HERO_ID)});
}
}  // namespace

bool GameManager::is_hero_unlocked(std::string_view hero_id) const {
  return HeroDatabase::is_unlocked(hero_id, _save);
}

int GameManager::hero_level(std::string_view hero_id) const {
  const std::int64_t level = save_number(_map("hero_levels"), hero_id, HeroData::MIN_LEVEL);
  // The clamp works on the 64-bit number, so a huge stored level cannot wrap when it is narrowed
  // to int.
  return static_cast<int>(std::clamp<std::int64_t>(level, HeroData::MIN_LEVEL, MAX_HERO_LEVEL));
}

std::int64_t GameManager::hero_xp(std::string_view hero_id) const {
  return std::max<std::int64_t>(0, save_number(_map("hero_xp"), hero_id, 0));
}

// The XP for the step up from the given level: 30 at level 1, 55 at level 2, 80 at level 3.
std::int64_t GameManager::hero_xp_for_next(std::int64_t level) {
  return 30 + 25 * (std::clamp<std::int64_t>(level, 1, MAX_HERO_LEVEL) - 1);
}

// The price of the step up from the given level, so going from 3 to 4 costs 600 gold.
std::int64_t GameManager::hero_upgrade_cost(std::int64_t level) {
  return 200 * std::clamp<std::int64_t>(level, 1, MAX_HERO_LEVEL);
}

bool GameManager::unlock_hero(std::string_view hero_id) {
  if (is_hero_unlocked(hero_id)) return false;
  json list = unlocked_list(_record());
  list.push_back(std::string(hero_id));
  json levels = _map("hero_levels");
  // add_hero_xp does not ask for ownership, so a locked hero may already have a level. It is kept,
  // and only a hero without an entry starts at the minimum.
  if (!levels.contains(hero_id)) levels[std::string(hero_id)] = HeroData::MIN_LEVEL;
  _store_together({{"unlocked_heroes", std::move(list)}, {"hero_levels", std::move(levels)}});
  return true;
}

OperationResult GameManager::buy_hero_direct(std::string_view hero_id) {
  if (is_hero_unlocked(hero_id)) return OperationResult::failed("already_owned");
  // An id outside the roster would otherwise be "bought" as ray's free record.
  if (!HeroDatabase::has_hero(hero_id)) return OperationResult::failed("unknown");
  const HeroData hero = HeroDatabase::get_by_id(hero_id, _text);
  // Payment is the last step that can refuse, so each failure leaves the record as it was.
  if (std::string reason = _pay(hero.unlock_currency, hero.unlock_price); !reason.empty())
    return OperationResult::failed(std::move(reason));
  (void)unlock_hero(hero_id);
  OperationResult result = OperationResult::ok();
  result.hero_id = std::string(hero_id);
  return result;
}

std::string GameManager::unlock_random_hero(const std::vector<std::string>& rarities) {
  const json owned = unlocked_list(_record());
  std::vector<HeroData> pool = HeroDatabase::locked_heroes(owned, rarities, _text);
  // An empty rarity list means no filter. The second search widens a request whose rarities are
  // all owned, so an empty pool after it means that no locked hero is left at all.
  if (pool.empty() && !rarities.empty()) pool = HeroDatabase::locked_heroes(owned, {}, _text);
  if (pool.empty()) return {};
  // The upper bound is the last index of the pool. The return above keeps it from becoming -1.
  const auto pick = static_cast<std::size_t>(_random.range(0, static_cast<std::int64_t>(pool.size()) - 1));
  const std::string id = pool[pick].id;
  (void)unlock_hero(id);
  return id;
}

void GameManager::add_hero_xp(std::string_view hero_id, std::int64_t amount) {
  std::int64_t level = hero_level(hero_id);
  // At the top level a grant is dropped, and nothing is written.
  if (level >= MAX_HERO_LEVEL) return;
  std::int64_t xp = std::max<std::int64_t>(0, add_save_numbers(hero_xp(hero_id), amount));
  // One grant can carry several levels. At level 1 with 20 XP, 70 more make 90: 30 go for level 2,
  // 55 for level 3, and 5 remain. When the top level is reached, the loop stops and the remainder
  // is stored as it is.
  while (level < MAX_HERO_LEVEL && xp >= hero_xp_for_next(level)) {
    xp -= hero_xp_for_next(level);
    ++level;
  }
  json levels = _map("hero_levels");
  json xps = _map("hero_xp");
  levels[std::string(hero_id)] = level;
  xps[std::string(hero_id)] = xp;
  _store_together({{"hero_levels", std::move(levels)}, {"hero_xp", std::move(xps)}});
}

bool GameManager::upgrade_hero_with_gold(std::string_view hero_id) {
  const int level = hero_level(hero_id);
  if (level >= MAX_HERO_LEVEL) return false;
  const std::int64_t cost = hero_upgrade_cost(level);
  if (gold() < cost) return false;
  add_gold(-cost);
  json levels = _map("hero_levels");
  // The guard above keeps this within the maximum. The hero's XP is left alone and counts toward
  // the step after the new level at the next add_hero_xp.
  levels[std::string(hero_id)] = level + 1;
  _store("hero_levels", std::move(levels));
  return true;
}

// --- Cosmetics ---

bool GameManager::is_cosmetic_owned(std::string_view item_id) const {
  const std::optional<CosmeticRow> row = CosmeticsCatalog::find_any(item_id);
  // Free items are owned without an entry in the stored list. An id that the catalog does not know
  // can still count as owned through that list.
  if (row && row->is_free()) return true;
  return _list_has(_list("unlocked_cosmetics"), item_id);
}

bool GameManager::unlock_cosmetic(std::string_view item_id) {
  if (!_add_to_list("unlocked_cosmetics", item_id)) return false;
  cosmetics_changed.emit();
  return true;
}

OperationResult GameManager::buy_cosmetic_direct(std::string_view item_id) {
  if (is_cosmetic_owned(item_id)) return OperationResult::failed("already_owned");
  const std::optional<CosmeticRow> row = CosmeticsCatalog::find_any(item_id);
  if (!row) return OperationResult::failed("unknown");
  // An empty currency must become gold here, because _pay takes nothing for a currency it does not
  // know.
  const std::string_view currency = row->currency.empty() ? std::string_view("gold") : row->currency;
  if (std::string reason = _pay(currency, row->price); !reason.empty()) return OperationResult::failed(std::move(reason));
  (void)unlock_cosmetic(item_id);
  OperationResult result = OperationResult::ok();
  result.item_id = std::string(item_id);
  return result;
}

std::string GameManager::equipped_skin_for(std::string_view hero_id) const {
  return eng::json_string(_map("equipped_skins"), hero_id, "");
}

void GameManager::equip_skin(std::string_view hero_id, std::string_view skin_id) {
  // An item that is not owned is ignored without a write or a signal, and equip_avatar and
  // equip_effect do the same.
  if (!is_cosmetic_owned(skin_id)) return;
  json skins = _map("equipped_skins");
  skins[std::string(hero_id)] = std::string(skin_id);
  _store("equipped_skins", std::move(skins));
  cosmetics_changed.emit();
}

CatalogColor GameManager::hero_effective_color(const HeroData& hero) const {
  const std::string skin_id = equipped_skin_for(hero.id);
  if (!skin_id.empty()) {
    const std::optional<CosmeticRow> skin = CosmeticsCatalog::get_skin(skin_id);
    // equip_skin tests ownership only, so the match between skin and hero is made here. A skin of
    // another hero, or one no longer in the catalog, leaves the hero's own theme color.
    if (skin && skin->hero_id == hero.id) return skin->color;
  }
  return hero.theme_color;
}

std::string GameManager::equipped_avatar_id() const {
  return eng::json_string(_record(), "equipped_avatar", "avatar_flame");
}

std::string GameManager::equipped_effect_id() const {
  return QuestCounters::equipped_effect_id(_record());
}

void GameManager::equip_avatar(std::string_view item_id) {
  if (!is_cosmetic_owned(item_id)) return;
  _store("equipped_avatar", std::string(item_id));
  cosmetics_changed.emit();
}

void GameManager::equip_effect(std::string_view item_id) {
  if (!is_cosmetic_owned(item_id)) return;
  _store("equipped_effect", std::string(item_id));
  cosmetics_changed.emit();
}

std::vector<CosmeticRow> GameManager::owned_emotes() const {
  std::vector<CosmeticRow> owned;
  // Free emotes are included, since is_cosmetic_owned counts them, and the result keeps the
  // catalog's order.
  for (const CosmeticRow& row : CosmeticsCatalog::EMOTES)
    if (is_cosmetic_owned(row.id)) owned.push_back(row);
  return owned;
}

// --- Boosters ---

std::int64_t GameManager::booster_count(std::string_view kind) const {
  return std::max<std::int64_t>(0, save_number(_map("boosters"), kind, 0));
}

void GameManager::add_booster(std::string_view kind, std::int64_t delta) {
  json boosters = _map("boosters");
  // The count cannot go below 0: 2 boosters with a delta of -5 leave 0.
  boosters[std::string(kind)] = std::max<std::int64_t>(0, add_save_numbers(booster_count(kind), delta));
  _store("boosters", std::move(boosters));
  boosters_changed.emit();
}

bool GameManager::consume_booster_or_buy(std::string_view kind, std::int64_t gold_price) {
  // Stock is used before gold, and the price matters only when there is none.
  if (booster_count(kind) > 0) {
    add_booster(kind, -1);
    return true;
  }
  // A negative price would pay the player for the booster.
  const std::int64_t price = std::max<std::int64_t>(0, gold_price);
  if (gold() < price) return false;
  // A booster bought here is used at once, so it is not added to the stock and boosters_changed is
  // not sent.
  add_gold(-price);
  return true;
}

// --- Chests ---

std::vector<ChestEntry> GameManager::chests() const {
  std::vector<ChestEntry> entries;
  // Each stored item yields one entry in the same order, so a position in this result is the index
  // that open_chest expects. An item without a type reads as a common chest instead of being
  // dropped, which would shift the later ones.
  for (const json& item : _list("chests"))
    entries.push_back({eng::json_string(item, "type", ChestTypes::COMMON), save_real(item, "obtained_at", 0.0)});
  return entries;
}

void GameManager::add_chest(std::string_view chest_type) {
  json list = _list("chests");
  // JSON has no form for NaN or infinity, so a clock reading that is not finite is stored as 0.
  list.push_back({{"type", std::string(chest_type)}, {"obtained_at", finite_or(_clock.unix_time(), 0.0)}});
  _store("chests", std::move(list));
  chests_changed.emit();
}

std::optional<ChestRoll> GameManager::open_chest(std::int64_t index) {
  json list = _list("chests");
  if (index < 0 || index >= static_cast<std::int64_t>(list.size())) return std::nullopt;
  const std::string type = eng::json_string(list[static_cast<std::size_t>(index)], "type", ChestTypes::COMMON);
  // The contents are drawn before the hero chance and the hero pick. Scripted draws depend on this
  // order.
  ChestRoll roll = ChestTypes::roll_reward(type, _random);
  // The chest leaves the list in the same write that grants its contents: a chest is never used up
  // without its reward, nor kept after it was paid out.
  ++_held_writes;
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
  _store("chests", std::move(list));
  // Each grant announces itself while the file write is still held. Listeners read the record in
  // memory, where the chest is already gone.
  add_gold(roll.gold);
  add_gems(roll.gems);
  add_xp(roll.xp);
  // The draw is made whatever the chance is, so each opened chest takes it from the random source
  // even when no hero can come of it.
  if (_random_real() < roll.hero_chance) {
    const std::string hero_id = unlock_random_hero();
    if (!hero_id.empty()) roll.unlocked_hero_name = _hero_name(hero_id);
  }
  // The hold must end on this path, or later stores would change memory without writing the file.
  --_held_writes;
  (void)_save.save_game();
  chests_changed.emit();
  return roll;
}

// --- Reward grant ---

ProductReward GameManager::_apply_product_reward(std::string_view kind, const json& value) {
  // The answer repeats the kind and value as given. A kind that matches no branch below grants
  // nothing but is still answered with this record.
  ProductReward reward{std::string(kind), value.is_null() ? json(0) : value, ""};
  if (kind == "gold") {
    add_gold(save_number(value, 0));
  } else if (kind == "gems") {
    add_gems(save_number(value, 0));
  } else if (kind == "chest") {
    add_chest(eng::json_string(value, ChestTypes::COMMON));
  } else if (kind == "hero") {
    const std::string hero_id = eng::json_string(value, "");
    // Only a hero of the roster joins the owned list; a bad id grants nothing.
    if (HeroDatabase::has_hero(hero_id)) {
      (void)unlock_hero(hero_id);
      reward.unlocked_hero = _hero_name(hero_id);
    }
  } else if (kind == "cosmetic") {
    (void)unlock_cosmetic(eng::json_string(value, ""));
  } else if (kind == "booster") {
    // Each pair in the list goes through add_booster by itself and so brings its own store and
    // signal.
    for (const auto& [booster, count] : DailyTables::parse_booster_list(eng::json_string(value, "")))
      add_booster(booster, count);
  } else if (kind == "hero_pack_starter" || kind == "hero_pack_elite") {
    const bool starter = kind == "hero_pack_starter";
    add_gold(starter ? HERO_PACK_STARTER_GOLD : HERO_PACK_ELITE_GOLD);
    // The rarities are a preference: unlock_random_hero falls back to any locked hero when none of
    // these is left.
    const std::string hero_id =
        unlock_random_hero(starter ? std::vector<std::string>{"Rare", "Epic"} : std::vector<std::string>{"Epic", "Legendary"});
    // An empty id therefore means that the whole roster is owned, and the extra gold takes the
    // hero's place.
    if (hero_id.empty())
      add_gold(starter ? HERO_PACK_STARTER_NOBODY_GOLD : HERO_PACK_ELITE_NOBODY_GOLD);
    else
      reward.unlocked_hero = _hero_name(hero_id);
  }
  return reward;
}

// --- Quest counters ---

void GameManager::record_quest_stat(std::string_view stat, std::int64_t amount) {
  auto counters = QuestCounters::add_stat(_map(QuestCounters::QUESTS_PROGRESS_KEY), stat, amount);
  // No counters back means there is nothing to store, so both the write and the signal are
  // skipped.
  if (!counters) return;
  _store(QuestCounters::QUESTS_PROGRESS_KEY, std::move(*counters));
  quests_changed.emit();
}

std::int64_t GameManager::quest_stat(std::string_view stat) const {
  return QuestCounters::stat(_map(QuestCounters::QUESTS_PROGRESS_KEY), stat);
}

}  // namespace vx
