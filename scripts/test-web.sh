#!/usr/bin/env bash
# Builds the browser version with its test hooks (the web-test preset, build/web-test) and tests it:
#  - headless Chromium opens the page on a tall phone size, waits for the first frame, takes a screenshot
#    (build/web-test/web_first_scene.png), checks that the canvas fills the page with no bars (and that a
#    wide page gets bars at the sides), that taps and clicks on a phone page at twice the pixels land
#    where they were made, and that the save survives a reload;
#  - the platform service through the real page scripts, with a fake portal SDK and a fake
#    rewarded-block manager: videos granted, refused and timed out, the portal's notices, sharing,
#    refused addresses;
#  - the wasm build (under node) and a native build play the same seeded boards to the same states;
#  - the browser's network layer (tools/net_probe) against the native stand-in game server;
#  - an online duel between the browser build and the desktop build through the stand-in game server,
#    both played by the computer, their duel traces mirrored after every step (tests/app/web_duel.py).
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
scripts/setup-web.sh
cmake --preset web-test >/dev/null
cmake --build --preset web-test
# The site and the games-portal variants as they ship (no test hooks): their pages and start-up are
# checked too.
cmake --preset web >/dev/null
cmake --build --preset web --target vornix
cmake --preset web-yandex >/dev/null
cmake --build --preset web-yandex --target vornix
# The native side of the determinism check and of the duel, in a build folder of its own.
cmake -S . -B build/web-native -G Ninja -DCMAKE_BUILD_TYPE=Release -DVX_BUILD_TESTS=OFF -DVX_BUILD_BENCH=OFF >/dev/null
cmake --build build/web-native --target board_hash game_server vornix
status=0
node tests/web/browser_test.js build/web-test/bin build/web-test/web_first_scene.png || status=1
node tests/web/platform_test.js build/web-test/bin build/web-test/web_open_page_card.png build/web-yandex/bin \
  build/web/bin || status=1
node tests/web/determinism_test.js build/web-native/bin/board_hash build/web-test/bin/board_hash.js || status=1
node tests/web/net_test.js build/web-test/bin build/web-native/bin/game_server || status=1
python3 tests/app/web_duel.py build/web-native/bin/vornix build/web-native/bin/game_server build/web-test/bin \
  build/web-test/duel || status=1
echo "[test-web] the web part took $(($(date +%s) - start)) s"
exit "$status"
