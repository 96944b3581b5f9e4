// Two-special combos and colour-special pairs.
#include "game/board/special_combos.h"

#include "game/board/blast_patterns.h"

#include <array>
#include <utility>

namespace vx {

namespace {

// Builds the set of cells to destroy when a swap involves specials, and books its damage, energy
// and quest count on the context. Two specials become kinds, are sorted and pick a row of one
// table, which gives the top colours to clear, an area and a base damage; a rainbow or lightning
// swapped with a plain piece takes that piece's colour instead. Each path finishes its set before
// scoring, because damage grows with the set's size. The board is read as it stands after the swap
// and is not changed here.
enum class ComboArea : std::int8_t {
  NONE,
  LINES_OF_BOTH,      // the row and the column of both cells
  THREE_LINES,        // rows and columns of the moved cell -1, 0 and +1
  BOMB_SQUARE,        // the 5 × 5 square around the moved cell
  WHOLE_BOARD,
};

// Colours and area add up: rainbow with rocket clears one top colour as well as the lines of both
// cells.
struct ComboRule {
  ComboKind first;  // the two kinds in key order
  ComboKind second;
  int colours;      // how many of the top colours it clears
  ComboArea area;
  int base_damage;
};

constexpr int ROCKET = Balance::ROCKET_DAMAGE;
constexpr int BOMB = Balance::BOMB_DAMAGE;
constexpr int RAINBOW = Balance::RAINBOW_DAMAGE;
constexpr int LIGHTNING = Balance::LIGHTNING_DAMAGE;

// Four kinds make ten unordered pairs, four doubles and six mixed. Each row names its kinds in
// enum order, because the lookup sorts before it compares; a row written the other way round would
// not be found. A new kind needs a row with every kind, itself included.
constexpr std::array<ComboRule, 10> COMBO_RULES = {{
    {ComboKind::ROCKET, ComboKind::ROCKET, 0, ComboArea::LINES_OF_BOTH, 2 * ROCKET + 20},
    {ComboKind::BOMB, ComboKind::ROCKET, 0, ComboArea::THREE_LINES, ROCKET + BOMB + 40},
    {ComboKind::BOMB, ComboKind::BOMB, 0, ComboArea::BOMB_SQUARE, 2 * BOMB + 30},
    {ComboKind::RAINBOW, ComboKind::ROCKET, 1, ComboArea::LINES_OF_BOTH, RAINBOW + ROCKET},
    {ComboKind::LIGHTNING, ComboKind::ROCKET, 1, ComboArea::LINES_OF_BOTH, LIGHTNING + ROCKET},
    {ComboKind::BOMB, ComboKind::RAINBOW, 1, ComboArea::BOMB_SQUARE, RAINBOW + BOMB},
    {ComboKind::BOMB, ComboKind::LIGHTNING, 1, ComboArea::BOMB_SQUARE, LIGHTNING + BOMB},
    {ComboKind::LIGHTNING, ComboKind::RAINBOW, 2, ComboArea::NONE, RAINBOW + LIGHTNING},
    {ComboKind::LIGHTNING, ComboKind::LIGHTNING, 2, ComboArea::NONE, 2 * LIGHTNING},
    {ComboKind::RAINBOW, ComboKind::RAINBOW, 0, ComboArea::WHOLE_BOARD, 2 * RAINBOW + 60},
}};

// Makes the result independent of which piece was swiped: (ROCKET, BOMB) and (BOMB, ROCKET) both
// give (BOMB, ROCKET), for the table and for the key.
std::pair<ComboKind, ComboKind> sorted(ComboKind a, ComboKind b) { return a <= b ? std::pair{a, b} : std::pair{b, a}; }

const ComboRule& rule_of(ComboKind a, ComboKind b) {
  const auto [first, second] = sorted(a, b);
  for (const ComboRule& r : COMBO_RULES)
    if (r.first == first && r.second == second) return r;
  return COMBO_RULES[0];  // unreachable: the table holds every pair
}

bool is_colour_kind(ComboKind k) { return k == ComboKind::RAINBOW || k == ComboKind::LIGHTNING; }

constexpr BurstStyle MOVED_BURST = {{1.0f, 0.85f, 0.35f}, 40, 16, 640.0f};
constexpr BurstStyle OTHER_BURST = {{1.0f, 0.55f, 0.25f}, 26, 10, 520.0f};

void add_combo_area(DestroySet& set, ComboArea area, Cell moved, Cell other) {
  switch (area) {
    case ComboArea::NONE: break;
    case ComboArea::LINES_OF_BOTH:
      for (Cell c : {moved, other}) {
        add_row(set, c.y);
        add_column(set, c.x);
      }
      break;
    case ComboArea::THREE_LINES:
      // Nothing is clipped here: with the moved cell in row 0 the first pass asks for row -1, so
      // this relies on add_row and add_column to cope with lines off the board.
      for (int d = -1; d <= 1; ++d) {
        add_row(set, moved.y + d);
        add_column(set, moved.x + d);
      }
      break;
    case ComboArea::BOMB_SQUARE: add_area(set, moved, ComboTuning::BOMB_AREA_RADIUS); break;
    case ComboArea::WHOLE_BOARD:
      // The columns alone cover every cell, so no rows are added.
      for (int x = 0; x < Board::WIDTH; ++x) add_column(set, x);
      break;
  }
}

// The colour a pair clears: the colour of the piece that is not the rainbow or lightning.
GemList target_colour(const Board& board, Cell partner) {
  GemList colours;
  const int gem = board.at(partner).gem;
  // A colourless piece (a freed crate not yet given a colour) names no cells; -1 would name every
  // empty cell, blocker, rocket and bomb.
  if (PieceTypes::is_gem(gem)) colours.push_back(gem);
  return colours;
}

struct PairStart {
  Cell special;         // the rainbow's or lightning's cell
  DestroySet set;       // that cell, then every cell of the partner's colour
  CellList colour_cells;  // the colour cells added (the special's own cell is never among them)
};

PairStart start_pair(const Board& board, Special kind, Cell moved, Cell other) {
  // Only the moved cell is tested. If it does not hold `kind`, the other cell is taken to hold it,
  // so the caller must have made sure that one of them does.
  const bool moved_is_special = board.at(moved).special == kind;
  PairStart pair{moved_is_special ? moved : other, {}, {}};
  pair.set.add(pair.special);
  pair.colour_cells = add_colours(board, pair.set, target_colour(board, moved_is_special ? other : moved));
  return pair;
}

// Call it once the set is complete. The special's own cell counts too: a rainbow with 11 colour
// cells is 12 cells, which adds 4 * 12 = 48 to the base damage.
void score_pair(BoardContext& ctx, int base_damage, int damage_per_cell, const DestroySet& set) {
  ctx.totals.damage += base_damage + damage_per_cell * static_cast<int>(set.size());
  ctx.totals.energy += Balance::SPECIAL_ENERGY;
  ctx.services.record_quest_stat("specials_used", 1);
}

}  // namespace

std::optional<ComboKind> combo_kind(Special special) {
  switch (special) {
    case Special::ROCKET_H:
    case Special::ROCKET_V: return ComboKind::ROCKET;
    case Special::BOMB: return ComboKind::BOMB;
    case Special::RAINBOW: return ComboKind::RAINBOW;
    case Special::LIGHTNING: return ComboKind::LIGHTNING;
    case Special::NONE: break;
  }
  return std::nullopt;
}

// These names must stay in the same alphabetical order as the enum's values, since combo_key sorts
// the values and not the text.
std::string_view combo_kind_name(ComboKind kind) {
  switch (kind) {
    case ComboKind::BOMB: return "bomb";
    case ComboKind::LIGHTNING: return "lightning";
    case ComboKind::RAINBOW: return "rainbow";
    case ComboKind::ROCKET: return "rocket";
  }
  return "";
}

std::string combo_key(Special a, Special b) {
  const auto ka = combo_kind(a);
  const auto kb = combo_kind(b);
  if (!ka || !kb) return {};
  const auto [first, second] = sorted(*ka, *kb);
  std::string key(combo_kind_name(first));
  key += '+';
  key += combo_kind_name(second);
  return key;
}

ComboBlast start_special_combo(BoardContext& ctx, Cell moved, Cell other) {
  const Board& board = ctx.board;
  // A piece without a special would be looked up as a rocket here, while combo_key below reads the
  // specials themselves and would give an empty key.
  const ComboKind km = combo_kind(board.at(moved).special).value_or(ComboKind::ROCKET);
  const ComboKind ko = combo_kind(board.at(other).special).value_or(ComboKind::ROCKET);
  const ComboRule& rule = rule_of(km, ko);
  ComboBlast blast{combo_key(board.at(moved).special, board.at(other).special), {}};
  DestroySet& set = blast.set;
  set.add(moved);
  set.add(other);
  // Kept apart from the set because the bolts below strike the colour cells and not the cells of
  // the area.
  const CellList colour_cells = add_colours(board, set, top_gems(board, rule.colours));
  add_combo_area(set, rule.area, moved, other);

  // Counts the swapped cells, the colours and the area together: a set of 25 cells adds 50 to the
  // rule's base damage.
  ctx.totals.damage += rule.base_damage + ComboTuning::DAMAGE_PER_CELL * static_cast<int>(set.size());
  ctx.totals.energy += ComboTuning::ENERGY;
  ctx.services.record_quest_stat("specials_used", ComboTuning::SPECIALS_USED);

  auto takes_part = [&](ComboKind k) { return km == k || ko == k; };
  // Sounds go by kind and not by piece: two rockets play "rocket" once, a bomb with a rocket plays
  // both sounds.
  if (takes_part(ComboKind::ROCKET)) ctx.services.play_sfx("rocket");
  if (takes_part(ComboKind::BOMB)) ctx.services.play_sfx("bomb");
  if (is_colour_kind(km) || is_colour_kind(ko)) ctx.services.play_sfx("special");

  const bool low = ctx.services.low_graphics();
  spawn_burst(ctx.cues, moved, MOVED_BURST, low);
  spawn_burst(ctx.cues, other, OTHER_BURST, low);
  // The bolts start at the moved cell even when the lightning is the other piece.
  if (takes_part(ComboKind::LIGHTNING) && !colour_cells.empty())
    ctx.cues.lightning_bolts(moved, std::span<const Cell>(colour_cells.data(), colour_cells.size()));
  return blast;
}

DestroySet start_rainbow_pair(BoardContext& ctx, Cell moved, Cell other) {
  PairStart pair = start_pair(ctx.board, Special::RAINBOW, moved, other);
  score_pair(ctx, Balance::RAINBOW_DAMAGE, ComboTuning::RAINBOW_PAIR_DAMAGE_PER_CELL, pair.set);
  // A member of a local is not moved implicitly on return; without std::move the set would be
  // copied.
  return std::move(pair.set);
}

DestroySet start_lightning_pair(BoardContext& ctx, Cell moved, Cell other) {
  PairStart pair = start_pair(ctx.board, Special::LIGHTNING, moved, other);
  DestroySet& set = pair.set;
  CellList& targets = pair.colour_cells;
  CellList obstacles;
  // Obstacles already in the set are left out, so that each pick adds a new cell.
  for (Cell c : clearable_obstacle_cells(ctx.board))
    if (!set.contains(c)) obstacles.push_back(c);
  // Draws from the context's generator, so a change to the list of candidates can change which
  // obstacles a given seed picks.
  ctx.rng.shuffle(obstacles.begin(), obstacles.size());
  // With two candidates both are taken, with ten the first three after the shuffle.
  for (std::size_t i = 0; i < obstacles.size() && i < static_cast<std::size_t>(ComboTuning::LIGHTNING_PAIR_OBSTACLES); ++i) {
    set.add(obstacles[i]);
    targets.push_back(obstacles[i]);
  }
  ctx.services.play_sfx("special");
  if (!targets.empty()) ctx.cues.lightning_bolts(pair.special, std::span<const Cell>(targets.data(), targets.size()));
  // Scored after the obstacles have joined the set, so each of them adds its 5 damage as well.
  score_pair(ctx, Balance::LIGHTNING_DAMAGE, ComboTuning::LIGHTNING_PAIR_DAMAGE_PER_CELL, set);
  return std::move(set);
}

}  // namespace vx
