// GameManager: the game's rules over the save record, and the only writer of its progress and economy
// keys: currencies, levels, heroes, cosmetics, boosters, chests, reward grants, the battle modes and
// their results, daily rewards, quests, the wheel's free spin, the tour and story flags, and the shop.
//
// It keeps no copy of those keys: every query reads the save record, every change is stored and written
// to the save file at once, and only then announced by its signal. The wall clock and every random draw
// come in from outside, so tests can step across days and weeks and script each roll.
//
// The operations live in four files by job: game_manager.cpp (currencies, levels, heroes, cosmetics,
// boosters, chests, grants, quest counters), game_manager_battle.cpp (modes, gates, leagues, tournament,
// campaign, results), game_manager_daily.cpp (daily row, quests, wheel, tour, stories) and
// game_manager_shop.cpp (purchases and free-reward cooldowns).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/signal.h"
#include "engine/sys/system_clock.h"
#include "game/core/balance.h"
#include "game/core/rewarded_video_service.h"
#include "game/core/save_manager.h"
#include "game/core/scene_navigator.h"
#include "game/progress/battle_tables.h"
#include "game/progress/chest_types.h"
#include "game/progress/cosmetics_catalog.h"
#include "game/progress/daily_tables.h"
#include "game/progress/economy_records.h"
#include "game/progress/hero_data.h"
#include "game/progress/random_draw.h"
#include "game/progress/shop_catalog.h"
#include "game/progress/text_lookup.h"

namespace vx {

class GameManager {
 public:
  static constexpr int MAX_HERO_LEVEL = HeroData::MAX_LEVEL;
  static constexpr std::string_view MODE_ARENA = "arena";
  static constexpr std::string_view MODE_CAMPAIGN = "campaign";
  static constexpr std::string_view MODE_TOURNAMENT = "tournament";
  static constexpr std::string_view MODE_ONLINE_PVP = "online_pvp";
  static constexpr std::string_view DEFAULT_HERO_ID = "ray";
  static constexpr std::string_view DEFAULT_ARENA_ID = "crystal_valley";
  static constexpr std::string_view BATTLE_SCENE = "battle";
  static constexpr std::string_view MENU_SCENE = "menu";
  static constexpr std::int64_t DEFAULT_BOOSTER_PRICE = 120;
  static constexpr std::int64_t TOURNAMENT_GOLD_COST = 100;
  static constexpr std::int64_t STAR_CHEST_STEP = 12;
  static constexpr std::int64_t QUEST_TIER_CAP = 10;
  static constexpr std::int64_t FREE_NO_AD_COOLDOWN_SEC = 3600;
  static constexpr std::int64_t ONBOARDING_BONUS_GOLD = 100;
  static constexpr std::int64_t SECONDS_PER_DAY = 86'400;
  static constexpr std::int64_t SECONDS_PER_WEEK = 604'800;
  static constexpr std::string_view SHOP_AD_PLACEMENT = "shop_gems";

  // Each right after the save file was written (or failed to be: the change then lives in memory).
  eng::Signal<> currencies_changed;
  eng::Signal<> boosters_changed;
  eng::Signal<> quests_changed;
  eng::Signal<> chests_changed;
  eng::Signal<> cosmetics_changed;
  // Every shop purchase that reached a price or ownership check: (product id, success, record).
  eng::Signal<std::string, bool, PurchaseRecord> purchase_completed;

  // The services must outlive the manager. A null `text` names heroes by their built-in names.
  GameManager(SaveManager& save, const eng::SystemClock& clock, RandomDraw& random, const TextLookup* text = nullptr);
  GameManager(const GameManager&) = delete;
  GameManager& operator=(const GameManager&) = delete;

  // Scene changes, rewarded videos and the build kind; until set, the null services stand in.
  void set_scene_navigator(SceneNavigator* scenes);
  void set_rewarded_videos(RewardedVideoService* videos);
  // The web-portal build leaves the online quest out.
  void set_web_portal_build(bool web_portal) { _web_portal = web_portal; }

  // Once, after the save store has loaded: restores the selected hero and arena (writing both back) and
  // points the campaign at the highest playable stage.
  void start();

  // After the cloud sync replaced the save record whole: takes the selection from the new record (writing
  // both back), points the campaign at its highest stage, ends the tour when the record finished the
  // tutorial, and announces every economy signal so that open screens refresh.
  void on_progress_replaced();

