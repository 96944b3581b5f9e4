// Battle: one duel from the intro to the hand-off of its result. It owns the board, the two hero
// figures and the computer player; turns every finished chain into hits, heals, energy, fever, goals
// and score; runs the turn state machine of arena, tournament, campaign and online duels; and at the
// end hands the outcome to GameManager::apply_battle_result.
//
// It talks to its screen only through its signals, the hooks of BattleScreenHooks (all optional) and
// the fields below that the screen reads by name. Everything it depends on is handed in: the clock
// (manual in tests, instant in tools), the seed of every generator, the progress rules over the save
// store, sounds and device, the online link and the computer player.
//
// The work is split by job: battle.cpp (start-up, state machine, turns, the end), battle_foes.cpp
// (modes and opponents), battle_hits.cpp (hits, heals, energy, passives, fever, shake and zoom),
// battle_campaign.cpp (goals, score, the boss), battle_boosters.cpp (boosters and the ability) and
// battle_online.cpp (the online duel and the opponent's relayed moves).
#pragma once

#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "game/battle/battle_rules.h"
#include "game/battle/battle_services.h"
#include "game/battle/battle_view_hooks.h"
#include "game/battle/campaign_rules.h"
#include "game/battle/relayed_moves.h"
#include "game/board/board_manager.h"
#include "game/progress/game_manager.h"
#include "game/progress/hero_data.h"
#include "game/progress/stage_record.h"
#include "game/progress/text_lookup.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vx {

// Everything a battle is given. The references must outlive the battle; null pointers stand for the
// null service (no sound, no device, no online link, plain figures, the game's computer player).
struct BattleSetup {
  eng::Clock& clock;
  GameManager& progress;
  const TextLookup* text = nullptr;          // popups and names; null: the keys themselves
  BattleServices* services = nullptr;
  BoardServices* board_services = nullptr;
  BattleViewFactory* views = nullptr;
  FoePlayerFactory* foe_players = nullptr;
  OnlineDuelLink* online = nullptr;
  // Seeds the battle's generator, its board's and the looks; nothing: from the clock's entropy.
  std::optional<std::uint64_t> seed;
  eng::Vec2 viewport{720.0f, 1280.0f};
  // The computer foe's hero in place of the draw, and its level in place of the mode's (arena: its hit
  // points and factor follow the level; tournament: the level alone). For tools and tests.
  std::optional<std::string> foe_hero;
  std::optional<int> foe_level;
  // Balance runs of the computer against itself (arena and tournament): the foe is the player's hero
  // at the player's level with the player's hit points, both damage factors are 1, neither side has
  // a passive, the foe's ultimate takes no difficulty factor, and the tier is 0. The foe's skill and
  // the player's carried hit points stay the mode's.
  bool equal_strength = false;
};

class Battle : public eng::Node {
 public:
  enum class State : int { START = 0, PLAYER_TURN = 1, RESOLVE = 2, AI_TURN = 3, CHECK_WIN = 4, ABILITY = 5, GAME_OVER = 6 };
  static constexpr double ONLINE_TURN_TIME = BattleRules::ONLINE_TURN_TIME;
  static constexpr int BOOSTERS_PER_TURN = BattleRules::BOOSTERS_PER_TURN;

  // --- signals -------------------------------------------------------------------------------------
  eng::Signal<std::string, int, int> hp_changed;  // "player" or "enemy", hp, max_hp
  eng::Signal<int, int> energy_changed;           // energy, the hero's energy_required
  eng::Signal<int, int> enemy_energy_changed;     // energy, 100
  eng::Signal<> campaign_hud_updated;
  eng::Signal<bool, double> fever_changed;        // active, ratio
  eng::Signal<std::string, BattleColor> combo_popup;
  eng::Signal<int> player_matched;                // the chain's longest cascade
  eng::Signal<> ability_used;
  eng::Signal<bool> turn_changed;                 // online: is it this side's turn
  eng::Signal<std::string, bool> booster_fx;      // kind, fired by this side
  eng::Signal<std::string> remote_emote;
  eng::Signal<bool> battle_ended;                 // won; after the result was applied
  // Online: a chain's or an ability's hits, heals and energy are in, before the turn check; whether
  // this side made the move.
  eng::Signal<bool> online_step_resolved;

