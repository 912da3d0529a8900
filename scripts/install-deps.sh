#!/usr/bin/env bash
# Installs the Debian 12 packages that building, testing and playing Zelbar need.
# Idempotent: when every package is present it changes nothing and touches no network.
set -euo pipefail

packages=(
  # toolchain
  cmake g++ ninja-build pkg-config git
  # libraries
  libsqlite3-dev nlohmann-json3-dev libglm-dev libfribidi-dev libfreetype-dev
  libsdl2-dev libsdl2-mixer-dev libsamplerate0-dev libcurl4-openssl-dev libcpp-httplib-dev libssl-dev libstb-dev
  # zelbar-server's PostgreSQL store (libpq), and the server its tests start a cluster of
  libpq-dev postgresql-15
  # tests and benchmarks
  libgtest-dev libgmock-dev googletest libbenchmark-dev clang-format
  # the fuzz programs (scripts/fuzz.sh): clang and its libFuzzer and sanitizer runtimes
  clang-14 libclang-rt-14-dev
  # fonts, the window under a virtual display, Mesa's software renderer
  fonts-dejavu-core xvfb xauth libgl1-mesa-dri libglx-mesa0 libegl-mesa0
  # real X pointer and key events for the window tests, and the window's pixels read back
  xdotool libx11-dev
  # the development server's certificate, and a look into its database (scripts/serve.sh, served-run.sh)
  openssl sqlite3 jq
  # asset tools (voices, effects, music, GL loader)
  espeak-ng sox libsox-fmt-all python3-glad
  # the browser build (scripts/build-web-deps.sh fetches its libraries' sources with apt-get
  # source) and its tests in Chromium (scripts/test-web.sh)
  emscripten dpkg-dev chromium nodejs
)
# Debian's npm comes apart from node; a node that carries its own npm needs none.
if ! command -v npm >/dev/null; then
  packages+=(npm)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing packages: ${missing[*]}" >&2
  echo "install-deps: run this script as root (or with sudo) to install them" >&2
  exit 1
fi

echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
