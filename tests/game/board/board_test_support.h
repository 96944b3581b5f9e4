// Helpers for the board's tests: boards from ASCII rows, a scripted generator that counts its draws,
// and a presenter that records its cues.
#pragma once

#include "engine/core/random.h"
#include "game/board/board.h"
#include "game/board/board_presenter.h"
#include "game/board/board_rng.h"
#include "game/board/board_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vx::testing {

// The board of eight rows (see board_text.h for the characters); fails the test on a bad board.
inline Board rows_board(const std::vector<std::string>& rows) {
  auto b = board_from_rows(rows);
  EXPECT_TRUE(b.has_value()) << "bad board rows";
  return b ? *b : Board{};
}

inline std::vector<std::string> rows_of(const Board& b) {
  const BoardRows r = board_to_rows(b);
  return {r.begin(), r.end()};
}

// A filler that holds no line, no square and no move: colour (x + 2y) mod 3 of EMERALD, GOLD and
// AMETHYST. Tests lay RUBY, SAPPHIRE and TOPAZ pieces over it.
inline char filler(int x, int y) { return "EGA"[(x + 2 * y) % 3]; }
inline std::vector<std::string> filler_rows() {
  std::vector<std::string> rows(Board::HEIGHT, std::string(Board::WIDTH, '.'));
  for (int y = 0; y < Board::HEIGHT; ++y)
    for (int x = 0; x < Board::WIDTH; ++x) rows[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)] = filler(x, y);
  return rows;
}

// Draws the scripted values in order, then `fallback` for ever; counts every draw. A constant
// fallback feeding a refill can cascade for ever: chains that run past their script use then_seeded.
class ScriptedRng final : public BoardRng {
public:
  explicit ScriptedRng(std::vector<std::uint32_t> values = {}, std::uint32_t fallback = 0)
      : _values(std::move(values)), _fallback(fallback) {}
  // The scripted values, then a PCG32 seeded with `seed`.
  static ScriptedRng then_seeded(std::vector<std::uint32_t> values, std::uint64_t seed) {
    ScriptedRng rng(std::move(values));
    rng._then.emplace(seed);
    return rng;
  }
  std::uint32_t next() override {
    ++draws;
    if (_pos < _values.size()) return _values[_pos++];
    return _then ? _then->next() : _fallback;
  }
  int draws = 0;

private:
  std::vector<std::uint32_t> _values;
  std::size_t _pos = 0;
  std::uint32_t _fallback;
  std::optional<eng::Pcg32> _then;
};

// Records cues as short lines ("destroyed 12", "fell 7 to 3,5", ...).
class RecordingPresenter final : public BoardPresenter {
public:
  void piece_created(const Piece& p, eng::Vec2 start, double) override {
    log.push_back("created " + std::to_string(p.grid_x) + "," + std::to_string(p.grid_y) + " from " + num(start.y));
  }
  void piece_fell(PieceId id, Cell to, std::optional<eng::Vec2> start, double) override {
    log.push_back("fell " + std::to_string(id) + " to " + std::to_string(to.x) + "," + std::to_string(to.y) +
                  (start ? " via portal" : ""));
  }
  void piece_destroyed(PieceId id, double) override { log.push_back("destroyed " + std::to_string(id)); }
  void piece_hit(PieceId id) override { log.push_back("hit " + std::to_string(id)); }
  void chest_collected(PieceId id, double) override { log.push_back("chest " + std::to_string(id)); }
  void lightning_bolts(Cell, std::span<const Cell> targets) override {
    log.push_back("bolts " + std::to_string(targets.size()));
  }
  void burst(eng::Vec2 at, RgbColor, int count, float) override {
    bursts.push_back(count);
    burst_points.push_back(at);
  }
  std::vector<std::string> log;
  std::vector<int> bursts;
  std::vector<eng::Vec2> burst_points;

private:
  static std::string num(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
    return buf;
  }
};

}  // namespace vx::testing
