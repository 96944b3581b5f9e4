#!/usr/bin/env bash
# Installs the browser build's toolchain (Debian's emscripten, Chromium for the browser test, the npm
# modules of web/package-lock.json) and builds SDL2, FreeType and SDL2_ttf for wasm from Debian's own
# source packages into a cached prefix. Safe to run again: a prefix built from the same sources by the
# same recipe is kept, so only the first run pays for SDL2's slow configure.
#
#   scripts/setup-web.sh            everything
#   VX_WEB_DEPS=<dir>               where the sources, builds and the prefix go (default build/web-deps)
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
DEPS=${VX_WEB_DEPS:-$ROOT/build/web-deps}
PREFIX=$DEPS/prefix

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

log() { printf '[setup-web] %s\n' "$*"; }

# --- Debian packages ---------------------------------------------------------------------------------
PACKAGES=(emscripten chromium xz-utils nlohmann-json3-dev libstb-dev fonts-symbola fonts-dejavu-core)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
apt_updated=0
if [ "${#missing[@]}" -gt 0 ]; then
  log "installing ${missing[*]}"
  $SUDO apt-get update -qq
  apt_updated=1
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
command -v npm >/dev/null || { log "npm is missing (it comes with Node.js)"; exit 1; }

# --- npm modules (acorn for optimised links, playwright-core for the browser test) --------------------
# `npm ci` installs exactly what the lock file records and checks every package's integrity hash.
# PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD: the test drives Debian's Chromium, never a browser of npm's.
if [ ! -f web/node_modules/.package-lock.json ] || ! cmp -s web/package-lock.json web/node_modules/.vx-lock; then
  log "installing npm modules from web/package-lock.json"
  (cd web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  cp web/package-lock.json web/node_modules/.vx-lock
fi

# --- Debian source packages --------------------------------------------------------------------------
SOURCES=(libsdl2 freetype libsdl2-ttf)
SRC=$DEPS/src
mkdir -p "$SRC"

have_sources() {
  ls "$SRC"/libsdl2_*.orig.tar.* "$SRC"/freetype_*.orig.tar.* "$SRC"/libsdl2-ttf_*.orig.tar.* >/dev/null 2>&1
}

enable_deb_src() {
  # Source indexes for the same archive and suites as the binary ones: clone each deb822 entry as
  # deb-src, or each one-line "deb" entry of sources.list.
  if grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
    return
  fi
  log "enabling Debian source packages"
  local tmp
  tmp=$(mktemp)
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    grep -q 'debian' "$f" || continue
    sed -n 's/^Types: deb$/Types: deb-src/;p' "$f" >>"$tmp"
    echo >>"$tmp"
  done
  if [ -s "$tmp" ]; then
    $SUDO install -m 0644 "$tmp" /etc/apt/sources.list.d/vornix-deb-src.sources
  elif [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb \(.*debian.*\)$/deb-src \1/p' /etc/apt/sources.list >"$tmp"
    $SUDO install -m 0644 "$tmp" /etc/apt/sources.list.d/vornix-deb-src.list
  fi
  rm -f "$tmp"
  apt_updated=0
}

if ! have_sources; then
  enable_deb_src
  if [ "$apt_updated" -eq 0 ]; then $SUDO apt-get update -qq; fi
  log "downloading the source packages ${SOURCES[*]}"
  # apt checks every file against the signed source index before keeping it.
  (cd "$SRC" && apt-get source --download-only -qq "${SOURCES[@]}")
fi

# The versions of the sources decide whether the cached prefix is still good, together with this
# script (its recipe).
stamp_now=$( (cd "$SRC" && ls ./*.dsc | sort; sha256sum "$ROOT/scripts/setup-web.sh" | cut -d' ' -f1) | tr '\n' ' ')
if [ -f "$PREFIX/.vx-stamp" ] && [ "$(cat "$PREFIX/.vx-stamp")" = "$stamp_now" ]; then
  log "wasm libraries are up to date in $PREFIX"
  exit 0
fi

# --- wasm builds -------------------------------------------------------------------------------------
export NODE_PATH="$ROOT/web/node_modules:/usr/share/nodejs"

rm -rf "$PREFIX" "$DEPS/work"
mkdir -p "$DEPS/work"
WORK=$DEPS/work

unpack() {  # unpack <source package> -> prints the unpacked folder
  local pkg=$1 tarball dir
  tarball=$(ls "$SRC/${pkg}"_*.orig.tar.* | head -n1)
  dir=$WORK/$pkg
  mkdir -p "$dir"
  tar -xf "$tarball" -C "$dir" --strip-components=1
  echo "$dir"
}

JOBS=$(nproc)
start=$(date +%s)

log "building SDL2 for wasm (its configure takes a few minutes)"
sdl_src=$(unpack libsdl2)
emcmake cmake -S "$sdl_src" -B "$WORK/b-sdl" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DCMAKE_INSTALL_PREFIX="$PREFIX" >"$WORK/sdl-configure.log" 2>&1 \
  || { tail -n 40 "$WORK/sdl-configure.log"; exit 1; }
cmake --build "$WORK/b-sdl" -j "$JOBS" >"$WORK/sdl-build.log" 2>&1 || { tail -n 40 "$WORK/sdl-build.log"; exit 1; }
cmake --install "$WORK/b-sdl" >/dev/null

log "building FreeType for wasm"
ft_src=$(unpack freetype)
emcmake cmake -S "$ft_src" -B "$WORK/b-ft" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
  -DBUILD_SHARED_LIBS=OFF -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON >"$WORK/ft.log" 2>&1 || { tail -n 40 "$WORK/ft.log"; exit 1; }
cmake --build "$WORK/b-ft" -j "$JOBS" >>"$WORK/ft.log" 2>&1 || { tail -n 40 "$WORK/ft.log"; exit 1; }
cmake --install "$WORK/b-ft" >/dev/null

log "building SDL2_ttf for wasm"
ttf_src=$(unpack libsdl2-ttf)
emcmake cmake -S "$ttf_src" -B "$WORK/b-ttf" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
  -DBUILD_SHARED_LIBS=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF \
  -DSDL2_DIR="$PREFIX/lib/cmake/SDL2" -DCMAKE_PREFIX_PATH="$PREFIX" -DCMAKE_FIND_ROOT_PATH="$PREFIX" \
  >"$WORK/ttf.log" 2>&1 || { tail -n 40 "$WORK/ttf.log"; exit 1; }
cmake --build "$WORK/b-ttf" -j "$JOBS" >>"$WORK/ttf.log" 2>&1 || { tail -n 40 "$WORK/ttf.log"; exit 1; }
cmake --install "$WORK/b-ttf" >/dev/null

# Header-only host libraries for the web build, each linked on its own: /usr/include itself must never
# be on em++'s include path, its glibc headers break the build.
mkdir -p "$PREFIX/hostinc"
ln -sfn /usr/include/nlohmann "$PREFIX/hostinc/nlohmann"
ln -sfn /usr/include/stb "$PREFIX/hostinc/stb"

rm -rf "$WORK"
echo "$stamp_now" >"$PREFIX/.vx-stamp"
log "wasm libraries built in $(($(date +%s) - start)) s into $PREFIX"
