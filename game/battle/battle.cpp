// Battle: start-up, the state machine and the turn flow, the foe's turn and ultimate, and the end.
#include "game/battle/battle.h"

#include "engine/core/log.h"
#include "game/core/text_format.h"
#include "game/progress/hero_database.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace vx {

namespace {

// Runs the duel as a state machine driven by the board's signals. A swipe moves PLAYER_TURN to
// RESOLVE and hands the swap to the board; the board's chain_finished report applies the chain
// and, outside the campaign, leads to _check_and_advance_arena, which ends the battle, keeps the
// turn or passes it. The computer foe's turn is a coroutine that feeds its swap into the same
// board, so _player_was_acting tells whose chain is being reported. Start-up must come first,
// since the handlers use the board without a null test. Tasks check after a wait whether the
// battle is over or has left the tree.
constexpr std::string_view TAG = "[Battle]";
constexpr BattleColor FOE_POPUP{1.0, 0.65, 0.85, 1.0};
// Separate streams of one seed: the battle's rolls, the looks, and the board (the board's own stream).
constexpr std::uint64_t BATTLE_STREAM = 1001;
constexpr std::uint64_t LOOKS_STREAM = 1002;

BattleColor color_of(const CatalogColor& c) { return {c.r, c.g, c.b, 1.0}; }

}  // namespace

Battle::Battle(BattleSetup setup)
    : eng::Node("Battle"),
      _clock(setup.clock),
      _progress(setup.progress),
      _text(setup.text),
      _board_services(setup.board_services),
      _foe_players(setup.foe_players),
      _seed(setup.seed),
      _foe_hero(std::move(setup.foe_hero)),
      _foe_level(setup.foe_level),
      _equal_strength(setup.equal_strength),
      _viewport(setup.viewport) {
  // A null pointer leaves the member on the null object it was initialised with, so later code
  // calls _services, _views and _online without a test. _text and _foe_players may stay null and
  // are tested where they are used.
  if (setup.services) _services = setup.services;
  if (setup.views) _views = setup.views;
  if (setup.online) _online = setup.online;
}

Battle::~Battle() = default;

// Entering again after leaving clears the stop flag, but start_up does its work only once, so the
// board and hit points are kept.
void Battle::enter_tree() {
  _left_scene = false;
  start_up();
}

void Battle::exit_tree() {
  // Every pending step stops at its next wait (the node's tasks die with it leaving the tree).
  _left_scene = true;
  // A battle that reached GAME_OVER has already reported the stop in _end_battle.
  if (state != State::GAME_OVER) _services->notify_gameplay_stop();
}

// Asked by tasks after a co_await, because the battle can end or leave the tree while they are
// suspended.
bool Battle::_should_stop() const { return _left_scene || state == State::GAME_OVER; }

std::string Battle::text(std::string_view key) const { return _text ? _text->t(key) : std::string(key); }

void Battle::start_up() {
  // Both enter_tree and begin_match come here; without this guard the second call would add
  // another board and more figures.
  if (_started_up) return;
  _started_up = true;
  // 1. Generators: from the seed given, else from entropy; the shake returns to this origin.
  const std::uint64_t seed = _seed.value_or(eng::seed_from_entropy());
  // With two streams, drawing a random look does not shift the battle's rolls, so a given seed
  // repeats the same rolls.
  _rng.reseed(seed, BATTLE_STREAM);
  _looks.reseed(seed, LOOKS_STREAM);
  _shake_origin = position;

  // 2. The player's hero.
  _hero = HeroDatabase::get_by_id(_progress.current_hero_id(), _text);
  _hero_color = color_of(_progress.hero_effective_color(_hero));
  _hero_level = _progress.hero_level(_hero.id);
  _damage_mult = BattleRules::level_damage_mult(_hero_level);
  // The level read above sets both the damage factor and the hit points, so it has to be known by
  // now.
  player_max_hp = player_hp = _hero.effective_max_hp(_hero_level);

  // 3. Mode flags, then the campaign or the foe.
  const std::string& mode = _progress.battle_mode();
  // The flags are set before the foe, board and figures because those steps branch on them. With
  // none of the three set, the battle is an arena duel.
  is_campaign = mode == GameManager::MODE_CAMPAIGN;
  is_tournament = mode == GameManager::MODE_TOURNAMENT;
  is_online_pvp = mode == GameManager::MODE_ONLINE_PVP;
  if (is_campaign)
    _setup_campaign();
  else
    _setup_foe();

  // 4. Board and figures.
  _setup_board();
  _setup_figures();

  // 5. The computer player.
  _foe_player = _foe_players ? _foe_players->make() : nullptr;
  // Covers both a missing factory and one that makes nothing, so _run_ai_turn can use _foe_player
  // without a test.
  if (!_foe_player) _foe_player = std::make_unique<ComputerFoePlayer>(_rng);
  _foe_player->setup(*_board, is_campaign ? Difficulty::NORMAL : _battle_diff, _arena_tier, enemy_level);

  // 6. Music.
  _services->play_music("battle");
}

