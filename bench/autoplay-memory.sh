#!/usr/bin/env bash
# The headless game's resident memory over a long self-playing run: prints VmRSS (from
# /proc/PID/status) as the autoplay passes each checkpoint (a count of levels won), so a leak
# shows as a rise.
#
#   bench/autoplay-memory.sh                    # 5000 levels, checkpoints 100 1000 2500 5000
#   bench/autoplay-memory.sh 2000 100 2000      # LEVELS, then the checkpoints
#
# Uses the dev build (built if needed) and a fresh data folder; a few minutes for 5000 levels.
set -euo pipefail
cd "$(dirname "$0")/.."
levels="${1:-5000}"
shift || true
checkpoints=("$@")
if [ ${#checkpoints[@]} -eq 0 ]; then checkpoints=(100 1000 2500 5000); fi
cmake --preset dev >/dev/null
cmake --build --preset dev --target zelbar >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkfifo "$work/lines"
build/dev/src/app/zelbar --headless --autoplay "$levels" --data-dir "$work/data" --seed 7 >"$work/lines" 2>"$work/log" &
pid=$!
# Levels are counted as won, not by their printed numbers: past the last authored level the
# game plays drawn levels, whose numbers repeat.
won=0
while IFS= read -r line; do
  case "$line" in
    "level "*": won"*)
      won=$((won + 1))
      for checkpoint in "${checkpoints[@]}"; do
        if [ "$won" = "$checkpoint" ]; then
          echo "$won levels won: $(awk '/^VmRSS/ {print $2, $3}' "/proc/$pid/status")"
        fi
      done
      ;;
    "level "*) echo "$line" >&2 ;;
    *" levels won"*) echo "$line" ;;
  esac
done <"$work/lines"
wait "$pid"
