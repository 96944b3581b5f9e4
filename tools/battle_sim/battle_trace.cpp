// The trace hash's records.
#include "tools/battle_sim/battle_trace.h"

namespace vx::sim {

namespace {

// Tags keep a move from reading as a chain's numbers.
constexpr std::uint64_t MOVE_TAG = 0x4d4f5645;   // "MOVE"
constexpr std::uint64_t CHAIN_TAG = 0x4348414e;  // "CHAN"

}  // namespace

// Steps may be negative; mix_signed widens them to 64 bits first, so -1 enters as eight 0xff
// bytes.
void TraceHash::mix_move(Side side, int x, int y, int dx, int dy) {
  mix(MOVE_TAG);
  mix(static_cast<std::uint64_t>(side));
  mix_signed(x);
  mix_signed(y);
  mix_signed(dx);
  mix_signed(dy);
}

void TraceHash::mix_chain(int player_hp, int player_energy, int enemy_hp, int enemy_energy, const Board& board) {
  mix(CHAIN_TAG);
  mix_signed(player_hp);
  mix_signed(player_energy);
  mix_signed(enemy_hp);
  mix_signed(enemy_energy);
  mix_board(board);
}

// The field order is part of the hash: moving, adding or dropping a word changes every trace hash
// and board_hash.
void TraceHash::mix_board(const Board& board) {
  for (int i = 0; i < Board::CELL_COUNT; ++i) {
    const Piece& p = board.at_index(i);
    mix(p.id);
    mix_signed(p.gem);
    mix_signed(static_cast<int>(p.special));
    mix_signed(static_cast<int>(p.obstacle));
    mix_signed(p.obstacle_hp);
  }
  // Boards with equal cells but different next ids are thus fed in as different words.
  mix(board.next_id());
}

// Starts from OFFSET, so the value depends on the board alone and not on earlier moves.
std::uint64_t board_hash(const Board& board) {
  TraceHash h;
  h.mix_board(board);
  return h.value();
}

}  // namespace vx::sim
