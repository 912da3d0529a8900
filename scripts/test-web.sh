#!/usr/bin/env bash
# Builds the browser build (scripts/build-web.sh) and plays it in Debian's headless Chromium,
# driven by playwright-core (tests/web/, node's own test runner): in a portrait and a landscape
# phone, by touch. Each test file serves build/web/dist with zelbar-server --web on a loopback
# port the system picks, and stops it when it ends. Screenshots go to docs/screenshots/web-*.png.
#
#   scripts/test-web.sh
#
# Without Chromium, emscripten or node the tests cannot run: that is a failure under CI=true,
# elsewhere a message and a skip (scripts/install-deps.sh installs them). npm keeps its download
# cache in ~/.npm, outside the clone, so a second run installs from it.
set -euo pipefail
cd "$(dirname "$0")/.."

in_ci=false
case "${CI:-}" in "" | false | 0) ;; *) in_ci=true ;; esac

bash scripts/install-deps.sh
missing=()
for tool in node npm emcc; do
  command -v "$tool" >/dev/null || missing+=("$tool")
done
[ -x /usr/bin/chromium ] || missing+=(/usr/bin/chromium)
if [ ${#missing[@]} -gt 0 ]; then
  if $in_ci; then
    echo "test-web.sh: the browser tests cannot run without: ${missing[*]} (scripts/install-deps.sh installs the tools)" >&2
    exit 1
  fi
  echo "test-web.sh: skipping the browser tests; missing: ${missing[*]} (scripts/install-deps.sh installs the tools)" >&2
  exit 0
fi

(cd tests/web && npm ci --no-audit --no-fund)
bash scripts/build-web.sh
cmake --preset dev >/dev/null
cmake --build --preset dev -j "$(( $(nproc) < 4 ? $(nproc) : 4 ))" --target zelbar-server
cd tests/web
ZELBAR_SERVER_PROGRAM="$PWD/../../build/dev/src/server/zelbar-server" node --test --test-concurrency=1
