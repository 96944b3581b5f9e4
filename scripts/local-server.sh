#!/usr/bin/env bash
# Starts the stand-in game server on this machine with two players made through its test API, and
# prints how to start one copy of the game for each: its own data folder, the server's address and
# that player's token (in the environment, so it stays out of the process list).
#
#   scripts/local-server.sh [MINUTES]     the server stops by itself after MINUTES (default 60)
#   VX_PRESET=ci                          build and run another preset than release
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-60}
scripts/setup.sh
preset=${VX_PRESET:-release}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target vornix game_server
bin=$PWD/build/$preset/bin
out=$(mktemp)
"$bin/game_server" --port 0 --time-limit $((minutes * 60)) >"$out" &
server=$!
trap 'rm -f "$out"' EXIT
for _ in $(seq 50); do
  grep -q '^listening ' "$out" && break
  sleep 0.1
done
address=$(sed -n 's/^listening //p' "$out")
if [ -z "$address" ]; then
  echo "the game server did not start" >&2
  kill "$server" 2>/dev/null || true
  exit 1
fi
base="http://$address"
echo "game server $base (pid $server), stops after $minutes min; its API: $bin/game_server --help"
for name in first second; do
  reply=$(curl -s -X POST -H 'Content-Type: application/json' -d "{\"name\":\"$name\"}" "$base/test/users")
  token=$(printf '%s' "$reply" | sed -n 's/.*"token":"\([^"]*\)".*/\1/p')
  echo "  $name player: VORNIX_TEST_TOKEN=$token $bin/vornix --api-base $base --data-dir /tmp/vornix-$name"
done
