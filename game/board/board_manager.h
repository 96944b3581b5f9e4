// BoardManager: the board node of a battle. It keeps the board value, its game generator and its
// flags, starts every move as one chain under its busy flag, and tells the battle what happened
// through its signals. A chain is a coroutine that calls the rules, emits, cues the presenter and
// waits on timers of the animations' lengths on the clock it was given (engine, manual or instant),
// never on the animations themselves. Drawing and input live in the board's view.
//
// Free a board with queue_free (or by destroying it between frames): its suspended chains are
// destroyed with it and emit nothing more. A chain that finds the board freed by one of its own
// signal handlers stops without touching it.
#pragma once

#include "engine/core/clock.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/signal.h"
#include "engine/core/task.h"
#include "game/board/board.h"
#include "game/board/board_action.h"
#include "game/board/board_context.h"
#include "game/board/board_destruction.h"
#include "game/board/board_presenter.h"
#include "game/board/board_rng.h"
#include "game/board/board_services.h"
#include "game/board/destroy_set.h"
#include "game/board/hero_patterns.h"
#include "game/board/match_finder.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx {

class BoardManager : public eng::Node {
public:
  // --- signals (the battle controller connects all of them) -----------------------------------
  // Per match group of a wave (count, cascade step, makes a special); once for a swapped rocket or
  // bomb with its blast's size, 0, true.
  eng::Signal<int, int, bool> match_resolved;
  // After a destroy step that counted coloured pieces: counts by colour, doubled in fever.
  eng::Signal<const GemCounts&> gems_collected;
  eng::Signal<int> obstacles_changed;          // clearable obstacles left
  eng::Signal<int> treasure_collected;         // chests left after a collection
  eng::Signal<int, int, int> chain_finished;   // total damage, total energy, max cascade
  eng::Signal<> invalid_swap;
  eng::Signal<> board_shuffled;
  eng::Signal<std::string> combo_triggered;    // two specials swapped: their kinds joined by "+"
  eng::Signal<int, int, Cell> player_swiped;   // the player's swipe: cell and one-cell step
  eng::Signal<int, int> hammer_smashed;        // a target picked in hammer mode
  eng::Signal<> piece_selected_feedback;

  // --- flags the battle writes --------------------------------------------------------------------
  bool input_locked = false;  // the battle's lock: the board counts as busy
  bool accept_input = false;  // the player's touch input is taken
  bool hammer_mode = false;   // the next press picks a booster's target
  bool fever_active = false;  // match damage × 1.5 and gem counts × 2; read at each group

  static constexpr int WIDTH = Board::WIDTH;
  static constexpr int HEIGHT = Board::HEIGHT;
  static constexpr float DEFAULT_CELL_SIZE = 72.0f;

  // `services` (null: the null services) must outlive the board, and so must the clock.
  explicit BoardManager(eng::Clock& clock, BoardServices* services = nullptr);
  ~BoardManager() override;

  // --- set-up -------------------------------------------------------------------------------------
  // A private generator seeded with `seed`; 0 seeds it from entropy (never the looks generator).
  // A signed seed converts with two's complement: set_board_seed(static_cast<std::uint64_t>(s)).
  void set_board_seed(std::uint64_t seed);
  // Replaces the generator (a scripted one in tests).
  void set_generator(std::unique_ptr<BoardRng> rng);
  // A new board of plain pieces without a line of three and with a move. Refused during a chain.
  void build_board(float cell_size = DEFAULT_CELL_SIZE);
  // Puts a given board in place (tests, the probe, a restored duel). Refused during a chain.
  bool load_board(const Board& board);
  void set_portals(const std::vector<PortalPair>& pairs);
  // Where cues go; null: nowhere. The presenter must outlive the board or be unset first.
  void set_presenter(BoardPresenter* presenter);

  // --- moves --------------------------------------------------------------------------------------
  // Starts the swap of (x, y) with (x + dx, y + dy) and its whole chain; the outcome is exactly one
  // of invalid_swap and chain_finished. Does nothing at all while the board is busy.
  void try_swap(int x, int y, int dx, int dy);
  void try_swap(int x, int y, Cell dir) { try_swap(x, y, dir.x, dir.y); }
  // Whether try_swap would accept the swap on an idle board. Changes nothing.
  bool is_swap_playable(int x, int y, int dx, int dy) const;
  // The no-move shuffle: board_shuffled, redistributed colours (or the instant shuffle), 0.18 s.
  // Neither sets nor clears busy.
  eng::Task<> shuffle_board();