void Battle::_setup_board() {
  auto board = std::make_unique<BoardManager>(_clock, _board_services);
  board->set_name("Board");
  // add_child takes over the unique_ptr; _board is only a plain pointer to the child.
  _board = add_child(std::move(board));
  // The cell is the smaller of what width and height allow, held between 64 and 85. For 720 x 1280
  // the width gives 684 / 8 = 85.5 and the height 716.8 / 8 = 89.6, so the cell is 85. At a width
  // of 600 it is 564 / 8 = 70.5.
  const float cell = std::clamp(std::min((_viewport.x - 36.0f) / 8.0f, _viewport.y * 0.56f / 8.0f), 64.0f, 85.0f);
  if (is_online_pvp)
    _setup_online_board();
  else if (_seed)
    // A seed given is kept to, zero too: the board never falls back to entropy then.
    _board->set_board_seed(*_seed != 0 ? *_seed : RelayedMoves::FALLBACK_SEED);
  else
    _board->set_board_seed(0);
  _board->build_board(cell);
  if (is_campaign)
    _setup_campaign_board();
  else if (BattleRules::tier_has_portal(_arena_tier))
    _board->set_portals(std::vector<PortalPair>{BattleRules::TIER_PORTAL});
  // Connected last, so nothing the board emits while it is being built and dressed reaches the
  // handlers.
  _connect_board();
}

void Battle::_connect_board() {
  BoardManager& b = *_board;
  b.match_resolved.connect([this](int count, int step, bool special) { _on_match_resolved(count, step, special); });
  b.gems_collected.connect([this](const GemCounts& counts) { _on_gems_collected(counts); });
  b.obstacles_changed.connect([this](int remaining) { _on_obstacles_changed(remaining); });
  b.treasure_collected.connect([this](int remaining) { _on_treasure_collected(remaining); });
  b.chain_finished.connect([this](int damage, int energy, int cascade) { _on_chain_finished(damage, energy, cascade); });
  b.invalid_swap.connect([this] { _on_invalid_swap(); });
  b.player_swiped.connect([this](int x, int y, Cell dir) { _on_player_swiped(x, y, dir); });
  b.hammer_smashed.connect([this](int x, int y) { _on_hammer_smashed(x, y); });
  b.piece_selected_feedback.connect([this] { _on_piece_selected(); });
  b.board_shuffled.connect([this] { _on_board_shuffled(); });
  b.combo_triggered.connect([this](const std::string& key) { _on_combo_triggered(key); });
}

