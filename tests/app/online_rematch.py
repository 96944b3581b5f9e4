"""The rematch between two copies of the game, through the stand-in game server. Anna (the smaller user
id) and Boris meet from the lobby; the test ends each duel through the server's test API once it runs,
and the result cards take it from there:
  1. Anna offers a rematch (her button counts down), Boris sees the offer and accepts: a new duel on a
     new seed;
  2. Anna offers again and Boris declines: Anna sees the toast;
  3. both press at once (the server holds both invites back until both have been sent, so they cross):
     Anna, the smaller id, joins Boris's room, Boris keeps waiting, and one new duel starts.

  python3 tests/app/online_rematch.py VORNIX GAME_SERVER OUT_DIR"""

import json
import os
import sys

from duel_harness import (LOBBY_SEARCH, Checks, Copy, frames, Server, stop_all, tool_paths, wait_for_copies,
                          wait_until)

ANNA = LOBBY_SEARCH + """\
wait_for ResultNextBtn 900
wait 0.5
press ResultNextBtn
wait 0.3
dump @OUT@/waiting.json
wait_for IntroCount 900
wait_for ResultNextBtn 900
wait 0.5
press ResultNextBtn
wait_for ToastLabel 900
dump @OUT@/declined.json
wait 3
press ResultNextBtn
wait 0.3
dump @OUT@/crossed.json
wait_for IntroCount 900
wait 0.5
"""
BORIS = LOBBY_SEARCH + """\
wait_for RematchAcceptBtn 900
wait 0.5
dump @OUT@/offer.json
wait 0.2
press RematchAcceptBtn
wait_for IntroCount 900
wait_for RematchDeclineBtn 900
wait 1
press RematchDeclineBtn
wait 2
press ResultNextBtn
wait 0.3
dump @OUT@/crossed.json
wait_for IntroCount 900
wait 0.5
"""
# Real seconds: each wait below, and a whole copy.
STEP_LIMIT_S = 180
RUN_LIMIT_S = 420


def control(dump_path, name):
    """The named control of a screen dump, or None."""
    try:
        with open(dump_path) as f:
            for c in json.load(f)["controls"]:
                if c["name"] == name:
                    return c
    except (OSError, ValueError):
        pass
    return None


def main():
    vornix, server_binary, out_dir = tool_paths()
    checks = Checks()
    server = Server(server_binary, out_dir)
    copies = []
    try:
        (anna, anna_token), (boris, boris_token) = server.make_user("Anna"), server.make_user("Boris")
        copies = [Copy(vornix, server, anna_token, out_dir, "anna", ANNA),
                  Copy(vornix, server, boris_token, out_dir, "boris", BORIS)]

        def end_duel(number):
            # Once both copies have played a step of that duel, the server ends it with Anna the winner.
            running = wait_until(lambda: all(len(c.duels()) >= number and c.duels()[number - 1]["steps"]
                                             for c in copies), STEP_LIMIT_S)
            if checks.check(f"duel {number} runs on both copies", running, [c.duels() for c in copies]):
                server.call("POST", "/test/end_match", {"user_id": anna, "winner_id": anna})

        end_duel(1)
        end_duel(2)
        # The second offer has reached Boris; the invites of the third round wait until both are sent.
        offered = wait_until(lambda: len(frames(server.log(), "ws_out", "battle_invite")) >= 2, STEP_LIMIT_S)
        checks.check("the second offer reaches Boris", offered)
        server.call("POST", "/test/hold", {"type": "battle_invite", "count": 2})
        crossed = wait_until(lambda: len([e for e in server.log() if e["kind"] == "ws_held"]) == 2, STEP_LIMIT_S)
        checks.check("both third-round invites are out before either arrives", crossed)
        server.call("POST", "/test/release")

        wait_for_copies(checks, copies, RUN_LIMIT_S)

        duels = [c.duels() for c in copies]
        checks.check("each copy starts three duels", [len(d) for d in duels] == [3, 3], [len(d) for d in duels])
        seeds = [[d["match"]["seed"] for d in ds] for ds in duels]
        checks.check("both copies play each duel on one seed", seeds[0] == seeds[1], seeds)
        checks.check("the accepted rematch starts on a new seed", len(seeds[0]) >= 2 and seeds[0][0] != seeds[0][1],
                     seeds[0])

        waiting = control(os.path.join(copies[0].folder, "waiting.json"), "ResultNextBtn")
        checks.check("Anna's button counts down while she waits",
                     waiting is not None and waiting["disabled"] and "Ждём соперника…" in waiting["text"], waiting)
        title = control(os.path.join(copies[1].folder, "offer.json"), "RematchOfferTitle")
        checks.check("Boris sees Anna's offer", title is not None and title["text"] == "Anna хочет реванш!", title)
        toast = control(os.path.join(copies[0].folder, "declined.json"), "ToastLabel")
        checks.check("Anna sees that Boris declined",
                     toast is not None and toast["text"] == "Соперник отказался от реванша", toast)

        entries = server.log()
        joins = [(e.get("user"), e["frame"].get("room_code")) for e in frames(entries, "ws_in", "join_room")]
        rooms = [(e.get("user"), e["frame"].get("room_code")) for e in frames(entries, "ws_out", "room_created")]
        checks.check("Boris joins Anna's room, then Anna joins Boris's, once each",
                     len(joins) == 2 and joins[0][0] == boris and joins[1][0] == anna, joins)
        boris_rooms = [room for user, room in rooms if user == boris]
        checks.check("the crossed join goes to Boris's own room", joins and boris_rooms and
                     joins[-1][1] == boris_rooms[-1], (joins, rooms))
        declines = [e.get("user") for e in frames(entries, "ws_in", "decline_invite")]
        checks.check("only the second offer is declined", declines == [boris], declines)
        checks.check("three duels start, two copies each", len(frames(entries, "ws_out", "match_found")) == 6)
        crossed_button = control(os.path.join(copies[1].folder, "crossed.json"), "ResultNextBtn")
        checks.check("Boris, the larger id, keeps waiting for the match frame",
                     crossed_button is not None and crossed_button["disabled"], crossed_button)
    finally:
        stop_all(copies, server)
    return checks.exit_code()


if __name__ == "__main__":
    sys.exit(main())
