// Playing one simulated battle to its end.
#include "tools/battle_sim/sim_game.h"

#include "engine/core/clock.h"
#include "game/battle/ai_controller.h"
#include "game/battle/battle.h"
#include "game/battle/battle_services.h"
#include "game/progress/battle_tables.h"
#include "game/progress/hero_database.h"
#include "tools/battle_sim/battle_trace.h"

#include <string>

namespace vx::sim {

namespace {

// Streams of one game's seed for the two computer players, apart from the battle's own streams.
constexpr std::uint64_t PLAYER_AI_STREAM = 2001;
constexpr std::uint64_t FOE_AI_STREAM = 2002;
constexpr std::uint64_t ABILITY_TAG = 0x41424c54;  // "ABLT"
constexpr int EVERY_CHAPTER_CLEARED = 1000;
constexpr std::int64_t EVERY_ARENA_OPEN = 1'000'000;

// The foe: the game's computer player on a generator of the game's seed; it writes every move it
// chooses into the trace, after the state the move was chosen on.
class TracedFoe final : public FoePlayer {
public:
  TracedFoe(const Battle*& battle, TraceHash& trace, GameOutcome& outcome, std::uint64_t seed)
      : _battle(battle), _trace(trace), _outcome(outcome), _rng(seed, FOE_AI_STREAM) {}

