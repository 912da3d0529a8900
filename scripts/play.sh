#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in its window. Arguments go to the game.
# Without a display it says how to get the window and plays the game headless instead.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target zelbar
game=build/release/src/app/zelbar

has_display() {
  [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${SDL_VIDEODRIVER:-}" ]
}
wants_headless() {
  for argument in "$@"; do
    [ "$argument" = "--headless" ] && return 0
  done
  return 1
}

if ! has_display && ! wants_headless "$@"; then
  cat >&2 <<'TEXT'
zelbar: there is no display here, so the game runs without its window (--headless).
  To play in the window, run scripts/play.sh from a desktop session (X11 or Wayland).
  To see the window on this machine, take a picture of it under a virtual display:
      xvfb-run -a scripts/play.sh --screenshot zelbar.png
TEXT
  exec "$game" --headless "$@"
fi
exec "$game" "$@"
