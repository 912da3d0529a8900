#!/usr/bin/env bash
# The window's CPU while the game sits still: level 11 laid out and settled (a script with the
# developer panel's jump), then nothing touched. Reads utime + stime from /proc/PID/stat over
# SECONDS (15), starting WAIT (10) seconds after the start, and prints the share of one core.
#
#   xvfb-run -a -s "-screen 0 1366x768x24" bench/idle-cpu.sh [BINARY] [SECONDS] [WAIT]
#
# BINARY defaults to the release build's zelbar. Needs a display (Xvfb will do).
set -euo pipefail
cd "$(dirname "$0")/.."
binary="${1:-build/release/src/app/zelbar}"
seconds="${2:-15}"
wait_first="${3:-10}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cat >"$work/settled.txt" <<'SCRIPT'
advance 0.5
click onEnClick
advance 1
click onClickCloseTutorial
advance 1
click Next10Level
advance 1
down 270 300
up 270 300
advance 2.5
SCRIPT
SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" "$binary" --developer --data-dir "$work/data" \
  --script "$work/settled.txt" >"$work/log" 2>&1 &
pid=$!
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
sleep "$wait_first"
before=$(ticks)
sleep "$seconds"
after=$(ticks)
kill "$pid"
wait "$pid" || true
awk -v t=$((after - before)) -v hz="$(getconf CLK_TCK)" -v s="$seconds" \
  'BEGIN { printf "idle CPU: %.1f %% of a core over %d s\n", 100 * t / hz / s, s }'
grep -o "the window closed after.*" "$work/log" || true