void Battle::_setup_figures() {
  // An ordinary campaign stage has no opponent on screen, so _enemy_figure stays null there. The
  // view factory may also return null, which is why figure calls are guarded.
  const bool plain_stage = is_campaign && !_is_boss;
  if (!plain_stage) {
    _enemy_figure = _views->add_figure(*this);
    if (_enemy_figure) {
      _enemy_figure->setup(_enemy_color, FigureSide::ENEMY, _enemy_hero_id);
      // On a 720 x 1280 viewport the foe stands at (583.2, 138) and the player at (122.4, 1158).
      _enemy_figure->set_placement({_viewport.x * 0.81f, 138.0f}, _is_boss ? 1.36f : 1.26f);
    }
  }
  _player_figure = _views->add_figure(*this);
  if (_player_figure) {
    _player_figure->setup(_hero_color, FigureSide::PLAYER, _hero.id);
    _player_figure->set_placement({_viewport.x * 0.17f, _viewport.y - 122.0f}, 1.32f);
  }
}

eng::Rect2 Battle::board_rect() const {
  // Before start_up there is no board to measure, so a 640-pixel square stands in. On 720 x 1280
  // its centre is (360, 633.6) and its corner (40, 313.6).
  if (!_board) {
    const eng::Vec2 centre{_viewport.x * 0.5f, _viewport.y * 0.495f};
    return {centre - eng::Vec2{320.0f, 320.0f}, {640.0f, 640.0f}};
  }
  const eng::Vec2 size{BoardManager::WIDTH * _board->cell_size(), BoardManager::HEIGHT * _board->cell_size()};
  const eng::Vec2 centre{_viewport.x * 0.5f, _viewport.y * 0.495f};
  return {centre - size * 0.5f, size};
}

// --- the match ------------------------------------------------------------------------------------

void Battle::begin_match() {
  // Lets a battle outside a tree begin as well; inside a tree this call does nothing more.
  start_up();
  start_task(_begin_match_task());
}

std::string Battle::_foe_text() const {
  // The name may come from the opponent's client: shown as one plain line.
  const std::string name = plain_name(enemy_name);
  // A foe named "Volt" in the second round reads "Volt (2/3)".
  if (is_tournament) return format_text("%s (%d/3)", {name, tournament_round_num});
  if (is_online_pvp)
    return format_text("\xF0\x9F\x8C\x90 %s [%s]", {name, format_text(text("arena_enemy_lvl"), {enemy_level})});
  if (is_campaign && !_is_boss) {
    const std::int64_t stage = campaign_stage_data ? campaign_stage_data->stage : 1;
    return format_text(text(campaign_kind == "timed" ? "stage_timed" : "stage_num"), {stage});
  }
  // Arena foes and campaign bosses show the bare name.
  return name;
}

eng::Task<> Battle::_begin_match_task() {
  state = State::START;
  // Keeps the board closed during the intro; offline it is opened again below, once the intro is
  // over.
  _board->input_locked = true;
  const bool plain_stage = is_campaign && !_is_boss;
  // The starting values go out before the intro, so the screen does not wait for a first hit to
  // show them.
  hp_changed.emit("player", player_hp, player_max_hp);
  if (!plain_stage) hp_changed.emit("enemy", enemy_hp, enemy_max_hp);
  energy_changed.emit(player_energy, _hero.energy_required);
  if (!is_campaign) enemy_energy_changed.emit(enemy_energy, Balance::MAX_ENERGY);
  campaign_hud_updated.emit();
  if (ui) co_await ui->play_intro(_hero.display_name, _foe_text(), plain_stage);
  if (_should_stop()) co_return;
  _services->notify_gameplay_start();
  if (is_online_pvp) {
    // The online duel settles who starts, so the unlocking below is for offline play only.
    _online_first_turn();
    co_return;
  }
  _board->input_locked = false;
  state = State::PLAYER_TURN;
  _board->accept_input = true;
  if (ui) ui->start_tutorial_if_needed();
}

// --- the player's swap and the board's reports ------------------------------------------------------

