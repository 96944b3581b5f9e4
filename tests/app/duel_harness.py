"""What the whole-program online duel tests share: the stand-in game server started on a free port of
this machine, players made through its test API, copies of the game started headless against it, the
server's request and frame log, and the duel traces (--duel-trace) of two copies read and compared.

Everything here speaks to 127.0.0.1 only. Every wait has a generous bound, so a broken build fails
instead of hanging; none of the bounds is what is tested."""

import json
import os
import re
import shutil
import subprocess
import sys
import time
import urllib.request

LOOPBACK = re.compile(r"^listening (127\.0\.0\.1:\d+)$")
# A script's first lines: from a fresh start past the tour to the lobby, and a search for an opponent
# until the duel's intro shows. Its times are game time (a headless copy runs faster than real time,
# and slower on a loaded machine).
LOBBY_SEARCH = """\
wait_for PlayButton 30
wait 0.4
press SkipBtn
wait 0.2
press OnlinePvPMenuBtn
wait_for OnlinePvPFindBtn 10
wait 0.3
press OnlinePvPFindBtn
wait_for IntroCount 600
"""
# A whole duel: the search, then the game until the result card is up.
DUEL_TO_THE_END = LOBBY_SEARCH + """\
wait_for ResultNextBtn 1800
wait 1
"""
# The server stops by itself after this long, whatever happens to the test.
SERVER_LIFETIME_S = 900


