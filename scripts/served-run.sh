#!/usr/bin/env bash
# The whole chain on one machine: starts a development zelbar-server (scripts/serve.sh) on a fresh
# run folder, plays scripts/served-game.txt headless against it from a first launch, prints each
# state line's network steps, then what the server stored (the backend's balances, the prize
# requests) and whether the phone number reached the server's log. Stops the server at the end.
#
#   scripts/served-run.sh [PORT]      # default 8643, so a serve.sh on 8642 can keep running
#
# ZELBAR_PRESET picks the build (default release); the run folder is ZELBAR_SERVE_DIR (default
# /tmp/zelbar-served-run, emptied first). The full state lines are kept in its states.jsonl.
set -euo pipefail
cd "$(dirname "$0")/.."

port=${1:-8643}
preset=${ZELBAR_PRESET:-release}
run_dir=${ZELBAR_SERVE_DIR:-/tmp/zelbar-served-run}
phone=09121234567  # the number scripts/served-game.txt types

rm -rf "$run_dir"
mkdir -p "$run_dir"
ZELBAR_SERVE_DIR="$run_dir" ZELBAR_PRESET="$preset" bash scripts/serve.sh "$port" \
  >"$run_dir/server.log" 2>"$run_dir/server.err" &
server=$!
stop_server() {
  if kill -0 "$server" 2>/dev/null; then
    kill -TERM "$server"
    wait "$server" || true
  fi
}
trap stop_server EXIT

# serve.sh builds first; the server says when it listens.
until grep -q 'listening on' "$run_dir/server.err" 2>/dev/null; do
  if ! kill -0 "$server" 2>/dev/null; then
    cat "$run_dir/server.err" >&2
    exit 1
  fi
  sleep 0.5
done

"build/$preset/src/app/zelbar" --headless --developer --seed 10 --data-dir "$run_dir/player" \
  --cache-dir "$run_dir/player-cache" --settings "$run_dir/settings.json" \
  --script scripts/served-game.txt | grep '^{' >"$run_dir/states.jsonl"

# One paragraph per state line, named after the script's step: the numbers that change, the
# requests that ended since the previous line, and the game's log lines about them.
steps='["start-up", "gift code ZELBAR100", "the same code again", "level 1 won", "the wheel opened",
  "the wheel spun", "the prize claimed", "level 12 won"]'
jq -rs --argjson steps "$steps" 'to_entries[] | $steps[.key] as $step | .value |
  "\($step // "state") at \(.time) s: CurrentLevelID \(.CurrentLevelID), coins \(.coins), open \(.open | join(" "))",
  "  backend: \(.backend.call) \(if .backend.ok then "ok" else "failed" end) \(.backend.status) \(.backend.text)",
  "  gift codes redeemed: \(.giftCodes.redeemed | join(" ")); wheel: spins \(.wheel.spins), last prize \(.wheel.lastPrize // "none" | if type == "object" then "\(.name) \(.type) \(.val)" else . end)",
  (.requests[] | select(.outcome != "in flight") |
    "  request \(.kind) \(.mode) \(.address): \(.outcome) \(.status // "")\(if .fromCache then " (from the cache)" else "" end)"),
  (.log[] | select(test("PlayFabLogin|LevelController|spinner|GiftCode")) | "  log \(.)")' \
  "$run_dir/states.jsonl"

echo
echo "The server's store ($run_dir/zelbar-server.sqlite):"
sqlite3 -header -column "$run_dir/zelbar-server.sqlite" \
  "SELECT player_id, currency, amount FROM balances ORDER BY player_id, currency;" \
  "SELECT datetime(received_at, 'unixepoch') AS received, length(phone) AS phone_digits, gift, game FROM prize_requests;"
if grep -q "$phone" "$run_dir/server.log" "$run_dir/server.err"; then
  echo "The phone number is in the server's log: a fault." >&2
  exit 1
fi
echo "The phone number is in no line of the server's log."
