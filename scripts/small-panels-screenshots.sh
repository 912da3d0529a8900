#!/usr/bin/env bash
# Renews docs/screenshots/settings-drawer-{en,fa}-{540x960,1366x768}.png, follow-{en,fa}.png and
# progress-unlock-{en,fa}.png: the settings drawer opened on a first launch's start screen, upright
# and on a landscape window (language badge, exit and privacy buttons, the sound switches with the
# voices turned off, the progress bar under the level badge), the follow
# popup as the sixth won level opens it, and the store hint once the eighteenth win fills the bar.
# The built-in player wins the levels before headless; the level the window wins is swapped, in a
# copy of the assets, for the first one, whose two-move solution the window script plays. Needs
# the dev build and Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --preset dev >/dev/null
cmake --build --preset dev --target zelbar >/dev/null
game="$PWD/build/dev/src/app/zelbar"
shots="$PWD/docs/screenshots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r assets "$work/assets"
python3 - "$work/assets/levels/levels.json" <<'PY'
import json, sys
path = sys.argv[1]
data = json.load(open(path))
data["levels"][5] = data["levels"][17] = data["levels"][0]
json.dump(data, open(path, "w"))
PY
printf 'advance 1\ndown 270 300\nup 270 300\nadvance 2.5\nswipe-car 1 right\nadvance 3\nswipe-car 0 up\nadvance 4\n' \
  >"$work/follow.txt"
# The same win, then a tap on the win screen: the next level shows under the hint.
(cat "$work/follow.txt"; printf 'down 270 300\nup 270 300\nadvance 4\n') >"$work/unlock.txt"
window() {
  xvfb-run -a -s "-screen 0 1366x768x24" "$game" --seed 7 --window 540x700 "$@" >/dev/null 2>&1
}
for lang in en fa; do
  if [ "$lang" = fa ]; then answer=onFaClick; else answer=onEnClick; fi
  printf 'advance 0.5\nclick %s\nadvance 1\nclick onClickCloseTutorial\nadvance 1\nsound voices off\nclick SettingButtonClick\nadvance 0.6\n' \
    "$answer" >"$work/drawer-$lang.txt"
  for size in 540x960 1366x768; do
    xvfb-run -a -s "-screen 0 1920x1080x24" "$game" --seed 7 --window "$size" --data-dir "$work/drawer-$lang-$size" \
      --script "$work/drawer-$lang.txt" --screenshot "$shots/settings-drawer-$lang-$size.png" >/dev/null 2>&1
  done
  "$game" --headless --data-dir "$work/follow-$lang" --assets-dir "$work/assets" --seed 7 --lang "$lang" \
    --autoplay 5 >/dev/null 2>&1
  window --data-dir "$work/follow-$lang" --assets-dir "$work/assets" --script "$work/follow.txt" \
    --screenshot "$shots/follow-$lang.png"
  "$game" --headless --data-dir "$work/unlock-$lang" --assets-dir "$work/assets" --seed 7 --lang "$lang" \
    --autoplay 17 >/dev/null 2>&1
  window --data-dir "$work/unlock-$lang" --assets-dir "$work/assets" --script "$work/unlock.txt" \
    --screenshot "$shots/progress-unlock-$lang.png"
done
echo "small-panels-screenshots: docs/screenshots/settings-drawer-{en,fa}-{540x960,1366x768}.png, {follow,progress-unlock}-{en,fa}.png"