  // --- what the screen reads -------------------------------------------------------------------------
  State state = State::START;
  int player_hp = Balance::PLAYER_MAX_HP;
  int player_max_hp = Balance::PLAYER_MAX_HP;
  int enemy_hp = Balance::ENEMY_MAX_HP;
  int enemy_max_hp = Balance::ENEMY_MAX_HP;
  int player_energy = 0;
  int enemy_energy = 0;
  std::string enemy_name;
  int enemy_level = 1;
  bool is_campaign = false;
  bool is_tournament = false;
  bool is_online_pvp = false;
  int tournament_round_num = 1;
  std::string campaign_kind = "puzzle";
  std::optional<StageRecord> campaign_stage_data;  // nothing outside the campaign
  std::int64_t moves_left = 0;
  double time_left = 0.0;
  std::int64_t score = 0;
  std::vector<GemGoal> gem_goals_remaining;  // in the stage's order
  bool clear_obstacles_goal = false;
  int obstacles_left = 0;
  int treasures_left = 0;
  int treasures_total = 0;
  std::int64_t boss_shield = 0;
  bool boss_enraged = false;
  int boss_attack_interval = 3;
  int boss_action_index = 0;
  int player_shield = 0;
  int enemy_shield = 0;
  double fever_charge = 0.0;
  double fever_time_left = 0.0;
  double online_turn_time_left = ONLINE_TURN_TIME;
  bool _is_boss = false;
  BoardManager* _board = nullptr;
  BattleScreenHooks* ui = nullptr;
  // The battle node's own placement, moved by shake and zoom; figures and effects live inside it.
  eng::Vec2 position;
  float scale = 1.0f;

  // --- construction ------------------------------------------------------------------------------
  explicit Battle(BattleSetup setup);
  ~Battle() override;

  // Start-up; runs by itself when the node enters a tree, or once when called (battles outside a tree).
  void start_up();

  // --- operations --------------------------------------------------------------------------------
  void setup_ui(BattleScreenHooks* screen) { ui = screen; }
  // Intro and first turn (runs as a task of the node).
  void begin_match();
  // The per-frame step: fever, the timed stage's clock, the online turn clock, shake and zoom. The
  // tree calls it through process(); battles outside a tree are stepped by their owner.
  void update(double dt);

  [[nodiscard]] const HeroData& hero_data() const { return _hero; }
  [[nodiscard]] eng::Rect2 board_rect() const;
  void screen_shake(double magnitude, double duration);
  void trigger_hero_emote_pose(bool is_enemy_side = false);
  void highlight_tutorial_move();
  void grant_tutorial_energy();

  // Boosters and the ability (battle_boosters.cpp).
  bool activate_booster(const std::string& kind);
  bool activate_booster_hammer() { return activate_booster("hammer"); }
  bool activate_booster_shuffle();
  bool activate_booster_extra();
  [[nodiscard]] bool booster_limit_reached() const;
  void use_ability();

  // The boss intent record {"moves_until", "action", "enraged", "shield"}.
  [[nodiscard]] nlohmann::json boss_next_action_info() const;
  // 0 offline or at GAME_OVER, 1 in PLAYER_TURN, 2 in AI_TURN, 3 otherwise.
  [[nodiscard]] int online_timer_phase() const;

  // The online hub's relays: an opponent's move record, and the server's match result.
  void receive_opponent_move(const nlohmann::json& record);
  void receive_match_ended(const nlohmann::json& record);

