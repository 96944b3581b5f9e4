#!/usr/bin/env bash
# Screenshots of the battle screen in its main states (a duel mid-chain, the boss and timed stages,
# fever, the ability, the knock-out show, the result cards, the tutorial, a chapter story), at a
# phone's 720 x 1280 and a tall 1080 x 2400, each with its screen text dump beside it.
#
#   scripts/battle_shots.sh [OUT_DIR]     default build/battle_shots; one folder per window size
#   VX_PRESET=release                     build and run another preset than ci
set -euo pipefail
cd "$(dirname "$0")/.."
out=${1:-build/battle_shots}
preset=${VX_PRESET:-ci}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" --target battle_screen_shot
for size in 720x1280 1080x2400; do
  mkdir -p "$out/$size"
  "build/$preset/bin/battle_screen_shot" "$out/$size" --window "$size"
done