  // --- Selection and battle hand-off (memory only, except the two selections) ---
  [[nodiscard]] const std::string& current_hero_id() const { return _current_hero_id; }
  void set_current_hero_id(std::string hero_id);  // also stores "selected_hero"
  [[nodiscard]] const std::string& current_arena_id() const { return _current_arena_id; }
  void set_current_arena_id(std::string arena_id);  // also stores "selected_arena"
  [[nodiscard]] const std::string& battle_mode() const { return _battle_mode; }
  [[nodiscard]] std::int64_t current_campaign_stage() const { return _current_campaign_stage; }
  void set_current_campaign_stage(std::int64_t stage) { _current_campaign_stage = stage; }
  [[nodiscard]] const nlohmann::json& online_pvp_match() const { return _online_pvp_match; }
  [[nodiscard]] int onboarding_step() const { return _onboarding_step; }
  void set_onboarding_step(int step) { _onboarding_step = step; }

  // --- Currencies ---
  [[nodiscard]] std::int64_t gold() const;
  [[nodiscard]] std::int64_t gems() const;
  [[nodiscard]] std::int64_t trophies() const;
  // Balance + amount, never below 0; one write; currencies_changed.
  void add_gold(std::int64_t amount);
  void add_gems(std::int64_t amount);
  void add_trophies(std::int64_t amount);

  // --- Player level ---
  [[nodiscard]] std::int64_t player_level() const;
  [[nodiscard]] std::int64_t player_xp() const;
  [[nodiscard]] static std::int64_t xp_for_next_level(std::int64_t level);  // 50 + 40 (L - 1)
  // One write per level gained, then one for the XP.
  void add_xp(std::int64_t amount);

  // --- Heroes ---
  [[nodiscard]] bool is_hero_unlocked(std::string_view hero_id) const;
  [[nodiscard]] int hero_level(std::string_view hero_id) const;  // 1..10
  [[nodiscard]] std::int64_t hero_xp(std::string_view hero_id) const;
  [[nodiscard]] static std::int64_t hero_xp_for_next(std::int64_t level);   // 30 + 25 (L - 1)
  [[nodiscard]] static std::int64_t hero_upgrade_cost(std::int64_t level);  // 200 L
  // True when newly unlocked (at level 1 unless it had a level); one write.
  bool unlock_hero(std::string_view hero_id);
  [[nodiscard]] OperationResult buy_hero_direct(std::string_view hero_id);
  // A locked hero of those rarities (any locked hero when none is), drawn uniformly; "" when all are owned.
  std::string unlock_random_hero(const std::vector<std::string>& rarities = {});
  void add_hero_xp(std::string_view hero_id, std::int64_t amount);
  [[nodiscard]] bool upgrade_hero_with_gold(std::string_view hero_id);

  // --- Cosmetics ---
  [[nodiscard]] bool is_cosmetic_owned(std::string_view item_id) const;
  bool unlock_cosmetic(std::string_view item_id);
  [[nodiscard]] OperationResult buy_cosmetic_direct(std::string_view item_id);
  [[nodiscard]] std::string equipped_skin_for(std::string_view hero_id) const;
  void equip_skin(std::string_view hero_id, std::string_view skin_id);
  [[nodiscard]] CatalogColor hero_effective_color(const HeroData& hero) const;
  [[nodiscard]] std::string equipped_avatar_id() const;
  // The equipped board effect, "fx_classic" when none is stored; the board's bursts read it.
  [[nodiscard]] std::string equipped_effect_id() const;
  void equip_avatar(std::string_view item_id);
  void equip_effect(std::string_view item_id);
  [[nodiscard]] std::vector<CosmeticRow> owned_emotes() const;

  // --- Boosters ---
  [[nodiscard]] std::int64_t booster_count(std::string_view kind) const;
  void add_booster(std::string_view kind, std::int64_t delta);
  // "🔨", "🚀", "💣", "☄️" for hammer, rocket, bomb, storm; "🎁" for any other kind.
  [[nodiscard]] static std::string_view booster_icon(std::string_view kind) { return DailyTables::booster_icon(kind); }
  [[nodiscard]] bool consume_booster_or_buy(std::string_view kind, std::int64_t gold_price = DEFAULT_BOOSTER_PRICE);

  // --- Chests ---
  [[nodiscard]] std::vector<ChestEntry> chests() const;
  void add_chest(std::string_view chest_type);
  // The roll granted; nothing for an index outside the list. The chest's removal and its grants reach
  // the save file in one write.
  std::optional<ChestRoll> open_chest(std::int64_t index);

