#!/usr/bin/env bash
# Builds the browser version and serves it on this machine only: http://127.0.0.1:${PORT:-8080}/
# Installs the web toolchain and builds the wasm libraries first when they are missing.
#   VX_WEB_PRESET=web-yandex scripts/web.sh    the games-portal variant
set -euo pipefail
cd "$(dirname "$0")/.."
PRESET=${VX_WEB_PRESET:-web}
PORT=${PORT:-8080}
case "$PRESET" in web | web-yandex) ;; *) echo "VX_WEB_PRESET must be web or web-yandex" >&2; exit 2 ;; esac
case "$PORT" in '' | *[!0-9]*) echo "PORT must be a number" >&2; exit 2 ;; esac
scripts/setup-web.sh
cmake --preset "$PRESET" >/dev/null
cmake --build --preset "$PRESET" --target vornix
exec node tests/web/static_server.js "build/$PRESET/bin" "$PORT"