  // --- boosters and abilities (board_actions.cpp) --------------------------------------------------
  // Each runs a whole chain and is awaited; while the board is busy it does nothing and says so.
  // "hammer", "rocket", "bomb" or "storm" at (x, y) (any cell for the storm); ends with
  // chain_finished, also when it hit nothing.
  eng::Task<ActionStatus> booster_blast(std::string kind, int x, int y);
  // The no-move shuffle, then a bomb or rocket on one piece. No chain_finished.
  eng::Task<ActionStatus> booster_shuffle_and_gift();
  // The ability's pattern as a chain; its damage, heal and bonuses. No chain_finished, no energy.
  eng::Task<AbilityResult> execute_hero_ability(std::string ability_id, int bonus_damage = 0);

  // --- obstacles and hazards, between chains (board_actions.cpp) -----------------------------------
  // Each acts at once whenever no chain runs, also while input_locked is on; during a chain it is
  // refused (BUSY) and changes nothing.
  HazardResult place_campaign_obstacles(int ice_count, int crate_count, int stone_count, int slime_count = 0,
                                        int treasure_count = 0);
  HazardResult cast_boss_hazard(int count = 2);  // ice
  HazardResult cast_boss_slime(int count = 2);
  HazardResult cast_boss_crate(int count = 1);
  HazardResult spread_slime(int count = 1);
  HazardResult cast_boss_disrupt();  // placed 1 when it stripped a special or swapped two colours

  // --- queries ------------------------------------------------------------------------------------
  bool is_busy() const { return _busy || input_locked; }
  const Board& board() const { return _board; }
  const Board& grid() const { return _board; }
  int gem_at(int x, int y) const { return _board.gem_at(x, y); }
  bool has_available_move() const;
  int count_obstacles() const { return _board.count_obstacles(); }
  int count_slime() const { return _board.count_slime(); }
  int count_treasures() const { return _board.count_treasures(); }
  bool was_slime_cleared_this_chain() const { return _slime_cleared; }
  // The running totals of the chain in progress (all 0 at rest).
  ChainTotals chain_totals() const { return _totals; }
  float cell_size() const { return _cell_size; }
  // The centre of cell (x, y) in the board's coordinates; cells off the board too.
  eng::Vec2 cell_to_pos(int x, int y) const;
  eng::Vec2 cell_to_pos(eng::Vec2 cell) const;
  // The cell under a point in the board's coordinates, or (-1, -1) off the board.
  Cell pos_to_cell(eng::Vec2 point) const;
  eng::Vec2 origin() const;
  BoardServices& services() const { return *_services; }

private:
  BoardContext _context();
  eng::Task<> _swap_chain(Cell a, Cell b);
  eng::Task<> _visual_swap(Cell a, Cell b);
  eng::Task<> _fire_swapped_specials(Cell fire_first, Cell fire_second);
  eng::Task<> _trigger_swapped_specials(Cell moved, Cell other);
  eng::Task<> _trigger_special_combo(Cell moved, Cell other);
  eng::Task<> _trigger_rainbow_pair(Cell moved, Cell other);
  eng::Task<> _trigger_lightning_pair(Cell moved, Cell other);
  eng::Task<> _hit_fire_destroy_settle(DestroySet& set, std::uint64_t pre_fired);
  HazardResult _cast_counted(std::string_view action, int (*cast)(Board&, BoardRng&, BoardPresenter&, int), int count);
  eng::Task<> _resolve_until_stable();
  eng::Task<> _resolve_matches(const MatchList& groups, int cascade_step);
  eng::Task<> _destroy_step(const DestroySet& set);
  eng::Task<> _settle_gravity_and_treasures();
  eng::Task<> _finish_chain();
  int _group_damage(int count, int cascade_step) const;

  eng::Clock& _clock;
  NullBoardServices _null_services;
  BoardServices* _services = &_null_services;
  NullBoardPresenter _null_presenter;
  BoardPresenter* _presenter = &_null_presenter;
  std::unique_ptr<BoardRng> _rng;
  Board _board;
  ChainTotals _totals;
  float _cell_size = DEFAULT_CELL_SIZE;
  bool _busy = false;
  bool _slime_cleared = false;
};

}  // namespace vx