void Battle::_on_player_swiped(int x, int y, Cell dir) {
  // Drops swipes made out of turn or while the board is still working.
  if (state != State::PLAYER_TURN || _board->is_busy()) return;
  _disarm_booster();  // a swipe ends a target pick
  _board->accept_input = false;
  state = State::RESOLVE;
  // The state and this flag are set before try_swap, so a report that arrives during that call is
  // credited to the right side.
  _player_was_acting = true;
  if (_player_figure) _player_figure->play_attack();
  // Only a playable swap is sent, so a refused swipe never reaches the opponent. The test must
  // come before try_swap, which can change the board.
  if (is_online_pvp && _board->is_swap_playable(x, y, dir.x, dir.y)) _online->send_swap(x, y, dir.x, dir.y);
  _board->try_swap(x, y, dir);
}

void Battle::_on_invalid_swap() {
  if (state == State::GAME_OVER) return;
  _sfx("click");
  // A refused swipe costs the player nothing: the same turn goes on, and the booster count is not
  // reset.
  if (_player_was_acting) {
    state = State::PLAYER_TURN;
    _board->accept_input = true;
    return;
  }
  // The foe's swap was refused: the turn stays with whoever made it.
  eng::log_warning(TAG, "the opponent's swap was refused by the board");
  if (is_online_pvp) {
    state = State::AI_TURN;
    _board->accept_input = false;
    return;
  }
  // Offline the turn goes to the player, with a fresh booster count.
  _give_turn_to_player();
}

void Battle::_on_piece_selected() {
  if (state == State::PLAYER_TURN && _player_figure) _player_figure->play_ready();
}

// Feedback grows with the chain. Three gems at step 0 give only the match sound, plus fever if the
// player acted. Step 1 adds a label and the combo sound, and step 2 the strong shake. Five gems at
// step 0 give label and strong shake but no combo sound. A special match below the strong
// threshold gets the weaker shake.
void Battle::_on_match_resolved(int count, int cascade_step, bool is_special) {
  _sfx(is_special ? "special" : "match");
  if (_player_was_acting) _add_fever_charge(BattleRules::fever_gain(cascade_step, is_special));
  if (cascade_step >= 1 || count >= 4) {
    const std::string label = text(Balance::combo_label_key(cascade_step, count));
    _popup_text(label, _player_was_acting ? _hero_color : FOE_POPUP);
  }
  if (cascade_step >= 1) {
    _sfx("combo");
    if (_player_was_acting && _player_figure) _player_figure->play_idle_alt();
  }
  if (cascade_step >= 2 || count >= 5) {
    screen_shake(8.0, 0.26);
    _vibrate(35);
  } else if (is_special) {
    screen_shake(4.5, 0.18);
    _vibrate(20);
  }
}

void Battle::_on_combo_triggered(const std::string& key) {
  std::string name = "combo_" + key;
  // Text keys use underscores, so a key "a+b" looks up "combo_a_b".
  std::replace(name.begin(), name.end(), '+', '_');
  _popup(name);
  _vibrate(90);
}

void Battle::_on_board_shuffled() { _popup("no_moves_shuffle"); }

void Battle::_on_chain_finished(int total_damage, int total_energy, int max_cascade) {
  if (state == State::GAME_OVER) return;
  // The campaign has its own goal and turn checks and never goes on to the arena check below.
  if (is_campaign) {
    _campaign_chain_finished(total_damage, total_energy, max_cascade);
    return;
  }
  if (is_online_pvp)
    _online_resolve_chain(total_damage, total_energy, max_cascade);
  else
    _resolve_offline_chain(total_damage, total_energy, max_cascade);
  _check_and_advance_arena();
}

// --- turns ------------------------------------------------------------------------------------------