class Server:
    """The stand-in game server, stopped by stop() or by its own time limit."""

    def __init__(self, binary, out_dir, seed=None):
        args = [binary, "--port", "0", "--time-limit", str(SERVER_LIFETIME_S)]
        if seed is not None:
            args += ["--seed", str(seed)]
        self._err = open(os.path.join(out_dir, "server.log"), "w")
        self.process = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=self._err, text=True)
        line = self.process.stdout.readline().strip()
        match = LOOPBACK.match(line)
        if not match:
            self.stop()
            raise RuntimeError(f"the game server printed {line!r}, not its address")
        self.base = f"http://{match.group(1)}"
        print(f"game server at {self.base}", flush=True)

    def call(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        with urllib.request.urlopen(request, timeout=30) as reply:
            return json.loads(reply.read().decode())

    def make_user(self, name):
        """A player: (user id, token)."""
        made = self.call("POST", "/test/users", {"name": name})
        return made["user"]["id"], made["token"]

    def log(self, since=0):
        return self.call("GET", f"/test/log?since={since}")["entries"]

    def state(self):
        return self.call("GET", "/test/state")

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
        self._err.close()


def _fresh_folder(out_dir, name):
    """The copy's own folder, emptied: a save left by an earlier run would skip the first start's tour."""
    folder = os.path.join(out_dir, name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    return folder


class Copy:
    """One copy of the game, headless, with its own data folder, script, trace and log."""

    def __init__(self, vornix, server, token, out_dir, name, script, autoplay="normal"):
        self.name = name
        self.folder = _fresh_folder(out_dir, name)
        self.trace = os.path.join(self.folder, "trace.txt")
        self.script = os.path.join(self.folder, "script.txt")
        with open(self.script, "w") as f:
            f.write(script.replace("@OUT@", self.folder))
        env = dict(os.environ, VORNIX_TEST_TOKEN=token, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy",
                   ASAN_OPTIONS="detect_leaks=0")
        self._log = open(os.path.join(self.folder, "game.log"), "w")
        self.process = subprocess.Popen(
            [vornix, "--headless", "--autoplay", autoplay, "--data-dir", os.path.join(self.folder, "data"),
             "--api-base", server.base, "--duel-trace", self.trace, "--script", self.script],
            stdout=self._log, stderr=subprocess.STDOUT, env=env)

    def wait(self, limit_s):
        """The exit code, or None when the copy was still running after limit_s and was stopped."""
        try:
            return self.process.wait(timeout=limit_s)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return None
        finally:
            self._log.close()

    def log_text(self):
        with open(os.path.join(self.folder, "game.log"), errors="replace") as f:
            return f.read()

    def duels(self):
        return read_trace(self.trace)


class BrowserCopy:
    """One copy of the browser build in headless Chromium (tests/web/duel_page.js), with the same script
    and trace as a Copy; its page log goes to the copy's folder."""

    def __init__(self, web_bin, server, token, out_dir, name, script):
        self.name = name
        self.folder = _fresh_folder(out_dir, name)
        self.trace = os.path.join(self.folder, "trace.txt")
        self.script = os.path.join(self.folder, "script.txt")
        with open(self.script, "w") as f:
            f.write(script.replace("@OUT@", "/"))
        page = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "web", "duel_page.js")
        self._log = open(os.path.join(self.folder, "game.log"), "w")
        self.process = subprocess.Popen(["node", page, web_bin, server.base, self.script, self.trace],
                                        stdout=self._log, stderr=subprocess.STDOUT,
                                        env=dict(os.environ, VORNIX_TEST_TOKEN=token))

    wait = Copy.wait
    log_text = Copy.log_text
    duels = Copy.duels


def wait_for_copies(checks, copies, limit_s):
    """Waits for every copy to end its script; each must end cleanly within limit_s."""
    for copy in copies:
        code = copy.wait(limit_s)
        checks.check(f"the {copy.name} copy ends its script cleanly", code == 0,
                     f"exit {code}\n{copy.log_text()[-3000:]}")


def stop_all(copies, server):
    """Stops what still runs: the copies, then the server."""
    for copy in copies:
        if copy.process.poll() is None:
            copy.wait(1)
    server.stop()


def check_one_duel(checks, server, ids, copies):
    """The checks of one duel played to its end by two copies: both searched and were paired once on one
    seed, their traces mirror, one won, and the server saw the winner's end frame and the loser's forfeit."""
    entries = server.log()
    finders = {e.get("user") for e in frames(entries, "ws_in", "find_match")}
    checks.check("both copies search from the lobby", finders == set(ids), finders)
    found = frames(entries, "ws_out", "match_found")
    checks.check("the server pairs them once", len(found) == 2, len(found))
    duels = [c.duels() for c in copies]
    if not checks.check("each copy played one duel to its end",
                        all(len(d) == 1 and d[0]["end"] is not None for d in duels), duels):
        return
    a, b = duels[0][0], duels[1][0]
    seeds = {f["frame"].get("board_seed") for f in found}
    checks.check("both boards start from the match's seed", seeds == {int(a["match"]["seed"])}, seeds)
    checks.check("the duel has steps of both sides", {s["by"] for s in a["steps"]} == {"me", "foe"}, len(a["steps"]))
    problems = mirror_problems(a, b)
    checks.check(f"both copies mirror after each of {min(len(a['steps']), len(b['steps']))} steps", not problems,
                 problems)
    won = [d[0]["end"]["won"] == "1" for d in duels]
    if not checks.check("one copy wins and the other loses", won.count(True) == 1, won):
        return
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


def read_trace(path):
    """The duels of a trace file: [{"match": {...}, "steps": [{...}], "end": {...} or None}]."""
    duels = []
    if not os.path.exists(path):
        return duels
    with open(path) as f:
        for line in f:
            words = line.split()
            if not words:
                continue
            fields = dict(w.split("=", 1) for w in words[1:] if "=" in w)
            if words[0] == "match":
                duels.append({"match": fields, "steps": [], "end": None})
            elif duels and words[0] == "step":
                fields["n"] = int(words[1])
                duels[-1]["steps"].append(fields)
            elif duels and words[0] == "end":
                duels[-1]["end"] = fields
    return duels


def _swapped(pair):
    mine, foes = pair.split("/")
    return f"{foes}/{mine}"


def mirror_problems(a, b):
    """What differs between two copies' account of one duel, each seen from its own side: the seed, who
    moved first, and after every step who moved, both sides' hit points, energy and shields, and the
    board. An empty list when they mirror.

    The last steps may be missing on one side: the copy that resolves the deciding chain first sends its
    end frame, and the server's result ends the other copy's duel at once, also while it still plays an
    earlier chain (a copy that runs slower than the other). The steps both played must mirror, and the
    longer account must end in the deciding hit: a side at 0 hit points."""
    problems = []
    if a["match"].get("seed") != b["match"].get("seed"):
        problems.append(f"seeds {a['match'].get('seed')} and {b['match'].get('seed')}")
    if a["match"].get("first") == b["match"].get("first"):
        problems.append(f"both copies say first={a['match'].get('first')}")
    if len(a["steps"]) != len(b["steps"]):
        longer = a if len(a["steps"]) > len(b["steps"]) else b
        if "0" not in longer["steps"][-1]["hp"].split("/"):
            problems.append(f"{len(a['steps'])} steps against {len(b['steps'])}, the longer one not ending in a "
                            f"knock-out: {longer['steps'][-1]}")
    other = {"me": "foe", "foe": "me"}
    for sa, sb in zip(a["steps"], b["steps"]):
        for key in ("hp", "energy", "shield"):
            if sa[key] != _swapped(sb[key]):
                problems.append(f"step {sa['n']}: {key} {sa[key]} against {sb[key]}")
        if sa["by"] != other[sb["by"]]:
            problems.append(f"step {sa['n']}: moved by {sa['by']} against {sb['by']}")
        if sa["board"] != sb["board"]:
            problems.append(f"step {sa['n']}: board {sa['board']} against {sb['board']}")
        if problems:
            break  # the first divergence is the one worth reading
    return problems


def frames(entries, kind, frame_type):
    """The logged frames of one kind ("ws_in" or "ws_out") and type, in order."""
    return [e for e in entries if e.get("kind") == kind and e.get("frame", {}).get("type") == frame_type]


class Checks:
    """Named checks, printed as they are made."""

    def __init__(self):
        self.failures = 0

    def check(self, name, ok, detail=""):
        print(f"{'ok  ' if ok else 'FAIL'} {name}{'' if ok or not detail else ': ' + str(detail)}", flush=True)
        if not ok:
            self.failures += 1
        return ok

    def exit_code(self):
        return 1 if self.failures else 0


def tool_paths():
    if len(sys.argv) < 4:
        print(f"usage: {sys.argv[0]} VORNIX GAME_SERVER OUT_DIR", file=sys.stderr)
        sys.exit(2)
    vornix, server, out_dir = sys.argv[1:4]
    os.makedirs(out_dir, exist_ok=True)
    return vornix, server, out_dir


def wait_until(predicate, limit_s, step_s=0.1):
    end = time.monotonic() + limit_s
    while time.monotonic() < end:
        if predicate():
            return True
        time.sleep(step_s)
    return predicate()
