// board_probe: plays boards on the instant clock and prints everything the board says.
//
// Reads one JSON object from standard input and prints one JSON object per line; see kHelp below or run
// `board_probe --help`. Bad input prints one line to standard error and exits with 2.
#include "engine/core/clock.h"
#include "game/board/board_manager.h"
#include "game/board/board_text.h"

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

constexpr const char* kHelp = R"(usage: board_probe [--help] < input.json

Plays a board on the instant clock. Standard input holds one JSON object:

  {"seed": 42, "rows": [8 strings], "cells": [...], "swaps": [[x, y, dx, dy], ...]}

  seed   the board's seed, an exact integer of up to 64 bits (negative seeds are taken in two's
         complement); 0 or absent: a generator seeded at random
  rows   8 strings of 8 characters, top row first, one character per cell (marks below); without
         "rows" the board is set up from the seed as in a battle
  cells  objects {"x", "y", "gem", "special", "obstacle", "hp"} laid over the rows, each replacing
         the piece in its cell: gem -1..5 (default -1), special 0..5 and obstacle 0..5 (default 0,
         enum order below), hp the obstacle's hit points (default: the obstacle's own)
  swaps  each swaps cell (x, y) with (x + dx, y + dy) and runs its whole chain

Standard output, one JSON object a line:

  {"board": [8 strings]}                    the board before the first swap
  {"signal": "<name>", "args": [...]}       every signal of the board, in order
  {"board": [8 strings], "busy": false}     the board after each swap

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

struct Swap {
  int x = 0;
  int y = 0;
  int dx = 0;
  int dy = 0;
};

struct Input {
  std::uint64_t seed = 0;
  std::optional<vx::Board> board;  // empty: set up from the seed
  std::vector<json> cells;
  std::vector<Swap> swaps;
};

// What went wrong with the input, or nothing.
using Error = std::optional<std::string>;

// Exact integers only: 3.0, 1e3 and numbers beyond 64 bits are refused.
std::optional<std::int64_t> as_int64(const json& v) {
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) return std::nullopt;
    return static_cast<std::int64_t>(u);
  }
  if (v.is_number_integer()) return v.get<std::int64_t>();
  return std::nullopt;
}

// A coordinate from outside: any exact integer, saturated to int. The board refuses what lies off it.
std::optional<int> as_coordinate(const json& v) {
  const auto n = as_int64(v);
  if (!n) return std::nullopt;
  constexpr std::int64_t lo = std::numeric_limits<int>::min();
  constexpr std::int64_t hi = std::numeric_limits<int>::max();
  return static_cast<int>(*n < lo ? lo : (*n > hi ? hi : *n));
}

Error read_seed(const json& in, Input& out) {
  const auto it = in.find("seed");
  if (it == in.end() || it->is_null()) return std::nullopt;
  if (it->is_number_unsigned()) {
    out.seed = it->get<std::uint64_t>();
  } else if (it->is_number_integer()) {
    out.seed = static_cast<std::uint64_t>(it->get<std::int64_t>());
  } else {
    return "\"seed\" must be an integer of up to 64 bits";
  }
  return std::nullopt;
}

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

Error read_list(const json& in, const char* key, std::vector<json>& out) {
  const auto it = in.find(key);
  if (it == in.end()) return std::nullopt;
  if (!it->is_array()) return std::string("\"") + key + "\" must be a list";
  out.assign(it->begin(), it->end());
  return std::nullopt;
}

Error read_swaps(const json& in, Input& out) {
  std::vector<json> list;
  if (Error e = read_list(in, "swaps", list)) return e;
  for (const json& s : list) {
    if (!s.is_array() || s.size() != 4) return "each swap must be [x, y, dx, dy]";
    Swap w;
    int* fields[] = {&w.x, &w.y, &w.dx, &w.dy};
    for (std::size_t i = 0; i < 4; ++i) {
      const auto v = as_coordinate(s[i]);
      if (!v) return "each swap must be four integers";
      *fields[i] = *v;
    }
    out.swaps.push_back(w);
  }
  return std::nullopt;
}

// An integer field of a cell in [lo, hi], or `fallback` when absent.
std::optional<int> cell_field(const json& cell, const char* key, int lo, int hi, int fallback) {
  const auto it = cell.find(key);
  if (it == cell.end()) return fallback;
  const auto n = as_int64(*it);
  if (!n || *n < lo || *n > hi) return std::nullopt;
  return static_cast<int>(*n);
}

Error lay_cell(vx::Board& board, const json& cell) {
  if (!cell.is_object()) return "each cell must be an object";
  constexpr int LAST = vx::PieceTypes::GEM_COUNT - 1;
  const auto x = cell_field(cell, "x", 0, vx::Board::WIDTH - 1, -1);
  const auto y = cell_field(cell, "y", 0, vx::Board::HEIGHT - 1, -1);
  const auto gem = cell_field(cell, "gem", vx::PieceTypes::NO_GEM, LAST, vx::PieceTypes::NO_GEM);
  const auto special = cell_field(cell, "special", 0, static_cast<int>(vx::Special::LIGHTNING), 0);
  const auto obstacle = cell_field(cell, "obstacle", 0, static_cast<int>(vx::Obstacle::TREASURE), 0);
  const auto hp = cell_field(cell, "hp", 0, vx::Piece::TREASURE_HP, -1);
  if (!x || !y || *x < 0 || *y < 0) return "each cell needs \"x\" 0..7 and \"y\" 0..7";
  if (!gem || !special || !obstacle || !hp) return "a cell's gem, special, obstacle or hp is out of range";
  const vx::Cell c{*x, *y};
  if (!board.is_empty(c)) (void)board.remove_piece(c);
  vx::Piece& p = board.create_piece(c, *gem, static_cast<vx::Special>(*special));
  p.set_obstacle(static_cast<vx::Obstacle>(*obstacle));
  if (*hp >= 0) p.obstacle_hp = static_cast<std::int16_t>(*hp);
  return std::nullopt;
}

Error read_input(const std::string& text, Input& out) {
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

void print(const out_json& line) { std::printf("%s\n", line.dump().c_str()); }

void print_signal(const char* name, out_json args) { print(out_json{{"signal", name}, {"args", std::move(args)}}); }

void connect_all(vx::BoardManager& bm) {
  bm.match_resolved.connect([](int n, int step, bool special) { print_signal("match_resolved", out_json::array({n, step, special})); });
  bm.gems_collected.connect([](const vx::GemCounts& g) {
    out_json counts = out_json::object();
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

int fail(const std::string& why) {
  std::fprintf(stderr, "board_probe: %s\n", why.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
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

  eng::InstantClock clock;
  vx::BoardManager bm(clock);
  bm.set_board_seed(input.seed);
  vx::Board board;
  if (input.board) {
    board = *input.board;
  } else {
    bm.build_board();
    board = bm.board();
  }
  for (const json& cell : input.cells)
    if (Error e = lay_cell(board, cell)) return fail(*e);
  (void)bm.load_board(board);
  connect_all(bm);

  print(out_json{{"board", board_json(bm.board())}});
  for (const Swap& s : input.swaps) {
    bm.try_swap(s.x, s.y, s.dx, s.dy);
    print(out_json{{"board", board_json(bm.board())}, {"busy", bm.is_busy()}});
  }
  return 0;
}