void Battle::_check_and_advance_arena() {
  if (state == State::GAME_OVER) return;
  // Sent before the win test, so listeners also hear of the chain that ends the duel.
  if (is_online_pvp) online_step_resolved.emit(_player_was_acting);
  state = State::CHECK_WIN;
  // The foe is tested first: a last chain that fells both sides wins.
  if (enemy_hp <= 0) {
    _end_battle(true);
    return;
  }
  if (player_hp <= 0) {
    _end_battle(false);
    return;
  }
  if (_keep_turn) {
    // The flag is good for one extra turn, so it is cleared before that turn starts.
    // _give_turn_to_player is not called here, so a kept turn does not reset the booster count.
    _keep_turn = false;
    if (_player_was_acting) {
      state = State::PLAYER_TURN;
      _board->accept_input = true;
      _popup("turn_continue");
    } else if (is_online_pvp) {
      state = State::AI_TURN;
      _board->accept_input = false;
      // Applies moves that queued up while the chain was resolving, without waiting for the next
      // update.
      _drain_remote_queue();
    } else {
      start_task(_run_ai_turn());
    }
    return;
  }
  if (is_online_pvp) {
    if (_player_was_acting) {
      state = State::AI_TURN;
      _board->accept_input = false;
      _emit_turn_changed(false);
      _drain_remote_queue();
    } else {
      state = State::PLAYER_TURN;
      _player_was_acting = true;
      _board->accept_input = true;
      _emit_turn_changed(true);
    }
    return;
  }
  if (_player_was_acting) {
    start_task(_run_ai_turn());
    return;
  }
  // The foe's ordinary move hands the turn back: the frost count of the frozen arena advances.
  if (_arena_tier == 2 && ++_arena_frost_count >= BattleRules::ARENA_FROST_PERIOD) {
    _arena_frost_count = 0;
    (void)_board->cast_boss_hazard(BattleRules::ARENA_FROST_COUNT);
    _popup("arena_mod_3_tick");
  }
  _give_turn_to_player();
}

void Battle::_give_turn_to_player() {
  state = State::PLAYER_TURN;
  _boosters_this_turn = 0;
  _player_was_acting = true;
  _board->accept_input = true;
}

eng::Task<> Battle::_run_ai_turn() {
  _player_was_acting = false;
  _board->accept_input = false;
  state = State::AI_TURN;
  co_await eng::wait(_clock, Balance::AI_MOVE_DELAY);
  if (_should_stop()) co_return;
  // Full energy is spent before an ordinary move is considered.
  if (enemy_energy >= Balance::MAX_ENERGY) {
    co_await _run_enemy_ultimate();
    co_return;
  }
  const std::optional<FoeMove> move = _foe_player->choose_move();
  // With no move to make, the foe gives up its turn for a shuffle. This path skips
  // _check_and_advance_arena, so the frost count does not advance.
  if (!move) {
    co_await _board->shuffle_board();
    if (_should_stop()) co_return;
    _give_turn_to_player();
    co_return;
  }
  if (_enemy_figure) _enemy_figure->play_attack();
  constexpr double HINT_TIME = 0.48;
  if (ui) ui->show_ai_swipe_hint(move->x, move->y, move->dir.x, move->dir.y, HINT_TIME);
  // Waits exactly as long as the hint is shown, so the swap starts when the hint ends.
  co_await eng::wait(_clock, HINT_TIME);
  if (_should_stop()) co_return;
  // The task ends here; the turn goes on from the board's report, in _on_chain_finished or
  // _on_invalid_swap.
  _board->try_swap(move->x, move->y, move->dir);
}

eng::Task<> Battle::_run_enemy_ultimate() {
  // Spent before the wait; energy left full would make the next _run_ai_turn choose the ultimate
  // again.
  _add_enemy_energy(-enemy_energy);
  _sfx("ability");
  if (_enemy_figure) _enemy_figure->play_ability();
  co_await eng::wait(_clock, 0.42);
  if (_should_stop()) co_return;
  const BattleRules::Ultimate u = BattleRules::ultimate(_enemy_hero_id, enemy_level, _arena_tier,
                                                        _equal_strength ? Difficulty::NORMAL : _battle_diff);
  screen_shake(11.0, 0.4);
  _deal_damage_to_player(u.hit);
  if (u.foe_heal > 0) _heal_enemy(u.foe_heal);
  if (u.player_energy_loss > 0 && player_energy > 0) _add_energy(-u.player_energy_loss);
  if (u.ice > 0) (void)_board->cast_boss_hazard(u.ice);
  if (u.foe_energy_gain > 0) _add_enemy_energy(u.foe_energy_gain);
  _popup(u.popup, FOE_POPUP);
  _spawn_fire_wave(_enemy_color, u.style);
  co_await eng::wait(_clock, 0.25);
  if (_should_stop()) co_return;
  // The ultimate does not use up the turn: the check below starts _run_ai_turn again, unless the
  // hit has felled the player.
  _keep_turn = true;
  _check_and_advance_arena();
}

