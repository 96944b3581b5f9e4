// DuelTrace: one text line for every resolved step of an online duel, so that the two copies of the
// game that played one duel can be compared line by line. Both run the same board from the same seed,
// so after each chain or ability one copy's numbers are the other's, mirrored, and the boards are equal:
//
//   match seed=S first=me|foe
//   step N by=me|foe hp=MINE/FOES energy=MINE/FOES shield=MINE/FOES board=HASH
//   end won=1|0 hp=MINE/FOES
//
// N counts from 1 in each duel; HASH is the 64-bit FNV-1a hash of the board's text rows, in hex.
// A rematch's duel starts with a new "match" line.
#pragma once

#include "engine/core/node.h"
#include "game/battle/battle.h"
#include "game/board/board.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>

namespace vx {

// The hash that the trace writes for a board: its pieces as they look (colour, special, obstacle), not
// their ids.
[[nodiscard]] std::uint64_t board_fingerprint(const Board& board);

class DuelTrace final : public eng::Node {
 public:
  using LineSink = std::function<void(const std::string&)>;

  // Listens to the battle for as long as both live; writes the "match" line of the online match
  // record (its "board_seed" and "your_turn_first") at once.
  DuelTrace(Battle& battle, const nlohmann::json& match, LineSink sink);

  [[nodiscard]] int steps() const { return _steps; }

 private:
  void _write_step(bool mine);
  void _write_end(bool won);

  eng::ObjectRef<Battle> _battle;
  LineSink _sink;
  int _steps = 0;
};

// The file behind --duel-trace: emptied when it opens, then one flushed line at a time, so that a copy
// that is stopped halfway still leaves every line it wrote.
class DuelTraceFile {
 public:
  explicit DuelTraceFile(const std::string& path);
  ~DuelTraceFile();
  DuelTraceFile(const DuelTraceFile&) = delete;
  DuelTraceFile& operator=(const DuelTraceFile&) = delete;

  [[nodiscard]] bool is_open() const { return _file != nullptr; }
  void write_line(const std::string& line);

 private:
  std::FILE* _file = nullptr;
};

}  // namespace vx
