#!/usr/bin/env bash
# Kills the headless autoplay (SIGKILL) at random moments, again and again on the same data
# folder, and checks after each kill what the next start will find:
#   - the store opens and its integrity check answers "ok";
#   - no file was set aside (the game moves a store it cannot read to zelbar.db.corrupt-...);
#   - the level number never goes back, and the level being played is the one it stands for;
#   - the coins agree with the levels won: the starting balance plus 6 coins for every level won
#     (9 for a level of more than 8 cars), counting the coins a win still owes, which the next
#     start credits.
# The bot takes no other coins: it closes every popup by its close button, never asks for a
# rewarded video, and plays in English (the prize wheel is Persian only). Its interstitials pay
# nothing.
#
#   scripts/kill-test.sh N [--max-delay SECONDS] [--seed S] [--keep]
#
# Each run is killed after a random delay up to --max-delay (default 0.6 s of wall time; the
# headless game wins a level in well under a tenth of a second). Each run plays only the levels
# left in the database: past the last one the game draws random levels and the level number falls
# back, so a data folder that reaches the end is put away and the next run starts a fresh one.
# ZELBAR_PRESET picks the build (default dev). Prints one summary line; exits 1 on any
# inconsistency (the data folder is then kept and named), 2 on bad arguments.
set -euo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: scripts/kill-test.sh N [--max-delay SECONDS] [--seed S] [--keep]" >&2
  exit 2
}

[ $# -ge 1 ] || usage
kills=$1
shift
[[ $kills =~ ^[0-9]+$ ]] || usage
max_delay=0.6
seed=$(( $(date +%s) % 32768 ))
keep=false
while [ $# -gt 0 ]; do
  case $1 in
    --max-delay) [ $# -ge 2 ] && [[ $2 =~ ^[0-9]+(\.[0-9]+)?$ ]] || usage; max_delay=$2; shift 2 ;;
    --seed) [ $# -ge 2 ] && [[ $2 =~ ^[0-9]+$ ]] || usage; seed=$2; shift 2 ;;
    --keep) keep=true; shift ;;
    *) usage ;;
  esac
done

preset=${ZELBAR_PRESET:-dev}
game=build/$preset/src/app/zelbar
levels_file=assets/levels/levels.json
if [ ! -x "$game" ]; then
  echo "kill-test: no $game; build it first (cmake --build --preset $preset --target zelbar)" >&2
  exit 2
fi

# What a win pays, by level index, and the starting balance.
mapfile -t payouts < <(jq -r '.levels[] | if (.movableObjects | length) > 8 then 9 else 6 end' "$levels_file")
level_count=${#payouts[@]}
start_coins=$(jq -r '.CoinsCountID' assets/config/kit_settings.json)
# owed_by_level[i]: the coins of levels 0 .. i-1.
owed_by_level=(0)
for ((i = 0; i < level_count; ++i)); do
  owed_by_level+=($(( owed_by_level[i] + payouts[i] )))
done

work=$(mktemp -d /tmp/zelbar-kill-test.XXXXXX)
failures=0
finish() {
  if [ "$failures" -eq 0 ] && ! $keep; then
    rm -rf "$work"
  else
    echo "kill-test: data folders kept in $work" >&2
  fi
}
trap finish EXIT

max_delay_ms=$(awk -v s="$max_delay" 'BEGIN { printf "%d", s * 1000 }')
RANDOM=$seed

round=1
data=$work/round-$round
mkdir -p "$data"
last_level=0
last_drift=0
wins=0
highest=0
owed_seen=0
ended_alone=0

# value TABLE KEY DEFAULT: a stored value of the data folder's store, or DEFAULT.
value() {
  local db=$data/zelbar.db
  local found=""
  if [ -s "$db" ] && [ "$(sqlite3 "$db" "SELECT count(*) FROM sqlite_master WHERE name = '$1';")" = 1 ]; then
    found=$(sqlite3 "$db" "SELECT value FROM $1 WHERE key = '$2';")
  fi
  echo "${found:-$3}"
}

report() {
  failures=$((failures + 1))
  echo "kill-test: kill $1 (round $round, $data): $2" >&2
}

for ((n = 1; n <= kills; ++n)); do
  left=$(( level_count - last_level ))
  if [ "$left" -le 0 ]; then
    round=$((round + 1))
    data=$work/round-$round
    mkdir -p "$data"
    last_level=0
    last_drift=0
    left=$level_count
  fi

  "$game" --headless --autoplay "$left" --data-dir "$data" --lang en --seed "$n" \
    >"$data/run.log" 2>&1 &
  pid=$!
  delay_ms=$(( RANDOM * max_delay_ms / 32768 ))
  sleep "$(printf '%d.%03d' $((delay_ms / 1000)) $((delay_ms % 1000)))"
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid" 2>/dev/null || true
  fi
  status=0
  # The shell's own "Killed" notice is no news here.
  { wait "$pid"; } 2>/dev/null || status=$?
  if [ "$status" -ne 137 ]; then
    # The run ended before the kill: it must have won every level it was given.
    ended_alone=$((ended_alone + 1))
    if [ "$status" -ne 0 ]; then
      report "$n" "the game ended by itself with exit code $status (see run.log)"
      cp "$data/run.log" "$data/run-$n.log"
    fi
  fi

  aside=$(find "$data" -maxdepth 1 -name '*.corrupt-*' | head -n 1)
  if [ -n "$aside" ]; then
    report "$n" "a file was set aside: $aside"
  fi
  if [ -e "$data/zelbar.db" ]; then
    integrity=$(sqlite3 "$data/zelbar.db" "PRAGMA integrity_check;" 2>&1 || true)
    if [ "$integrity" != ok ]; then
      report "$n" "the store's integrity check says: $integrity"
    fi
  fi

  level=$(value preferences settings_CurrentLevelID 0)
  actual=$(value preferences settings_ActualLevelID 0)
  coins=$(value preferences settings_CoinsCountID "$start_coins")
  owed=$(value save_data WinCoinsOwed 0)
  if [ "$level" -lt "$last_level" ]; then
    report "$n" "the level number went back from $last_level to $level"
  fi
  if [ "$actual" -ne "$level" ]; then
    report "$n" "level number $level plays level index $actual"
  fi
  if [ "$level" -gt "$level_count" ]; then
    report "$n" "level number $level is past the $level_count levels the runs were given"
    level=$level_count
  fi
  # Coins lost (or paid twice) once stay so: only a kill that changes the difference is news.
  drift=$(( coins + owed - start_coins - owed_by_level[level] ))
  if [ "$drift" -ne "$last_drift" ]; then
    change=$(( drift - last_drift ))
    if [ "$change" -gt 0 ]; then
      what="$change coins paid twice"
    else
      what="$(( -change )) coins lost"
    fi
    report "$n" "$coins coins and $owed owed after $level levels won: $what since the kill before"
  fi
  last_drift=$drift
  if [ "$owed" -gt 0 ]; then
    owed_seen=$((owed_seen + 1))
  fi
  if [ "$level" -gt "$last_level" ]; then
    wins=$(( wins + level - last_level ))
  fi
  last_level=$level
  if [ "$level" -gt "$highest" ]; then
    highest=$level
  fi
done

echo "kill test: $kills kills, $failures inconsistencies, $wins levels won over $round data folder(s)," \
  "at most $highest in one; $owed_seen kills left a win's coins owed (paid at the next start)," \
  "$ended_alone runs ended before their kill; seed $seed"
[ "$failures" -eq 0 ]
