// board_probe: plays boards on the instant clock and prints everything the board says.
//
// Reads one JSON object from standard input and prints one JSON object per line; see kHelp below or run
// `board_probe --help`. Bad input prints one line to standard error and exits with 2.
#include "engine/core/clock.h"
#include "game/board/board_manager.h"
#include "game/board/board_text.h"
#include "game/board/obstacle_placement.h"
#include "tools/probe_support/probe_numbers.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using nlohmann::json;

// Reads the whole input, checks it, and only then plays it, so a bad seed, row, cell or step ends
// the run before anything is printed. The reading functions fill one Input and hand back an Error,
// which main turns into a message and exit code 2. main then makes the board from the rows or the
// seed, lays the cells over it, loads it and connects the signal printers. After that the steps
// run in input order against one BoardManager, so each starts from the board and lock state the
// last one left. Signals print as they are raised, ahead of the board line that closes their step.
constexpr const char* kHelp = R"(usage: board_probe [--help] < input.json

Plays a board on the instant clock. Standard input holds one JSON object:

  {"seed": 42, "rows": [8 strings], "cells": [...], "swaps": [[x, y, dx, dy], {...}, ...]}

  seed   the board's seed, an exact integer of up to 64 bits (negative seeds are taken in two's
         complement); 0 or absent: a generator seeded at random
  rows   8 strings of 8 characters, top row first, one character per cell (marks below); without
         "rows" the board is set up from the seed as in a battle
  cells  objects {"x", "y", "gem", "special", "obstacle", "hp"} laid over the rows, each replacing
         the piece in its cell: gem -1..5 (default -1), special 0..5 and obstacle 0..5 (default 0,
         enum order below), hp the obstacle's hit points (default: the obstacle's own)
  swaps  each [x, y, dx, dy] swaps cell (x, y) with (x + dx, y + dy) and runs its whole chain; an
         object starts something else instead, in the same order:
           {"booster": "hammer"|"rocket"|"bomb"|"storm"|..., "x": 0, "y": 0}   a booster blast
           {"booster": "shuffle"}                     the shuffle booster and its gift
           {"ability": "moon_beam", "bonus": 0}       a hero ability
           {"hazard": "ice"|"slime"|"crate"|"spread_slime"|"disrupt", "count": 2}
           {"campaign": {"ice": 0, "crate": 0, "stone": 0, "slime": 0, "treasure": 0}}
           {"input_locked": true}                     sets the battle's lock (false lifts it): swaps,
                                                      boosters and abilities are refused under it;
                                                      hazards and campaign obstacles still act

Standard output, one JSON object a line:

  {"board": [8 strings]}                    the board before the first swap
  {"signal": "<name>", "args": [...]}       every signal of the board, in order
  {"board": [8 strings], "busy": false}     the board after each swap or starter; a starter adds
                                            "status" ("done", or "busy" when it was refused), an
                                            ability its "result" record, a hazard "placed"

gems_collected's argument is an object from colour index to count, listing non-zero counts.

Marks (in "rows" and in the printed boards):

  R S E G A T   plain RUBY SAPPHIRE EMERALD GOLD AMETHYST TOPAZ (Gem 0..5)
  r s e g a t   the same gem under ice
  0 1 2 3 4 5   the gem of that number under slime
  - | * @ !     ROCKET_H, ROCKET_V, BOMB, RAINBOW, LIGHTNING (Special 1..5; colour not shown,
                read in as colourless)
  #             crate
  O o           stone at 2 hit points, cracked stone at 1 or less
  $             chest
  x             a piece without colour, special or obstacle
  .             empty cell

Obstacle values: 0 NONE, 1 ICE, 2 CRATE, 3 STONE, 4 SLIME, 5 TREASURE.
)";

// dx and dy are an offset from (x, y), not a second cell: [3, 4, 1, 0] swaps (3, 4) with (4, 4).
// No range is kept here, since reading checks only that the four values are integers.
struct Swap {
  int x = 0;
  int y = 0;
  int dx = 0;
  int dy = 0;
};

// A starter other than a swap, read from its object.
struct Starter {
  // The kind decides which of the fields below run_starter reads; the others keep their defaults.
  enum class Kind { BOOSTER, SHUFFLE_BOOSTER, ABILITY, HAZARD, CAMPAIGN, INPUT_LOCK } kind = Kind::BOOSTER;
  std::string name;  // the booster kind, ability id or hazard
  // -1, -1 stands for a booster given without a cell. It lies off the board and is handed on as it
  // is.
  int x = -1;
  int y = -1;
  int number = 0;    // the ability's bonus or the hazard's count
  bool locked = false;
  vx::CampaignObstacles obstacles;
};

