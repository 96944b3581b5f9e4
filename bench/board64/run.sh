#!/usr/bin/env bash
# Runs board64 five times in a real window under Xvfb (Mesa llvmpipe, vsync off) and prints the
# median of each figure and of the peak resident memory. With --shot FILE it instead takes the
# frame-120 screenshot the way the workload says: marker, half a second, xwd of the root, crop.
#
#   bench/board64/run.sh [--bin PATH] [--runs N] [--shot FILE]
#
# Mesa's llvmpipe rasterises in one thread per core unless LP_NUM_THREADS says otherwise, so the
# frame time depends on the core count and on what else runs: the summary line names both. The
# runner leaves LP_NUM_THREADS as it finds it.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
# Builds live in build/<preset>/bin: the release build first, then the CI one.
bin=""
for preset in release ci; do
  if [ -x "$root/build/$preset/bin/board64" ]; then bin="$root/build/$preset/bin/board64"; break; fi
done
runs=5
shot=""
while [ $# -gt 0 ]; do
  case "$1" in
    --bin) bin="$2"; shift 2 ;;
    --runs) runs="$2"; shift 2 ;;
    --shot) shot="$2"; shift 2 ;;
    *) echo "usage: $0 [--bin PATH] [--runs N] [--shot FILE]" >&2; exit 2 ;;
  esac
done
[ -n "$bin" ] || { echo "no board64 in $root/build/release/bin or $root/build/ci/bin: build the release preset first (or pass --bin)" >&2; exit 1; }
[ -x "$bin" ] || { echo "no board64 at $bin: build the project first" >&2; exit 1; }

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# A free display number, then an X server with a screen larger than the 720 x 1280 window.
n=90
while [ -e "/tmp/.X${n}-lock" ] || [ -e "/tmp/.X11-unix/X${n}" ]; do n=$((n + 1)); done
Xvfb ":$n" -screen 0 800x1400x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 50); do [ -e "/tmp/.X11-unix/X${n}" ] && break; sleep 0.1; done
export DISPLAY=":$n"
export vblank_mode=0  # Mesa: never wait for a vertical blank

if [ -n "$shot" ]; then
  marker="$work/marker"
  BENCH_SHOT="$marker" "$bin" &
  pid=$!
  for _ in $(seq 1 200); do [ -e "$marker" ] && break; sleep 0.05; done
  sleep 0.5
  xwd -root -silent | convert xwd:- -crop 720x1280+0+0 +repage "$shot"
  wait "$pid"
  echo "screenshot: $shot"
  exit 0
fi

for i in $(seq 1 "$runs"); do
  t0="$(date +%s%3N)"
  BENCH_T0_MS="$t0" /usr/bin/time -v "$bin" >"$work/out.$i" 2>"$work/time.$i"
  grep '^BOARD64 ' "$work/out.$i"
  grep 'Maximum resident set size' "$work/time.$i" | awk '{print $NF}' >"$work/rss.$i"
done

median() { sort -g | awk '{v[NR] = $1} END {if (NR % 2) print v[(NR + 1) / 2]; else printf "%.3f\n", (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
field() { for i in $(seq 1 "$runs"); do grep '^BOARD64 ' "$work/out.$i" | tr ' ' '\n' | grep "^$1=" | cut -d= -f2; done; }
renderer="$(field renderer | awk 'NR == 1')"
printf 'median of %d runs (renderer=%s):' "$runs" "$renderer"
for k in mean_ms p95_ms min_ms max_ms startup_ms; do printf ' %s=%s' "$k" "$(field "$k" | median)"; done
printf ' peak_rss_kb=%s' "$(cat "$work"/rss.* | median)"
printf ' cores=%s llvmpipe_threads=%s load=%s\n' "$(nproc)" "${LP_NUM_THREADS:-per-core}" "$(cut -d' ' -f1 /proc/loadavg)"
