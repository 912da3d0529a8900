#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test.
#   scripts/test.sh          the development build
#   scripts/test.sh asan     the AddressSanitizer + UndefinedBehaviorSanitizer build
# Under CI=true a skipped test fails the run: there every test must run, and one that skips
# (no display, no OpenGL, a permission check beaten by root) would hide what it is there to catch.
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-dev}"
bash scripts/install-deps.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)"
log="build/$preset/ctest-output.txt"
# Three tests a core: most of the slow ones wait on a virtual display, a server or a child
# process instead of computing.
jobs=$(($(nproc) * 3))
ctest --preset "$preset" -j "$((jobs < 16 ? jobs : 16))" | tee "$log"
case "${CI:-}" in
  "" | false | 0) ;;
  *)
    if grep -qE '^\s+[0-9]+ - .* \(Skipped\)$' "$log"; then
      echo "test.sh: under CI=true no test may skip; the tests listed above as Skipped did not run" >&2
      exit 1
    fi
    ;;
esac