// --- the end ----------------------------------------------------------------------------------------

void Battle::_end_battle(bool won, int earned_stars, std::int64_t bonus_gold) {
  // Several paths can reach the end; this lets the result be applied and announced only once.
  if (_ended) return;
  _ended = true;
  // Set early, so waiting tasks stop and late board reports are ignored.
  state = State::GAME_OVER;
  _board->input_locked = true;
  _board->accept_input = false;
  _board->hammer_mode = false;
  _services->notify_gameplay_stop();
  HeroFigure* winner = won ? _player_figure : _enemy_figure;
  HeroFigure* loser = won ? _enemy_figure : _player_figure;
  if (winner) winner->play_victory();
  if (loser) loser->play_defeat();
  _sfx(won ? "victory" : "defeat");
  _services->play_music(won ? "victory" : "defeat");
  // The share of health left, such as 300 of 1200 giving 0.25. The max keeps a zero maximum from
  // dividing by zero.
  const double hp_ratio = static_cast<double>(player_hp) / static_cast<double>(std::max(1, player_max_hp));
  BattleResult record = _progress.apply_battle_result(won, earned_stars, bonus_gold, hp_ratio);
  // Stored before battle_ended is emitted, so listeners can already read result().
  _result = record;
  if (is_online_pvp) _online_end(won);
  battle_ended.emit(won);
  start_task(_end_battle_task(won, std::move(record)));
}

eng::Task<> Battle::_end_battle_task(bool won, BattleResult record) {
  // The finisher needs both figures, so a stage without a foe figure goes straight to the result.
  if (ui && _player_figure && _enemy_figure) {
    co_await ui->play_finisher(won, *_player_figure, *_enemy_figure);
    // _should_stop would be true here whatever happened, because the state is already GAME_OVER;
    // only leaving the tree may cancel the result screen.
    if (_left_scene) co_return;
  }
  if (ui) ui->show_result(won, record);
}

// --- small operations ---------------------------------------------------------------------------------

void Battle::trigger_hero_emote_pose(bool is_enemy_side) {
  HeroFigure* figure = is_enemy_side ? _enemy_figure : _player_figure;
  if (figure) figure->play_idle_alt();
}

void Battle::highlight_tutorial_move() {
  if (ui) ui->show_move_hint();
}

void Battle::grant_tutorial_energy() {
  // Sets the exact amount the ability needs, whatever the player had before.
  player_energy = _hero.energy_required;
  energy_changed.emit(player_energy, _hero.energy_required);
}

int Battle::online_timer_phase() const {
  if (!is_online_pvp || state == State::GAME_OVER) return 0;
  if (state == State::PLAYER_TURN) return 1;
  if (state == State::AI_TURN) return 2;
  return 3;
}

void Battle::update(double dt) {
  if (!_started_up) return;
  // Fever and the stage clock stand still during the intro and after the end. Shake and zoom below
  // keep running, so an effect begun by the last hit can still settle.
  if (state != State::START && state != State::GAME_OVER) {
    _update_fever(dt);
    if (is_campaign) _update_campaign_clock(dt);
  }
  if (is_online_pvp) {
    _update_online_clock(dt);
    _drain_remote_queue();
  }
  _update_shake(dt);
  _update_zoom(dt);
}

void Battle::_popup(std::string_view key, BattleColor color) { _popup_text(text(key), color); }

void Battle::_popup_text(std::string text_line, BattleColor color) { combo_popup.emit(std::move(text_line), color); }

void Battle::_sfx(std::string_view name) { _services->play_sfx(name); }

void Battle::_vibrate(int ms) { _services->vibrate(ms); }

}  // namespace vx