  void setup(BoardManager& board, Difficulty difficulty, int arena_tier, int enemy_level) override {
    _ai.setup(&board, difficulty, arena_tier, enemy_level);
    _ai.set_generator(&_rng);
  }
  std::optional<FoeMove> choose_move() override;

private:
  const Battle*& _battle;
  TraceHash& _trace;
  GameOutcome& _outcome;
  eng::Pcg32 _rng;
  AIController _ai;
};

class TracedFoeFactory final : public FoePlayerFactory {
public:
  TracedFoeFactory(const Battle*& battle, TraceHash& trace, GameOutcome& outcome, std::uint64_t seed)
      : _battle(battle), _trace(trace), _outcome(outcome), _seed(seed) {}
  std::unique_ptr<FoePlayer> make() override { return std::make_unique<TracedFoe>(_battle, _trace, _outcome, _seed); }

private:
  const Battle*& _battle;
  TraceHash& _trace;
  GameOutcome& _outcome;
  std::uint64_t _seed;
};

void mix_state(TraceHash& trace, const Battle& b) {
  trace.mix_chain(b.player_hp, b.player_energy, b.enemy_hp, b.enemy_energy, b._board->board());
}

std::optional<FoeMove> TracedFoe::choose_move() {
  if (_battle) mix_state(_trace, *_battle);
  const auto m = _ai.choose_move();
  if (!m) return std::nullopt;
  _trace.mix_move(Side::FOE, m->x, m->y, m->dir.x, m->dir.y);
  ++_outcome.turns;
  return FoeMove{m->x, m->y, m->dir, m->match_len, m->bonus, m->score};
}

void prepare_save(SimWorld& world, const SimOptions& o, const GameSpec& spec) {
  nlohmann::json& d = world.save().data;
  d["campaign_max_stage"] = EVERY_CHAPTER_CLEARED;
  d["trophies"] = EVERY_ARENA_OPEN;
  d["arena_difficulty"] = static_cast<int>(spec.foe_ai);
  d["arena_win_streak"] = o.streak;
  d["hero_levels"] = nlohmann::json::object({{o.hero, o.hero_level}});
  // The selections are stored (and the save written) only when they change, once per run.
  GameManager& gm = world.progress();
  if (gm.current_hero_id() != o.hero) gm.set_current_hero_id(o.hero);
  if (o.mode == SimMode::TOURNAMENT) {
    d["tournament_active"] = true;
    d["tournament_round"] = o.round;
    d["tournament_hp_ratio"] = 1.0;
    gm.continue_tournament_battle();
  } else {
    const std::string arena(BattleTables::ARENAS[static_cast<std::size_t>(o.tier)].id);
    if (gm.current_arena().id != arena) gm.set_current_arena_id(arena);
    gm.start_arena_battle();
  }
}

// Runs whatever the clock still holds.
void settle(eng::Clock& clock) {
  if (auto* manual = dynamic_cast<eng::ManualClock*>(&clock)) (void)manual->run_until_idle();
}

// The player's side: the computer player's choice. It sees no candidate when the board's only move is
// a lone rocket or bomb (which fires whatever it is swapped with); a player would swap it, so the side
// then takes the first swap the board would accept, scanning columns and rows.
std::optional<AIMove> player_move(AIController& ai, const BoardManager& board) {
  if (auto m = ai.choose_move()) return m;
  for (int x = 0; x < Board::WIDTH; ++x)
    for (int y = 0; y < Board::HEIGHT; ++y)
      for (const Cell dir : {Cell{1, 0}, Cell{0, 1}})
        if (board.is_swap_playable(x, y, dir.x, dir.y)) return AIMove{x, y, dir};
  return std::nullopt;
}

}  // namespace

SimWorld::SimWorld() {
  _save = std::make_unique<SaveManager>(SaveStorage::MEMORY, _secrets);
  _save->load_game();
  _progress = std::make_unique<GameManager>(*_save, _system_clock, _draws);
}

SimWorld::~SimWorld() = default;

GameOutcome play_game(SimWorld& world, const SimOptions& options, const GameSpec& spec) {
  prepare_save(world, options, spec);
  GameOutcome outcome;
  TraceHash trace;
  const Battle* traced = nullptr;
  TracedFoeFactory foes(traced, trace, outcome, spec.seed);

  eng::InstantClock instant;
  eng::ManualClock manual;
  eng::Clock& clock = options.clock == SimClock::MANUAL ? static_cast<eng::Clock&>(manual) : instant;
  BattleSetup setup{clock, world.progress()};
  setup.foe_players = &foes;
  setup.seed = spec.seed;
  setup.equal_strength = options.equal;
  setup.foe_hero = options.foe_hero;
  setup.foe_level = options.foe_level;
  Battle battle(setup);
  traced = &battle;

  bool fever_on = false;
  battle.fever_changed.connect([&](bool active, double) {
    if (active && !fever_on) ++outcome.fevers;
    fever_on = active;
  });
  battle.combo_popup.connect([&](const std::string& key, BattleColor) {
    if (key.rfind("enemy_ult_", 0) == 0) ++outcome.foe_ultimates;
  });
  battle.ability_used.connect([&] { ++outcome.player_abilities; });

  battle.start_up();
  AIController player;
  eng::Pcg32 player_rng(spec.seed, PLAYER_AI_STREAM);
  player.setup(battle._board, spec.player_ai, battle.arena_tier(), battle.hero_level());
  player.set_generator(&player_rng);

  battle.begin_match();
  settle(clock);
  for (int moves = 0; !battle.is_over() && moves < MOVE_CAP; ++moves) {
    for (double t = 0.0; t < TURN_SECONDS && !battle.is_over(); t += FRAME_SECONDS) battle.update(FRAME_SECONDS);
    if (battle.is_over()) break;
    if (battle.state != Battle::State::PLAYER_TURN || battle._board->is_busy()) {
      settle(clock);
      if (battle.state != Battle::State::PLAYER_TURN || battle._board->is_busy()) break;  // stuck: unfinished
    }
    mix_state(trace, battle);
    if (battle.player_energy >= battle.hero_data().energy_required) {
      trace.mix(ABILITY_TAG);
      ++outcome.turns;
      battle.use_ability();
    } else {
      const auto m = player_move(player, *battle._board);
      if (!m) break;
      trace.mix_move(Side::PLAYER, m->x, m->y, m->dir.x, m->dir.y);
      ++outcome.turns;
      battle._board->player_swiped.emit(m->x, m->y, m->dir);
    }
    settle(clock);
  }
  mix_state(trace, battle);
  outcome.finished = battle.is_over();
  outcome.player_won = battle.result() && battle.result()->won;
  outcome.hash = trace.value();
  return outcome;
}

}  // namespace vx::sim