// One entry of "swaps": a swap or another starter.
struct Step {
  // When this is set the step is a swap and the starter beside it is a default one that nobody
  // reads; when it is empty the starter counts.
  std::optional<Swap> swap;
  Starter starter;
};

// Everything read from standard input. The cells stay as raw JSON because they are checked while
// being laid on a board, and without rows that board exists only after it has been built from the
// seed.
struct Input {
  std::uint64_t seed = 0;
  std::optional<vx::Board> board;  // empty: set up from the seed
  std::vector<json> cells;
  std::vector<Step> swaps;
};

// What went wrong with the input, or nothing.
using Error = std::optional<std::string>;

using vx::probe::as_int64;

// A coordinate from outside: any exact integer, saturated to int. The board refuses what lies off it.
std::optional<int> as_coordinate(const json& v) { return vx::probe::as_int(v); }

// An absent or null seed leaves 0. Fractions are refused, and so are whole numbers too large for
// 64 bits, because the parser turns those into floating point.
Error read_seed(const json& in, Input& out) {
  const auto it = in.find("seed");
  if (it == in.end() || it->is_null()) return std::nullopt;
  // The unsigned test has to come first: the library's is_number_integer is also true for unsigned
  // values, and the signed read below could not hold one above the int64 range.
  if (it->is_number_unsigned()) {
    out.seed = it->get<std::uint64_t>();
  } else if (it->is_number_integer()) {
    // The cast wraps modulo 2^64, so a seed of -1 becomes 18446744073709551615.
    out.seed = static_cast<std::uint64_t>(it->get<std::int64_t>());
  } else {
    return "\"seed\" must be an integer of up to 64 bits";
  }
  return std::nullopt;
}

// Unlike the seed, a null here is an error. The number and length of the strings are left to
// board_from_rows, whose empty answer becomes the message about marks.
Error read_rows(const json& in, Input& out) {
  const auto it = in.find("rows");
  if (it == in.end()) return std::nullopt;
  if (!it->is_array()) return "\"rows\" must be a list of 8 strings";
  std::vector<std::string> rows;
  for (const json& r : *it) {
    if (!r.is_string()) return "\"rows\" must be a list of 8 strings";
    rows.push_back(r.get<std::string>());
  }
  out.board = vx::board_from_rows(rows);
  if (!out.board) return "\"rows\" must be 8 strings of 8 known marks (see --help)";
  return std::nullopt;
}

// An absent key leaves the list as it was, which for a fresh Input is empty. The elements are not
// looked at here; each caller checks its own.
Error read_list(const json& in, const char* key, std::vector<json>& out) {
  const auto it = in.find(key);
  if (it == in.end()) return std::nullopt;
  if (!it->is_array()) return std::string("\"") + key + "\" must be a list";
  out.assign(it->begin(), it->end());
  return std::nullopt;
}

// An integer field of a starter (any exact integer, saturated to int), or `fallback` when absent.
std::optional<int> starter_int(const json& step, const char* key, int fallback) {
  // An empty answer means the key is there but holds no exact integer. Callers must report that as
  // an error and not take it for an absent field.
  const auto it = step.find(key);
  if (it == step.end()) return fallback;
  return as_coordinate(*it);
}

