#!/usr/bin/env bash
# Renews docs/screenshots/rating-en.png and rating-fa.png the way a player meets the rating
# prompt: a game at level 4 (three levels won by the built-in player), the back key opens the
# prompt, and a real held mouse slides across the stars in the live window (xdotool under Xvfb):
# five stars in English, then a touch back to three in Persian. Needs the dev build, Xvfb, xdotool
# and ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset dev >/dev/null
cmake --build --preset dev --target zelbar >/dev/null
game="$PWD/build/dev/src/app/zelbar"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf 'advance 1.5\nback\nadvance 0.5\n' >"$work/open.txt"

# One language: its picture after the slide (and, in Persian, a touch on the third star).
shoot() {
  local lang="$1" out="$2"
  "$game" --headless --data-dir "$work/$lang" --seed 7 --lang "$lang" --autoplay 3 >/dev/null 2>&1
  xvfb-run -a -s "-screen 0 1366x768x24" bash -s "$game" "$work" "$lang" "$out" <<'INNER'
set -euo pipefail
game="$1"; work="$2"; lang="$3"; out="$4"
"$game" --data-dir "$work/$lang" --seed 7 --window 540x700 --script "$work/open.txt" >"$work/$lang.log" 2>&1 &
pid=$!
sleep 3
window="$(xdotool search --pid "$pid" | head -1)"
# The stars' middles in window points: the row stands 60 units above the popup's middle.
if [ "$lang" = fa ]; then stars=(422 346 270 194 118); else stars=(118 194 270 346 422); fi
xdotool mousemove --window "$window" "${stars[0]}" 290 mousedown 1
for x in "${stars[@]}"; do
  xdotool mousemove --window "$window" "$x" 290
  sleep 0.3
done
xdotool mouseup 1
sleep 0.5
if [ "$lang" = fa ]; then
  xdotool mousemove --window "$window" "${stars[2]}" 290 click 1
  sleep 0.5
fi
eval "$(xdotool getwindowgeometry --shell "$window")"
import -window root -crop "540x700+$X+$Y" +repage -strip "$out"
kill "$pid"
INNER
}

shoot en "$PWD/docs/screenshots/rating-en.png"
shoot fa "$PWD/docs/screenshots/rating-fa.png"
echo "rating-screenshots: docs/screenshots/rating-en.png and rating-fa.png"