  // --- Quest counters (the board and the battle report them) ---
  void record_quest_stat(std::string_view stat, std::int64_t amount = 1);
  [[nodiscard]] std::int64_t quest_stat(std::string_view stat) const;

  // --- Clock ---
  [[nodiscard]] std::int64_t day_index() const;
  [[nodiscard]] std::int64_t week_index() const;

  // --- Battle modes (game_manager_battle.cpp) ---
  void start_arena_battle();
  void start_campaign_battle(std::int64_t stage);
  void start_online_pvp_match(const nlohmann::json& match);
  [[nodiscard]] OperationResult start_tournament();
  void continue_tournament_battle();
  void abandon_tournament();
  BattleResult apply_battle_result(bool won, int earned_stars = 3, std::int64_t bonus_gold = 0, double hp_ratio = 1.0);

  // --- Gates, arenas, leagues ---
  [[nodiscard]] int completed_chapters() const;
  [[nodiscard]] static int required_chapter_for_difficulty(int difficulty);
  [[nodiscard]] bool is_difficulty_unlocked(int difficulty) const;
  [[nodiscard]] Difficulty highest_unlocked_difficulty() const;
  [[nodiscard]] Difficulty arena_difficulty() const;
  [[nodiscard]] bool set_arena_difficulty(int difficulty);
  [[nodiscard]] static const std::array<ArenaRow, 5>& arenas() { return BattleTables::ARENAS; }
  [[nodiscard]] static const ArenaRow& get_arena(std::string_view id) { return BattleTables::get_arena(id); }
  [[nodiscard]] bool is_arena_unlocked(const ArenaRow& arena) const;
  [[nodiscard]] const ArenaRow& current_arena() const;
  [[nodiscard]] int current_arena_index() const;
  [[nodiscard]] std::int64_t arena_win_streak() const;
  [[nodiscard]] const LeagueRow& current_league() const;
  [[nodiscard]] std::optional<LeagueRow> next_league() const;
  [[nodiscard]] bool can_claim_weekly_league() const;
  std::optional<LeaguePrize> claim_weekly_league();

  // --- Tournament ---
  [[nodiscard]] bool is_tournament_active() const;
  [[nodiscard]] int tournament_round() const;
  [[nodiscard]] double tournament_hp_ratio() const;
  [[nodiscard]] bool can_free_tournament() const;

  // --- Campaign ---
  [[nodiscard]] std::int64_t campaign_max_stage() const;
  [[nodiscard]] int stage_stars(std::int64_t stage) const;
  [[nodiscard]] std::int64_t total_campaign_stars() const;
  [[nodiscard]] StarChestProgress star_chest_progress() const;
  std::optional<StarChestPrize> claim_star_chest();

  // --- Daily reward (game_manager_daily.cpp) ---
  [[nodiscard]] static const std::array<DailyRewardRow, 7>& daily_rewards() { return DailyTables::DAILY_REWARDS; }
  [[nodiscard]] bool can_claim_daily() const;
  [[nodiscard]] bool daily_streak_broken() const;
  [[nodiscard]] bool daily_streak_was_reset() const;
  [[nodiscard]] int next_daily_index() const;
  [[nodiscard]] int daily_claimed_count() const;
  std::optional<ProductReward> claim_daily();

  // --- Quests ---
  [[nodiscard]] std::vector<QuestStatus> quest_status_list() const;
  [[nodiscard]] bool has_claimable_quest() const;
  std::optional<QuestClaim> claim_quest(std::string_view quest_id);

  // --- Free wheel spin ---
  [[nodiscard]] bool can_free_spin() const;
  void mark_free_spin_used();

  // --- Wheel spins (game_manager_wheel.cpp) ---
  // A paid spin is never lost: its prize is stored as pending in the same write that takes the
  // payment (the day's free spin, else the gold), and granted later, once, whatever ends the spin.
  static constexpr std::string_view WHEEL_PENDING_KEY = "wheel_pending_prize";
  // Pays a spin with the day's free spin or `gold_cost` gold and keeps the prize as pending; nothing
  // when neither covers it (nothing paid). A prize still pending is granted first.
  std::optional<SpinPayment> pay_wheel_spin(const WheelPrize& prize, std::int64_t gold_cost);
  [[nodiscard]] std::optional<WheelPrize> pending_wheel_prize() const;
  // Grants the pending prize and clears it in one write; the prize, or nothing when none was pending.
  std::optional<WheelPrize> grant_pending_wheel_prize();