  // --- queries -----------------------------------------------------------------------------------
  [[nodiscard]] HeroFigure* player_figure() const { return _player_figure; }
  [[nodiscard]] HeroFigure* enemy_figure() const { return _enemy_figure; }
  [[nodiscard]] const std::optional<BattleResult>& result() const { return _result; }
  [[nodiscard]] bool is_over() const { return state == State::GAME_OVER; }
  [[nodiscard]] const std::string& enemy_hero_id() const { return _enemy_hero_id; }
  [[nodiscard]] double damage_mult() const { return _damage_mult; }
  [[nodiscard]] double enemy_damage_mult() const { return _enemy_damage_mult; }
  [[nodiscard]] int arena_tier() const { return _arena_tier; }
  [[nodiscard]] Difficulty battle_diff() const { return _battle_diff; }
  [[nodiscard]] int hero_level() const { return _hero_level; }
  [[nodiscard]] bool keep_turn() const { return _keep_turn; }
  [[nodiscard]] bool player_was_acting() const { return _player_was_acting; }
  [[nodiscard]] int boosters_this_turn() const { return _boosters_this_turn; }
  [[nodiscard]] const std::string& pending_booster() const { return _pending_booster; }
  [[nodiscard]] bool free_move_action() const { return _free_move_action; }
  [[nodiscard]] std::size_t remote_queue_size() const { return _remote_queue.size(); }
  [[nodiscard]] const std::string& pvp_passive_id() const { return _pvp_passive_id; }
  [[nodiscard]] const std::string& online_passive_id() const { return _online_passive_id; }
  [[nodiscard]] const std::string& enemy_passive_id() const { return _enemy_passive_id; }
  [[nodiscard]] int boss_moves_since_action() const { return _boss_moves_since_action; }
  [[nodiscard]] int arena_frost_count() const { return _arena_frost_count; }
  [[nodiscard]] eng::Vec2 shake_origin() const { return _shake_origin; }
  // The popup text of a key in the player's language (the key itself without a text service).
  [[nodiscard]] std::string text(std::string_view key) const;

 protected:
  void enter_tree() override;
  void exit_tree() override;
  void process(double dt) override { update(dt); }

 private:
  // battle.cpp
  [[nodiscard]] bool _should_stop() const;
  void _setup_board();
  void _setup_figures();
  void _connect_board();
  eng::Task<> _begin_match_task();
  void _on_player_swiped(int x, int y, Cell dir);
  void _on_invalid_swap();
  void _on_piece_selected();
  void _on_match_resolved(int count, int cascade_step, bool is_special);
  void _on_combo_triggered(const std::string& key);
  void _on_board_shuffled();
  void _on_chain_finished(int total_damage, int total_energy, int max_cascade);
  void _check_and_advance_arena();
  void _give_turn_to_player();
  eng::Task<> _run_ai_turn();
  eng::Task<> _run_enemy_ultimate();
  void _end_battle(bool won, int earned_stars = 3, std::int64_t bonus_gold = 0);
  eng::Task<> _end_battle_task(bool won, BattleResult record);
  void _popup(std::string_view key, BattleColor color = {});
  void _popup_text(std::string text, BattleColor color = {});
  void _sfx(std::string_view name);
  void _vibrate(int ms);
  [[nodiscard]] std::string _foe_text() const;

  // battle_foes.cpp
  void _setup_foe();
  void _setup_arena_foe();
  void _setup_tournament_foe();
  void _setup_online_foe();
  void _setup_computer_foe(const FoeStats& foe);
  void _apply_start_passives();

  // battle_hits.cpp
  void _deal_damage_to_enemy(int amount);
  void _deal_damage_to_player(int amount);
  void _player_hit_after_defences(int amount);
  void _enemy_hit_after_shield(int amount);
  void _heal_player(int amount);
  void _heal_enemy(int amount);
  void _add_energy(int amount);
  void _add_enemy_energy(int amount);
  void _resolve_offline_chain(int total_damage, int total_energy, int max_cascade);
  [[nodiscard]] int _attack_passives(const std::string& passive, int damage, int max_cascade, eng::Pcg32& rng);
  void _add_fever_charge(double amount);
  void _update_fever(double dt);
  void _update_shake(double dt);
  void _zoom_world(float target, double duration);
  void _update_zoom(double dt);
  void _spawn_fire_wave(BattleColor tint, std::string_view style);
  void _float_label(HeroFigure* figure, std::string text, BattleColor color);
  void _float_damage(HeroFigure* figure, int amount);

  // battle_campaign.cpp
  void _setup_campaign();
  void _setup_campaign_board();
  void _on_gems_collected(const GemCounts& counts);
  void _on_obstacles_changed(int remaining);
  void _on_treasure_collected(int remaining);
  void _campaign_chain_finished(int total_damage, int total_energy, int max_cascade);
  [[nodiscard]] bool _campaign_goals_met() const;
  eng::Task<> _check_campaign_progress();
  eng::Task<> _run_boss_action();
  void _boss_absorb_and_enrage(int& amount);
  void _boss_enrage_test();
  void _update_campaign_clock(double dt);
  [[nodiscard]] int _campaign_stars() const;

