"""The online duel between the browser build and the desktop build: one copy in headless Chromium
(tests/web/duel_page.js), the other native and headless, both played by the computer (--autoplay) from
the lobby to the end through the stand-in game server. Their duel traces must mirror after every step,
as two desktop copies' do (tests/app/online_duel.py), and the server must see the winner's end frame
and the loser's forfeit.

  python3 tests/app/web_duel.py VORNIX GAME_SERVER WEB_BIN_FOLDER OUT_DIR"""

import os
import sys

from duel_harness import (DUEL_TO_THE_END, BrowserCopy, check_one_duel, Checks, Copy, Server, stop_all,
                          wait_for_copies)

# Real seconds that a whole copy may take.
RUN_LIMIT_S = 600


def main():
    if len(sys.argv) < 5:
        print(__doc__, file=sys.stderr)
        return 2
    vornix, server_binary, web_bin, out_dir = sys.argv[1:5]
    os.makedirs(out_dir, exist_ok=True)
    checks = Checks()
    server = Server(server_binary, out_dir)
    copies = []
    try:
        players = [server.make_user(name) for name in ("Anna", "Boris")]
        copies = [BrowserCopy(web_bin, server, players[0][1], out_dir, "browser", DUEL_TO_THE_END),
                  Copy(vornix, server, players[1][1], out_dir, "desktop", DUEL_TO_THE_END)]
        wait_for_copies(checks, copies, RUN_LIMIT_S)
        check_one_duel(checks, server, [uid for uid, _ in players], copies)
    finally:
        stop_all(copies, server)
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
