#!/usr/bin/env bash
# Installs every Debian package that building, testing and running VORNIX needs.
# Safe to run again: apt-get skips what is already there.
set -euo pipefail

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi

PACKAGES=(
  # toolchain
  g++ cmake ninja-build ccache pkg-config make
  # engine: window, renderer, input, audio, text, images
  libsdl2-dev libsdl2-ttf-dev libstb-dev
  # data, digests, secrets
  nlohmann-json3-dev libssl-dev libsecret-1-dev
  # network: Boost.Beast and Asio for HTTP, websockets and the stand-in game server
  libboost-dev
  # fonts copied into the build's assets
  fonts-dejavu-core fonts-noto-core fonts-noto-color-emoji fonts-symbola
  # headless GL for the offscreen driver, and a real window under Xvfb
  libgl1-mesa-dri libegl1 libegl-mesa0 libgles2 xvfb x11-apps imagemagick
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  # peak memory of the frame benchmark (/usr/bin/time -v)
  time
  # developer tools: checking generated sounds (sox --i, sox <file> -n stat), and making test players on
  # the stand-in game server (scripts/local-server.sh)
  sox curl
  # the whole-program online duel tests (tests/app/*.py)
  python3
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ "${#missing[@]}" -gt 0 ]; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
