// The online duel's trace lines and the file they go to.
#include "game/battle/duel_trace.h"

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "game/battle/relayed_moves.h"
#include "game/board/board_text.h"

#include <cinttypes>

namespace vx {

// Turns an online duel into comparable text lines. The DuelTrace constructor sends the match line
// to a sink callback and subscribes to the battle's signals; each resolved step then adds its
// numbers with a board hash, and the end of the battle adds a closing line. DuelTraceFile writes
// the lines it is given to a file.
std::uint64_t board_fingerprint(const Board& board) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const std::string& row : board_to_rows(board)) {
    for (const char c : row) {
      // The cast makes bytes above 127 hash alike whether the platform's char is signed or not.
      hash ^= static_cast<unsigned char>(c);
      hash *= 0x100000001b3ULL;
    }
  }
  return hash;
}

DuelTrace::DuelTrace(Battle& battle, const nlohmann::json& match, LineSink sink)
    : eng::Node("DuelTrace"), _battle(battle), _sink(std::move(sink)) {
  // A record that is not an object counts as this player going first, and json_bool is then not
  // called.
  const bool first = !match.is_object() || eng::json_bool(match, "your_turn_first", true);
  char line[96];
  std::snprintf(line, sizeof line, "match seed=%" PRIu64 " first=%s", RelayedMoves::board_seed(match),
                first ? "me" : "foe");
  if (_sink) _sink(line);
  battle.online_step_resolved.connect(*this, [this](bool mine) { _write_step(mine); });
  battle.battle_ended.connect(*this, [this](bool won) { _write_end(won); });
}

void DuelTrace::_write_step(bool mine) {
  const Battle* b = _battle.get();
  if (!b || !b->_board || !_sink) return;
  char line[192];
  // The counter rises only past the guard above, so a step that writes nothing uses up no number.
  std::snprintf(line, sizeof line, "step %d by=%s hp=%d/%d energy=%d/%d shield=%d/%d board=%016" PRIx64, ++_steps,
                mine ? "me" : "foe", b->player_hp, b->enemy_hp, b->player_energy, b->enemy_energy, b->player_shield,
                b->enemy_shield, board_fingerprint(b->_board->board()));
  _sink(line);
}

void DuelTrace::_write_end(bool won) {
  const Battle* b = _battle.get();
  if (!b || !_sink) return;
  char line[64];
  std::snprintf(line, sizeof line, "end won=%d hp=%d/%d", won ? 1 : 0, b->player_hp, b->enemy_hp);
  _sink(line);
}

DuelTraceFile::DuelTraceFile(const std::string& path) : _file(std::fopen(path.c_str(), "w")) {
  if (!_file) eng::log_error("[DuelTrace]", "cannot write the duel trace to ", path);
}

DuelTraceFile::~DuelTraceFile() {
  if (_file) std::fclose(_file);
}

void DuelTraceFile::write_line(const std::string& line) {
  // After a failed open, each write does nothing.
  if (!_file) return;
  std::fputs(line.c_str(), _file);
  std::fputc('\n', _file);
  std::fflush(_file);
}

}  // namespace vx
