"""Two copies of the game play one online duel against each other through the stand-in game server,
headless, the computer playing each side (--autoplay): both press find in the lobby, the server pairs
them on one seed, and they play to the end. Their duel traces must mirror after every step (hit points,
energy, shields, who moved, the board), one must win and the other lose, and the server's frame log
must show the winner's end frame and the loser's forfeit.

  python3 tests/app/online_duel.py VORNIX GAME_SERVER OUT_DIR"""

import sys

from duel_harness import (DUEL_TO_THE_END, check_one_duel, Checks, Copy, Server, stop_all, tool_paths,
                          wait_for_copies)

# Real seconds that a whole copy may take.
RUN_LIMIT_S = 600


def main():
    vornix, server_binary, out_dir = tool_paths()
    checks = Checks()
    server = Server(server_binary, out_dir)
    copies = []
    try:
        players = [server.make_user(name) for name in ("Anna", "Boris")]
        copies = [Copy(vornix, server, token, out_dir, name, DUEL_TO_THE_END)
                  for name, (_, token) in zip(("anna", "boris"), players)]
        wait_for_copies(checks, copies, RUN_LIMIT_S)
        check_one_duel(checks, server, [uid for uid, _ in players], copies)
    finally:
        stop_all(copies, server)
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
