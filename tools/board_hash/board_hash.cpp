// board_hash SEED [MOVE...] [--auto N]
//
// Builds the board of a seed, plays the moves on the instant clock and prints, after the start and after
// each move, what the board's signals said and the board itself; the last line is a 64-bit FNV-1a hash
// of everything printed before it. Two builds that print the same lines play a duel the same way, which
// is what lets a browser player and a desktop player share one.
//
//   SEED     a decimal 64-bit integer; negative seeds are taken in two's complement
//   MOVE     X,Y,D: swap cell (X, Y) with its neighbour in direction D (r, l, u or d)
//   --auto N after the given moves, N more: each time the first playable swap of two specials in scan
//            order, else the first playable swap
#include "engine/core/clock.h"
#include "engine/core/scene_tree.h"
#include "game/board/board_manager.h"
#include "game/board/board_moves.h"
#include "game/board/board_text.h"
#include "tools/probe_support/tool_args.h"

#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// A chain on the instant clock takes a handful of frames; far more means the board never settles.
constexpr int FRAME_CAP = 10000;
constexpr int AUTO_CAP = 10000;

struct Move {
  int x = 0;
  int y = 0;
  int dx = 0;
  int dy = 0;
};

std::optional<std::uint64_t> parse_seed(const char* text) {
  if (!text || !*text) return std::nullopt;
  errno = 0;
  char* end = nullptr;
  if (text[0] == '-') {
    const long long v = std::strtoll(text, &end, 10);
    if (errno != 0 || *end != '\0') return std::nullopt;
    return static_cast<std::uint64_t>(v);
  }
  const unsigned long long v = std::strtoull(text, &end, 10);
  if (errno != 0 || *end != '\0') return std::nullopt;
  return static_cast<std::uint64_t>(v);
}

std::optional<Move> parse_move(std::string_view text) {
  if (text.size() != 5 || text[1] != ',' || text[3] != ',') return std::nullopt;
  if (text[0] < '0' || text[0] > '7' || text[2] < '0' || text[2] > '7') return std::nullopt;
  Move m{text[0] - '0', text[2] - '0', 0, 0};
  switch (text[4]) {
    case 'r': m.dx = 1; break;
    case 'l': m.dx = -1; break;
    case 'd': m.dy = 1; break;
    case 'u': m.dy = -1; break;
    default: return std::nullopt;
  }
  return m;
}

class Printer {
public:
  void line(const std::string& s) {
    std::fputs(s.c_str(), stdout);
    std::fputc('\n', stdout);
    for (const char c : s) _mix(static_cast<unsigned char>(c));
    _mix('\n');
  }
  std::uint64_t hash() const { return _hash; }

private:
  void _mix(unsigned char c) {
    _hash ^= c;
    _hash *= 0x100000001b3ULL;
  }
  std::uint64_t _hash = 0xcbf29ce484222325ULL;
};

struct Heard {
  std::string text;
};

void print_board(Printer& out, const vx::Board& board) {
  for (const std::string& row : vx::board_to_rows(board)) out.line("  " + row);
  out.line("  next_id " + std::to_string(board.next_id()));
}

// The auto player's pick: the first playable swap of two specials in scan order (so that combinations
// get played too), else the first playable swap.
std::optional<Move> auto_pick(const vx::BoardManager& bm) {
  std::optional<Move> first;
  for (int x = 0; x < vx::Board::WIDTH; ++x)
    for (int y = 0; y < vx::Board::HEIGHT; ++y)
      for (const Move m : {Move{x, y, 1, 0}, Move{x, y, 0, 1}}) {
        if (!bm.is_swap_playable(m.x, m.y, m.dx, m.dy)) continue;
        const vx::Piece* a = bm.board().piece_at(m.x, m.y);
        const vx::Piece* b = bm.board().piece_at(m.x + m.dx, m.y + m.dy);
        if (a && b && a->has_special() && b->has_special()) return m;
        if (!first) first = m;
      }
  return first;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* USAGE = "usage: board_hash SEED [X,Y,D ...] [--auto N]\n";
  if (const auto stop = vx::tool::answer_help_and_unknown(argc, argv, "board_hash", USAGE, {}, {"--auto"})) return *stop;
  if (argc < 2) {
    std::fputs(USAGE, stderr);
    return 2;
  }
  const auto seed = parse_seed(argv[1]);
  if (!seed) {
    std::fprintf(stderr, "board_hash: bad seed '%s'\n", argv[1]);
    return 2;
  }
  std::vector<Move> moves;
  int auto_moves = 0;
  for (int i = 2; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--auto" && i + 1 < argc) {
      char* end = nullptr;
      const long n = std::strtol(argv[++i], &end, 10);
      if (*end != '\0' || n < 0 || n > AUTO_CAP) {
        std::fprintf(stderr, "board_hash: --auto takes 0 to %d\n", AUTO_CAP);
        return 2;
      }
      auto_moves = static_cast<int>(n);
    } else if (const auto m = parse_move(arg)) {
      moves.push_back(*m);
    } else {
      std::fprintf(stderr, "board_hash: bad move '%s' (X,Y,D with D one of r l u d)\n", argv[i]);
      return 2;
    }
  }

  eng::InstantClock clock;
  eng::SceneTree tree(clock);
  auto* bm = tree.get_root().add_child(std::make_unique<vx::BoardManager>(clock));
  if (!bm) return 1;

  Heard heard;
  bm->chain_finished.connect([&](int damage, int energy, int cascade) {
    heard.text += " chain " + std::to_string(damage) + "/" + std::to_string(energy) + "/" + std::to_string(cascade);
  });
  bm->invalid_swap.connect([&] { heard.text += " invalid"; });
  bm->board_shuffled.connect([&] { heard.text += " shuffled"; });
  bm->combo_triggered.connect([&](const std::string& kinds) { heard.text += " combo " + kinds; });
  bm->match_resolved.connect([&](int count, int step, bool special) {
    heard.text += " match " + std::to_string(count) + "@" + std::to_string(step) + (special ? "+" : "");
  });

  Printer out;
  out.line("seed " + std::to_string(*seed));
  bm->set_board_seed(*seed);
  bm->build_board();
  tree.frame(0.0);
  out.line("start");
  print_board(out, bm->board());

  auto play = [&](const Move& m) -> bool {
    heard.text.clear();
    bm->try_swap(m.x, m.y, m.dx, m.dy);
    int frames = 0;
    do {
      tree.frame(1.0 / 60.0);
    } while (bm->is_busy() && ++frames < FRAME_CAP);
    if (bm->is_busy()) {
      std::fputs("board_hash: the board never settled\n", stderr);
      return false;
    }
    out.line("move " + std::to_string(m.x) + "," + std::to_string(m.y) + " " + std::to_string(m.dx) + "," +
             std::to_string(m.dy) + ":" + heard.text);
    print_board(out, bm->board());
    return true;
  };

  for (const Move& m : moves)
    if (!play(m)) return 1;
  for (int i = 0; i < auto_moves; ++i) {
    const auto m = auto_pick(*bm);
    if (!m) {
      out.line("no move left");
      break;
    }
    if (!play(*m)) return 1;
  }
  char hash[32];
  std::snprintf(hash, sizeof hash, "%016" PRIx64, out.hash());
  std::printf("hash %s\n", hash);
  return 0;
}