  // --- First-run tour and stories ---
  [[nodiscard]] bool should_start_onboarding() const;
  void start_guided_onboarding();
  void skip_onboarding();
  std::int64_t grant_onboarding_completion_bonus();
  [[nodiscard]] bool has_seen_hero_story(std::string_view hero_id) const;
  void mark_hero_story_seen(std::string_view hero_id);
  [[nodiscard]] bool has_seen_chapter_story(std::string_view story_id) const;
  void mark_chapter_story_seen(std::string_view story_id);
  [[nodiscard]] static std::string_view chapter_story_for_transition(std::int64_t next_stage);
  [[nodiscard]] std::string latest_unseen_chapter_story() const;

  // --- Shop (game_manager_shop.cpp) ---
  PurchaseResult try_purchase(std::string_view product_id);
  [[nodiscard]] bool is_product_already_owned(const ProductRow& product) const;
  [[nodiscard]] std::int64_t shop_free_gems_cooldown_left() const;
  [[nodiscard]] std::int64_t battle_free_gold_cooldown_left() const;
  void mark_battle_free_gold_claimed();
  [[nodiscard]] static std::string format_cooldown(std::int64_t seconds);

 private:
  // Reading the record: every number through the saturating helpers.
  [[nodiscard]] const nlohmann::json& _record() const { return _save.data; }
  [[nodiscard]] std::int64_t _number(std::string_view key, std::int64_t fallback) const;
  [[nodiscard]] bool _flag(std::string_view key, bool fallback) const;
  [[nodiscard]] nlohmann::json _map(std::string_view key) const;   // a copy; {} when not an object
  [[nodiscard]] nlohmann::json _list(std::string_view key) const;  // a copy; [] when not a list
  [[nodiscard]] static bool _list_has(const nlohmann::json& list, std::string_view id);
  // One write each. The second stores several keys with one write.
  void _store(std::string_view key, nlohmann::json value);
  void _store_together(std::vector<std::pair<std::string_view, nlohmann::json>> entries);
  void _add_currency(std::string_view key, std::int64_t amount);
  // Takes the price in gold or gems (any other currency is free); the reason code when it falls short.
  [[nodiscard]] std::string _pay(std::string_view currency, std::int64_t price);
  // Appends the id to a list key once, writing only when it was new.
  bool _add_to_list(std::string_view key, std::string_view id);

  // A real in [0, 1): one draw times 2^-32.
  [[nodiscard]] double _random_real();
  [[nodiscard]] std::int64_t _unix_seconds() const;
  void _goto(std::string_view scene);

  // The reward grant of a product row, a daily row or any kind and value.
  ProductReward _apply_product_reward(std::string_view kind, const nlohmann::json& value);
  std::string _hero_name(std::string_view hero_id) const;

  // The battle rules by mode, each granting and answering its record.
  BattleResult _apply_arena_result(bool won);
  BattleResult _apply_campaign_result(bool won, int earned_stars, std::int64_t bonus_gold);
  BattleResult _apply_tournament_result(bool won, double hp_ratio);
  BattleResult _apply_online_result(bool won);
  void _grant_battle(const BattleResult& result);
  void _grant_gold_gems_xp(const BattleResult& result);

  [[nodiscard]] std::int64_t _free_cooldown_left(std::string_view stamp_key) const;
  void _on_shop_ad_done(bool rewarded, const ProductRow& product);
  PurchaseResult _fail_purchase(std::string_view product_id, std::string reason, std::int64_t remaining = 0);
  PurchaseResult _complete_purchase(std::string_view product_id, const ProductRow& product);

  SaveManager& _save;
  const eng::SystemClock& _clock;
  RandomDraw& _random;
  const TextLookup* _text = nullptr;
  NullSceneNavigator _null_scenes;
  NullRewardedVideoService _null_videos;
  SceneNavigator* _scenes = &_null_scenes;
  RewardedVideoService* _videos = &_null_videos;
  bool _web_portal = false;

  std::string _current_hero_id{DEFAULT_HERO_ID};
  std::string _current_arena_id{DEFAULT_ARENA_ID};
  std::string _battle_mode{MODE_ARENA};
  std::int64_t _current_campaign_stage = 1;
  nlohmann::json _online_pvp_match = nlohmann::json::object();
  int _onboarding_step = 0;
  // While above zero, stores change the record in memory only; the operation that raised it writes
  // the file once at its end (an opened chest: its removal and its grants together).
  int _held_writes = 0;

  // The one listener of a shop video, bound to the product of its request; it answers the first
  // outcome only, and goes with the manager.
  eng::ScopedConnection _shop_ad_connection;
};

}  // namespace vx
