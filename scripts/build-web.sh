#!/usr/bin/env bash
# Builds the game for the browser: its libraries first (scripts/build-web-deps.sh, reused once
# built), then the `web` preset, leaving build/web/dist/ with the page and nothing else:
# zelbar.html, zelbar.js, zelbar.wasm and zelbar.data (the assets, mounted at /assets).
#
#   scripts/build-web.sh            serve build/web/dist (scripts/serve.sh) and open zelbar.html
#
#   ZELBAR_BUILD_JOBS  parallel compile jobs (default: the cores, at most 4)
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="${ZELBAR_BUILD_JOBS:-$(( $(nproc) < 4 ? $(nproc) : 4 ))}"
ZELBAR_WEB_DEPS_JOBS="$jobs" bash scripts/build-web-deps.sh
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"

dist=build/web/dist
for file in zelbar.html zelbar.js zelbar.wasm zelbar.data; do
  if [ ! -s "$dist/$file" ]; then
    echo "build-web: $dist/$file is missing" >&2
    exit 1
  fi
done
# Whatever an older build left beside them is not part of the page.
find "$dist" -mindepth 1 ! -name zelbar.html ! -name zelbar.js ! -name zelbar.wasm ! -name zelbar.data -exec rm -rf {} +
echo "build-web: $dist ($(du -sh "$dist" | cut -f1))"