  // battle_boosters.cpp
  void _on_hammer_smashed(int x, int y);
  void _disarm_booster();
  eng::Task<> _use_booster(std::string kind, int x, int y);
  eng::Task<> _shuffle_booster_task();
  eng::Task<> _ability_task();

  // battle_online.cpp
  void _setup_online_board();
  void _online_first_turn();
  void _emit_turn_changed(bool is_player_turn);
  void _online_resolve_chain(int total_damage, int total_energy, int max_cascade);
  void _online_hit(bool defender_is_me, int amount, bool reflectable = true);
  void _online_pass_turn();
  void _drain_remote_queue();
  void _apply_remote(const RelayedMove& move);
  eng::Task<> _execute_remote_enemy_ability(std::string ability_id);
  eng::Task<> _execute_remote_booster(std::string kind, int x, int y);
  void _update_online_clock(double dt);
  void _online_end(bool won);
  [[nodiscard]] OpponentAccount _opponent_account() const;

  // --- services --------------------------------------------------------------------------------
  eng::Clock& _clock;
  GameManager& _progress;
  const TextLookup* _text = nullptr;
  BattleServices _null_services;
  BattleServices* _services = &_null_services;
  BoardServices* _board_services = nullptr;
  PlainBattleViewFactory _plain_views;
  BattleViewFactory* _views = &_plain_views;
  FoePlayerFactory* _foe_players = nullptr;
  OnlineDuelLink _null_online;
  OnlineDuelLink* _online = &_null_online;
  std::optional<std::uint64_t> _seed;
  std::optional<std::string> _foe_hero;
  std::optional<int> _foe_level;
  bool _equal_strength = false;
  eng::Vec2 _viewport;

  // --- generators: the battle's rolls, the online duel's shared passive rolls, looks ---------------
  eng::Pcg32 _rng;
  eng::Pcg32 _passive_rng;
  eng::Pcg32 _looks;

  // --- the duel ----------------------------------------------------------------------------------
  HeroData _hero;
  BattleColor _hero_color;
  BattleColor _enemy_color{0.9, 0.3, 0.35, 1.0};
  int _hero_level = 1;
  double _damage_mult = 1.0;
  double _enemy_damage_mult = 1.0;
  std::string _enemy_hero_id = "volt";
  HeroData _enemy_hero;  // online: the opponent's hero
  int _arena_tier = 0;
  Difficulty _battle_diff = Difficulty::NORMAL;
  bool _keep_turn = false;
  bool _player_was_acting = true;
  int _boosters_this_turn = 0;
  std::string _pending_booster;
  bool _free_move_action = false;
  RelayedQueue _remote_queue;
  std::string _pvp_passive_id;
  std::string _online_passive_id;
  std::string _enemy_passive_id;
  HeroFigure* _player_figure = nullptr;
  HeroFigure* _enemy_figure = nullptr;
  std::unique_ptr<FoePlayer> _foe_player;
  std::optional<BattleResult> _result;
  bool _started_up = false;
  bool _ended = false;
  bool _left_scene = false;
  int _arena_frost_count = 0;

  // campaign and boss
  std::vector<BossAction> _boss_cycle;
  int _boss_moves_since_action = 0;
  bool _slime_growth_due = false;
  int _shown_whole_seconds = 0;
  bool _ability_running = false;

  // online
  bool _your_turn_first = true;
  int _turn_owner_serial = 0;
  int _clock_seen_serial = -1;
  int _opponent_boosters_this_turn = 0;

  // shake and zoom
  eng::Vec2 _shake_origin;
  double _shake_magnitude = 0.0;
  double _shake_time = 0.0;
  struct Zoom {
    float from_scale = 1.0f;
    float to_scale = 1.0f;
    eng::Vec2 from_origin;
    eng::Vec2 to_origin;
    double elapsed = 0.0;
    double duration = 0.0;
    bool running = false;
  } _zoom;
};

}  // namespace vx
