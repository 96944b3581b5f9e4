"""Two copies of the game play one online duel against each other through the stand-in game server,
headless, the computer playing each side (--autoplay): both press find in the lobby, the server pairs
them on one seed, and they play to the end. Their duel traces must mirror after every step (hit points,
energy, shields, who moved, the board), one must win and the other lose, and the server's frame log
must show the winner's end frame and the loser's forfeit.

  python3 tests/app/online_duel.py VORNIX GAME_SERVER OUT_DIR"""

import sys

from duel_harness import LOBBY_SEARCH, Checks, Copy, Server, frames, mirror_problems, tool_paths

DUEL_SCRIPT = LOBBY_SEARCH + """\
wait_for ResultNextBtn 1800
wait 1
dump @OUT@/result.json
"""
# Real seconds that a whole copy may take.
RUN_LIMIT_S = 240


def main():
    vornix, server_binary, out_dir = tool_paths()
    checks = Checks()
    server = Server(server_binary, out_dir)
    copies = []
    try:
        players = [server.make_user(name) for name in ("Anna", "Boris")]
        copies = [Copy(vornix, server, token, out_dir, name, DUEL_SCRIPT)
                  for name, (_, token) in zip(("anna", "boris"), players)]
        codes = [c.wait(RUN_LIMIT_S) for c in copies]
        for copy, code in zip(copies, codes):
            checks.check(f"{copy.name}'s copy ends its script cleanly", code == 0,
                         f"exit {code}\n{copy.log_text()[-3000:]}")
        entries = server.log()
        ids = [uid for uid, _ in players]
        finders = {e.get("user") for e in frames(entries, "ws_in", "find_match")}
        checks.check("both copies search from the lobby", finders == set(ids), finders)
        found = frames(entries, "ws_out", "match_found")
        checks.check("the server pairs them once", len(found) == 2, len(found))

        duels = [c.duels() for c in copies]
        if not checks.check("each copy played one duel to its end",
                            all(len(d) == 1 and d[0]["end"] is not None for d in duels), duels):
            return checks.exit_code()
        a, b = duels[0][0], duels[1][0]
        seeds = {f["frame"].get("board_seed") for f in found}
        checks.check("both boards start from the match's seed", seeds == {int(a["match"]["seed"])}, seeds)
        checks.check("the duel has steps of both sides",
                     {s["by"] for s in a["steps"]} == {"me", "foe"}, len(a["steps"]))
        problems = mirror_problems(a, b)
        checks.check(f"both copies mirror after each of {len(a['steps'])} steps", not problems, problems)
        won = [d[0]["end"]["won"] == "1" for d in duels]
        if not checks.check("one copy wins and the other loses", won.count(True) == 1, won):
            return checks.exit_code()
        winner, loser = (ids[0], ids[1]) if won[0] else (ids[1], ids[0])
        overs = frames(entries, "ws_in", "match_over")
        forfeits = frames(entries, "ws_in", "forfeit")
        checks.check("the winner sends its end frame with won=true",
                     [(o.get("user"), o["frame"].get("won")) for o in overs] == [(winner, True)],
                     [(o.get("user"), o["frame"]) for o in overs])
        checks.check("the loser sends its forfeit", [f.get("user") for f in forfeits] == [loser],
                     [f.get("user") for f in forfeits])
        results = server.state()["results"]
        checks.check("the server records the winner", [r["winner"] for r in results] == [winner], results)
    finally:
        for copy in copies:
            if copy.process.poll() is None:
                copy.wait(1)
        server.stop()
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
