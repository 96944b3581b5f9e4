#!/usr/bin/env bash
# Plays arena battles of `--autoplay normal` in a real 720 x 1280 window under Xvfb (Mesa llvmpipe,
# vsync off) and prints the frame times of the battle: mean, 95th percentile and worst, each the
# median over the runs.
#
#   bench/battle_window/run.sh [--bin PATH] [--runs N] [--skip SECONDS]
#
# A headless run first skips the tour on a fresh data folder; each timed run starts from a copy of
# it, presses PlayButton on the menu and ends when the battle's ResultCard shows. The frames of the
# first --skip seconds (4 by default: start-up, the menu, the curtain) are left out. Frame times come
# from the game's --frame-times (start of a frame to the start of the next). As with board64, the
# figure depends on the core count and on what else runs: the summary line names both, and
# LP_NUM_THREADS is left as it is found.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
bin=""
for preset in release ci; do
  if [ -x "$root/build/$preset/bin/vornix" ]; then bin="$root/build/$preset/bin/vornix"; break; fi
done
runs=3
skip=4
while [ $# -gt 0 ]; do
  case "$1" in
    --bin) bin="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --skip) skip="$2"; shift 2 ;;
    *) echo "usage: $0 [--bin PATH] [--runs N] [--skip SECONDS]" >&2; exit 2 ;;
  esac
done
[ -n "$bin" ] && [ -x "$bin" ] || { echo "no vornix in $root/build/release/bin or $root/build/ci/bin: build first (or pass --bin)" >&2; exit 1; }

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

cat >"$work/tour.txt" <<'SCRIPT'
wait_for SkipBtn 20
wait 2
press SkipBtn
wait 2
SCRIPT
cat >"$work/battle.txt" <<'SCRIPT'
wait_for PlayButton 30
wait 2
press PlayButton
wait_for ResultCard 600
SCRIPT
"$bin" --headless --data-dir "$work/seed" --script "$work/tour.txt" >"$work/tour.log" 2>&1 ||
  { cat "$work/tour.log" >&2; exit 1; }

n=90
while [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 800x1400x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X${n}" ] && break; sleep 0.1; done
export DISPLAY=":$n"
export vblank_mode=0  # Mesa: never wait for a vertical blank

for i in $(seq 1 "$runs"); do
  rm -rf "$work/data"
  cp -r "$work/seed" "$work/data"
  "$bin" --window 720x1280 --autoplay normal --data-dir "$work/data" --script "$work/battle.txt" \
    --frame-times "$work/frames.$i" >"$work/run.$i.log" 2>&1 || { cat "$work/run.$i.log" >&2; exit 1; }
  # Frames after the first `skip` seconds: count, mean, 95th percentile, worst.
  awk -v skip="$skip" '{t += $1; if (t / 1000 > skip) print $1}' "$work/frames.$i" | sort -g >"$work/battle.$i"
  awk '{v[NR] = $1; s += $1} END {p = int(NR * 0.95 + 0.999); if (p < 1) p = 1;
       printf "BATTLE frames=%d mean_ms=%.2f p95_ms=%.2f max_ms=%.2f\n", NR, s / NR, v[p], v[NR]}' \
    "$work/battle.$i" | tee "$work/summary.$i"
done

median() { sort -g | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else printf "%.2f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
field() { for i in $(seq 1 "$runs"); do tr ' ' '\n' <"$work/summary.$i" | grep "^$1=" | cut -d= -f2; done; }
printf 'median of %d battles:' "$runs"
for k in frames mean_ms p95_ms max_ms; do printf ' %s=%s' "$k" "$(field "$k" | median)"; done
printf ' cores=%s llvmpipe_threads=%s load=%s\n' "$(nproc)" "${LP_NUM_THREADS:-per-core}" "$(cut -d' ' -f1 /proc/loadavg)"
