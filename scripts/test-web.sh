#!/usr/bin/env bash
# Builds the browser version and tests it: headless Chromium opens the page, waits for the first frame,
# takes a screenshot (build/web/web_first_scene.png) and checks that the save survives a reload.
set -euo pipefail
cd "$(dirname "$0")/.."
start=$(date +%s)
scripts/setup-web.sh
cmake --preset web >/dev/null
cmake --build --preset web
node tests/web/browser_test.js build/web/bin build/web/web_first_scene.png
echo "[test-web] the web part took $(($(date +%s) - start)) s"