// Absent and not a string give the same empty answer, so the caller's message has to cover both.
std::optional<std::string> starter_name(const json& step, const char* key) {
  const auto it = step.find(key);
  if (it == step.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// The count a hazard takes when none is given.
std::optional<int> default_hazard_count(std::string_view hazard) {
  if (hazard == "ice" || hazard == "slime") return 2;
  if (hazard == "crate" || hazard == "spread_slime" || hazard == "disrupt") return 1;
  return std::nullopt;
}

// Counts left out are 0 and unknown keys are passed over: {"ice": 3} gives ice 3 and the other
// four 0.
Error read_campaign(const json& counts, vx::CampaignObstacles& out) {
  if (!counts.is_object()) return "\"campaign\" must be an object of counts";
  // These two arrays are matched by index, so a new obstacle count needs its entry at the same
  // place in both, and the loop bound raised.
  int* fields[] = {&out.ice, &out.crate, &out.stone, &out.slime, &out.treasure};
  const char* keys[] = {"ice", "crate", "stone", "slime", "treasure"};
  for (std::size_t i = 0; i < 5; ++i) {
    const auto n = starter_int(counts, keys[i], 0);
    if (!n) return std::string("\"campaign\" count \"") + keys[i] + "\" must be an integer";
    *fields[i] = *n;
  }
  return std::nullopt;
}

// The keys are tried in a fixed order and the first one found decides, so an object with both
// "booster" and "hazard" is read as a booster. Fields the chosen kind does not use are ignored.
Error read_starter(const json& s, Starter& out) {
  using Kind = Starter::Kind;
  if (s.contains("booster")) {
    const auto name = starter_name(s, "booster");
    if (!name) return "\"booster\" must be a name";
    out.name = *name;
    // Only "shuffle" is told apart, as it runs through a board call that takes no cell. Other
    // names go to the board unchecked.
    out.kind = *name == "shuffle" ? Kind::SHUFFLE_BOOSTER : Kind::BOOSTER;
    const auto x = starter_int(s, "x", -1);
    const auto y = starter_int(s, "y", -1);
    if (!x || !y) return "a booster's \"x\" and \"y\" must be integers";
    out.x = *x;
    out.y = *y;
    return std::nullopt;
  }
  if (s.contains("ability")) {
    const auto name = starter_name(s, "ability");
    const auto bonus = starter_int(s, "bonus", 0);
    if (!name || !bonus) return "an ability needs an \"ability\" id and an integer \"bonus\"";
    // The values follow the order of Starter's members: kind, name, x, y, number, locked,
    // obstacles. Reordering or inserting members there changes what this line and the hazard one
    // below set.
    out = {Kind::ABILITY, *name, -1, -1, *bonus, false, {}};
    return std::nullopt;
  }
  if (s.contains("hazard")) {
    const auto name = starter_name(s, "hazard");
    // The table of default counts is also the list of known hazards: a name without a default is
    // refused, even when the object gives a count.
    const auto fallback = name ? default_hazard_count(*name) : std::nullopt;
    if (!fallback) return "\"hazard\" must be ice, slime, crate, spread_slime or disrupt";
    const auto count = starter_int(s, "count", *fallback);
    if (!count) return "a hazard's \"count\" must be an integer";
    out = {Kind::HAZARD, *name, -1, -1, *count, false, {}};
    return std::nullopt;
  }
  if (s.contains("campaign")) {
    out.kind = Kind::CAMPAIGN;
    return read_campaign(s["campaign"], out.obstacles);
  }
  if (s.contains("input_locked")) {
    if (!s["input_locked"].is_boolean()) return "\"input_locked\" must be true or false";
    out.kind = Kind::INPUT_LOCK;
    out.locked = s["input_locked"].get<bool>();
    return std::nullopt;
  }
  return "a starter object needs \"booster\", \"ability\", \"hazard\", \"campaign\" or \"input_locked\"";
}

// Turns each entry into a Step, keeping the order. An object is a starter and an array of four is
// a swap; the first bad entry ends the reading.
Error read_swaps(const json& in, Input& out) {
  std::vector<json> list;
  if (Error e = read_list(in, "swaps", list)) return e;
  for (const json& s : list) {
    if (s.is_object()) {
      Step step;
      if (Error e = read_starter(s, step.starter)) return e;
      out.swaps.push_back(std::move(step));
      continue;
    }
    if (!s.is_array() || s.size() != 4) return "each swap must be [x, y, dx, dy] or a starter object";
    Swap w;
    // Pointers in the order of the input array, so the loop can fill the swap by index.
    int* fields[] = {&w.x, &w.y, &w.dx, &w.dy};
    for (std::size_t i = 0; i < 4; ++i) {
      const auto v = as_coordinate(s[i]);
      if (!v) return "each swap must be four integers";
      *fields[i] = *v;
    }
    out.swaps.push_back({w, {}});
  }
  return std::nullopt;
}

// An integer field of a cell in [lo, hi], or `fallback` when absent.
std::optional<int> cell_field(const json& cell, const char* key, int lo, int hi, int fallback) {
  // The fallback is returned without the range check, which lets callers pass a value outside [lo,
  // hi] to recognise an absent field. An empty answer means not an integer or out of range.
  const auto it = cell.find(key);
  if (it == cell.end()) return fallback;
  const auto n = as_int64(*it);
  // The range is tested on the 64-bit value before narrowing; otherwise 4294967296 could wrap to 0
  // and pass.
  if (!n || *n < lo || *n > hi) return std::nullopt;
  return static_cast<int>(*n);
}

// Every field is checked before the board is touched, so a refused cell leaves it as it was. Cells
// are laid in list order, and a later one for the same place replaces the earlier.
Error lay_cell(vx::Board& board, const json& cell) {
  if (!cell.is_object()) return "each cell must be an object";
  constexpr int LAST = vx::PieceTypes::GEM_COUNT - 1;
  const auto x = cell_field(cell, "x", 0, vx::Board::WIDTH - 1, -1);
  const auto y = cell_field(cell, "y", 0, vx::Board::HEIGHT - 1, -1);
  const auto gem = cell_field(cell, "gem", vx::PieceTypes::NO_GEM, LAST, vx::PieceTypes::NO_GEM);
  const auto special = cell_field(cell, "special", 0, static_cast<int>(vx::Special::LIGHTNING), 0);
  const auto obstacle = cell_field(cell, "obstacle", 0, static_cast<int>(vx::Obstacle::TREASURE), 0);
  const auto hp = cell_field(cell, "hp", 0, vx::Piece::TREASURE_HP, -1);
  // -1 is the fallback for an absent x or y, since an explicit -1 has already been refused by the
  // range.
  if (!x || !y || *x < 0 || *y < 0) return "each cell needs \"x\" 0..7 and \"y\" 0..7";
  if (!gem || !special || !obstacle || !hp) return "a cell's gem, special, obstacle or hp is out of range";
  const vx::Cell c{*x, *y};
  if (!board.is_empty(c)) (void)board.remove_piece(c);
  vx::Piece& p = board.create_piece(c, *gem, static_cast<vx::Special>(*special));
  p.set_obstacle(static_cast<vx::Obstacle>(*obstacle));
  // This must follow set_obstacle, so that a given value replaces the obstacle's own hit points.
  // The fallback -1 leaves them alone, while an explicit 0 is written.
  if (*hp >= 0) p.obstacle_hp = static_cast<std::int16_t>(*hp);
  return std::nullopt;
}

Error read_input(const std::string& text, Input& out) {
  // With exceptions turned off, broken JSON comes back as a discarded value, which the next line
  // reports like any other bad input.
  const json in = json::parse(text, nullptr, false);
  if (in.is_discarded() || !in.is_object()) return "standard input must hold one JSON object";
  if (Error e = read_seed(in, out)) return e;
  if (Error e = read_rows(in, out)) return e;
  if (Error e = read_list(in, "cells", out.cells)) return e;
  return read_swaps(in, out);
}

// Printed objects keep their keys in the order written.
using out_json = nlohmann::ordered_json;

out_json board_json(const vx::Board& board) {
  out_json rows = out_json::array();
  for (const std::string& r : vx::board_to_rows(board)) rows.push_back(r);
  return rows;
}

// dump without an indent puts no line breaks in the text, which keeps the output at one object a
// line.
void print(const out_json& line) { std::printf("%s\n", line.dump().c_str()); }

void print_signal(const char* name, out_json args) { print(out_json{{"signal", name}, {"args", std::move(args)}}); }

// The handlers capture nothing and print at once, so the output order is the order in which the
// board raises its signals.
void connect_all(vx::BoardManager& bm) {
  bm.match_resolved.connect([](int n, int step, bool special) { print_signal("match_resolved", out_json::array({n, step, special})); });
  bm.gems_collected.connect([](const vx::GemCounts& g) {
    out_json counts = out_json::object();
    // JSON keys are strings, so the index is converted: counts of 0, 3, 0, 0, 2, 0 print as {"1":
    // 3, "4": 2}.
    for (std::size_t c = 0; c < g.counts.size(); ++c)
      if (g.counts[c] != 0) counts[std::to_string(c)] = g.counts[c];
    print_signal("gems_collected", out_json::array({counts}));
  });
  bm.obstacles_changed.connect([](int n) { print_signal("obstacles_changed", out_json::array({n})); });
  bm.treasure_collected.connect([](int n) { print_signal("treasure_collected", out_json::array({n})); });
  bm.chain_finished.connect([](int d, int e, int c) { print_signal("chain_finished", out_json::array({d, e, c})); });
  bm.invalid_swap.connect([] { print_signal("invalid_swap", out_json::array()); });
  bm.board_shuffled.connect([] { print_signal("board_shuffled", out_json::array()); });
  bm.combo_triggered.connect([](const std::string& kinds) { print_signal("combo_triggered", out_json::array({kinds})); });
}

// Every status other than DONE prints as busy.
const char* status_name(vx::ActionStatus status) { return status == vx::ActionStatus::DONE ? "done" : "busy"; }

// On the instant clock a starter's chain has finished when the call returns.
template <class T>
T finished(eng::Task<T>& task) {
  // Should the task hold no result, a default T is returned in its place.
  auto result = task.take_result();
  return result ? *result : T{};
}

// The list of pairs that each begin with a string is taken by the JSON library as an object, not
// as an array of arrays.
out_json hazard_fields(const vx::HazardResult& h) { return {{"status", status_name(h.status)}, {"placed", h.placed}}; }

// Runs the starter; answers the fields printed after it.
out_json run_starter(vx::BoardManager& bm, const Starter& s) {
  using Kind = Starter::Kind;
  // Each case makes one board call and turns its answer into fields; the signals of that call have
  // been printed by the time the fields are returned.
  switch (s.kind) {
    case Kind::BOOSTER: {
      eng::Task<vx::ActionStatus> task = bm.booster_blast(s.name, s.x, s.y);
      return {{"status", status_name(finished(task))}};
    }
    case Kind::SHUFFLE_BOOSTER: {
      eng::Task<vx::ActionStatus> task = bm.booster_shuffle_and_gift();
      return {{"status", status_name(finished(task))}};
    }
    case Kind::ABILITY: {
      eng::Task<vx::AbilityResult> task = bm.execute_hero_ability(s.name, s.number);
      const vx::AbilityResult r = finished(task);
      return {{"status", r.refused ? "busy" : "done"},
              {"result", {{"damage", r.damage}, {"heal", r.heal}, {"bonus_moves", r.bonus_moves},
                          {"bonus_time", r.bonus_time}, {"enemy_energy_drain", r.enemy_energy_drain}}}};
    }
    case Kind::HAZARD:
      if (s.name == "ice") return hazard_fields(bm.cast_boss_hazard(s.number));
      if (s.name == "slime") return hazard_fields(bm.cast_boss_slime(s.number));
      if (s.name == "crate") return hazard_fields(bm.cast_boss_crate(s.number));
      if (s.name == "spread_slime") return hazard_fields(bm.spread_slime(s.number));
      // read_starter lets through only five hazard names, so what reaches this line is "disrupt".
      // Its count is read but not used.
      return hazard_fields(bm.cast_boss_disrupt());
    case Kind::CAMPAIGN: {
      const vx::CampaignObstacles& o = s.obstacles;
      return hazard_fields(bm.place_campaign_obstacles(o.ice, o.crate, o.stone, o.slime, o.treasure));
    }
    // The lock stays on the manager for the following steps until another starter changes it.
    case Kind::INPUT_LOCK: bm.input_locked = s.locked; return {{"status", "done"}};
  }
  return {};
}

// Returns the exit code so that main can report and leave in one statement.
int fail(const std::string& why) {
  std::fprintf(stderr, "board_probe: %s\n", why.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // The first argument always ends the run, with 0 for help and 2 for anything else, so later
  // arguments are never looked at.
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--help" || std::string_view(argv[i]) == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    }
    return fail(std::string("unknown argument '") + argv[i] + "' (see --help)");
  }
  const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
  Input input;
  if (Error e = read_input(text, input)) return fail(*e);

  // The clock is declared before the manager that is built on it, so it is also destroyed after
  // it.
  eng::InstantClock clock;
  vx::BoardManager bm(clock);
  bm.set_board_seed(input.seed);
  vx::Board board;
  if (input.board) {
    board = *input.board;
  } else {
    // The built board is copied out so that the cells can be laid over it just as over given rows;
    // the result is then loaded back. The seed has to be set before this call.
    bm.build_board();
    board = bm.board();
  }
  for (const json& cell : input.cells)
    if (Error e = lay_cell(board, cell)) return fail(*e);
  (void)bm.load_board(board);
  // Connected only after the board is built and loaded, so signals raised during setup are not
  // printed.
  connect_all(bm);

  print(out_json{{"board", board_json(bm.board())}});
  for (const Step& step : input.swaps) {
    // Stays empty for a swap, whose line therefore has no status; a refused swap can be told only
    // by its signals and the unchanged board.
    out_json fields = out_json::object();
    if (step.swap) bm.try_swap(step.swap->x, step.swap->y, step.swap->dx, step.swap->dy);
    else fields = run_starter(bm, step.starter);
    // board and busy go in first and the starter's fields after them, because the ordered JSON
    // type prints keys as they were inserted.
    out_json line{{"board", board_json(bm.board())}, {"busy", bm.is_busy()}};
    for (auto& [key, value] : fields.items()) line[key] = value;
    print(line);
  }
  return 0;
}
