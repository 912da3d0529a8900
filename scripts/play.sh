#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in its window. Arguments go to the game.
# Without a display it says how to get the window and lets the game play a few levels by itself,
# headless, instead.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target zelbar
game=build/release/src/app/zelbar

has_display() {
  [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${SDL_VIDEODRIVER:-}" ]
}
# has_switch NAME ARGUMENTS...: whether NAME is among the arguments.
has_switch() {
  local name=$1
  shift
  for argument in "$@"; do
    # The game takes an option's value after '=' as well (--autoplay=3).
    [ "${argument%%=*}" = "$name" ] && return 0
  done
  return 1
}

if ! has_display && ! has_switch --headless "$@"; then
  cat >&2 <<'TEXT'
zelbar: there is no display here, so the game runs without its window (--headless) and,
  unless a --script or --autoplay says otherwise, plays three levels by itself (--autoplay 3)
  on a fresh data folder, leaving your saved game as it is.
  To play in the window, run scripts/play.sh from a desktop session (X11 or Wayland).
  To see the window on this machine, take a picture of it under a virtual display:
      xvfb-run -a scripts/play.sh --screenshot zelbar.png
TEXT
  if has_switch --script "$@" || has_switch --autoplay "$@"; then
    exec "$game" --headless "$@"
  fi
  # The demonstration plays on a throwaway data folder, so it never advances the player's own game.
  if has_switch --data-dir "$@"; then
    exec "$game" --headless --autoplay 3 "$@"
  fi
  demo=$(mktemp -d)
  trap 'rm -rf "$demo"' EXIT
  "$game" --headless --autoplay 3 --data-dir "$demo" "$@"
  exit
fi
exec "$game" "$@"
