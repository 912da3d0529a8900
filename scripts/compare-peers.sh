#!/usr/bin/env bash
# Zelbar side by side with two peers from Debian, in one run on this machine: an empty Godot 3
# 3D scene (godot3, the project in scripts/compare-peers/godot-scene) and the rush-hour activity
# of GCompris (gcompris-qt --launch traffic), and beside them what any GL program pays here
# (scripts/compare-peers/gl-floor.c: SDL's window, the context, one cleared frame). Installs the peers with apt-get when they are
# missing. For each program, unpinned and pinned to two cores, REPEAT times (the median is kept):
#
#   first frame  ms from the exec to the first picture on the screen. One method for all three:
#                scripts/compare-peers/first-frame.c starts the program and reads its window's
#                pixels from the X server every 4 ms until they are no longer one colour (a
#                mapped but unpainted or only cleared window is one colour). For zelbar the launch
#                is a player's first (a fresh data folder; the logo is the first picture).
#   peak RSS     the sum of VmHWM over the program's process group, read after the idle period.
#                Zelbar's is taken on its largest level (index 201: laid out with the developer
#                panel's jumps, settled after a tap) in a second launch.
#   idle CPU     utime + stime of the process group over IDLE_SECONDS, starting SETTLE_SECONDS
#                after the first frame, as a share of one core.
#
# Each program gets its own Xvfb (SCREEN) and its own HOME for the run, warmed by one untimed
# launch, so Mesa's shader cache is as a second launch finds it. Xvfb and the poller run on
# HELPER_CORES; the programs on FREE_CORES (all when empty) or PINNED_CORES.
#
#   scripts/compare-peers.sh [ZELBAR_BINARY]
#   REPEAT=3 FREE_CORES=2-14 PINNED_CORES=2,3 HELPER_CORES=4-14 scripts/compare-peers.sh
#
# Prints a table and the ratios, and writes OUT (JSON) and, beside it, the screen of the first
# unpinned repetition as the first picture showed (PROGRAM-first.png) and after the idle period
# (PROGRAM.png). Takes about five minutes with the defaults.
set -euo pipefail
cd "$(dirname "$0")/.."
zelbar="$(realpath "${1:-build/release/src/app/zelbar}")"
repeat="${REPEAT:-3}"
settle="${SETTLE_SECONDS:-3}"
idle="${IDLE_SECONDS:-10}"
screen="${SCREEN:-1366x768x24}"
free_cores="${FREE_CORES:-}"
pinned_cores="${PINNED_CORES:-0,1}"
helper_cores="${HELPER_CORES:-}"
out="${OUT:-build/compare-peers/compare-peers.json}"
gcompris=/usr/games/gcompris-qt

if [ ! -x "$zelbar" ]; then
  echo "compare-peers: no zelbar at $zelbar (cmake --build --preset release --target zelbar)" >&2
  exit 1
fi
if ! command -v godot3 >/dev/null || [ ! -x "$gcompris" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "compare-peers: the peers are missing; run as root, or: sudo apt-get install -y godot3 gcompris-qt" >&2
    exit 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y godot3 gcompris-qt >/dev/null
fi

out_dir="$(dirname "$out")"
mkdir -p "$out_dir"
out="$(realpath "$out")"
out_dir="$(dirname "$out")"
work="$(mktemp -d)"
xvfb_pid=""
program_group=""
cleanup() {
  [ -n "$program_group" ] && kill -- "-$program_group" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

helper_run() { if [ -n "$helper_cores" ]; then taskset -c "$helper_cores" "$@"; else "$@"; fi; }
cc -O2 -o "$work/first-frame" scripts/compare-peers/first-frame.c -lX11
# shellcheck disable=SC2046
cc -O2 -o "$work/gl-floor" scripts/compare-peers/gl-floor.c $(sdl2-config --cflags --libs) -lGL
cp -r scripts/compare-peers/godot-scene "$work/godot-scene"

# Zelbar's largest level: ten-level jumps to the last one, back to index 201, a tap, settled.
{
  printf 'advance 0.5\nclick onEnClick\nadvance 1\nclick onClickCloseTutorial\nadvance 1\n'
  for _ in $(seq 21); do printf 'click Next10Level\nadvance 0.3\n'; done
  for _ in $(seq 9); do printf 'click PreviousLevel\nadvance 0.3\n'; done
  printf 'advance 1\ndown 270 300\nup 270 300\nadvance 2.5\nstate\n'
} >"$work/largest.txt"

# The process group's members: their CPU ticks (utime + stime, the fields after the command
# name) and the sum of their peak resident sets.
group_ticks() {
  local pid
  for pid in $(pgrep -g "$1" || true); do
    sed 's/^.*) //' "/proc/$pid/stat" 2>/dev/null || true
  done | awk '{ t += $12 + $13 } END { print t + 0 }'
}
group_peak_kb() {
  local pid
  for pid in $(pgrep -g "$1" || true); do
    cat "/proc/$pid/status" 2>/dev/null || true
  done | awk '/^VmHWM:/ { kb += $2 } END { print kb + 0 }'
}

start_xvfb() {
  local fd_file="$work/display"
  : >"$fd_file"
  helper_run Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$fd_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do
    [ -s "$fd_file" ] && break
    sleep 0.05
  done
  export DISPLAY=":$(head -n1 "$fd_file")"
}
stop_xvfb() {
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  xvfb_pid=""
}

# launch CORES HOME LOG COMMAND...: starts COMMAND under the first-frame poller; sets `launched`
# to "PID MS WINDOW".
launch() {
  local cores="$1" home="$2" log="$3"
  shift 3
  local pin=()
  [ -n "$cores" ] && pin=(taskset -c "$cores")
  HOME="$home" XDG_RUNTIME_DIR="$home/run" helper_run "$work/first-frame" 60000 "$work/launched" \
    "${pin[@]}" "$@" >"$log" 2>&1
  read -r launched_pid launched_ms _ launched_window <"$work/launched"
  program_group="$launched_pid"
}
stop_program() {
  kill -- "-$program_group" 2>/dev/null || true
  for _ in $(seq 50); do
    pgrep -g "$program_group" >/dev/null || break
    sleep 0.1
  done
  kill -9 -- "-$program_group" 2>/dev/null || true
  program_group=""
}

# After the first frame: settles, measures the idle CPU and the peak RSS, then stops the program.
idle_and_peak() {
  sleep "$settle"
  local before after hz
  hz=$(getconf CLK_TCK)
  before=$(group_ticks "$program_group")
  sleep "$idle"
  after=$(group_ticks "$program_group")
  idle_pct=$(awk -v t=$((after - before)) -v hz="$hz" -v s="$idle" 'BEGIN { printf "%.1f", 100 * t / hz / s }')
  peak_kb=$(group_peak_kb "$program_group")
}

command_of() {
  case "$1" in
    zelbar) echo "$zelbar --data-dir $2/data" ;;
    godot) echo "godot3 --path $work/godot-scene" ;;
    gcompris) echo "$gcompris --launch traffic" ;;
    gl-floor) echo "$work/gl-floor" ;;
  esac
}

results="$work/results"
: >"$results"
# measure PROGRAM MODE CORES REP: one repetition, a line in `results`.
measure() {
  local program="$1" mode="$2" cores="$3" rep="$4" home="$work/home-$1"
  local log="$work/$program-$mode-$rep.log" self="null"
  start_xvfb
  rm -rf "$home/data"
  # shellcheck disable=SC2046
  launch "$cores" "$home" "$log" $(command_of "$program" "$home")
  local first="$launched_ms"
  # What was on the screen when the poller saw the first picture (a few ms later).
  [ "$rep" = 1 ] && [ "$mode" = unpinned ] && import -window root "$out_dir/$program-first.png"
  if [ "$program" = zelbar ]; then
    sleep 1
    self=$(grep -o 'first frame on screen after [0-9]*' "$log" | grep -o '[0-9]*$' || echo null)
    stop_program
    rm -rf "$home/data"
    launch "$cores" "$home" "$log.largest" "$zelbar" --developer --seed 7 --data-dir "$home/data" --script "$work/largest.txt"
    if ! grep -q '"CurrentLevelID":201' "$log.largest"; then
      echo "compare-peers: zelbar did not reach its largest level (see $log.largest)" >&2
    fi
  fi
  idle_and_peak
  [ "$rep" = 1 ] && [ "$mode" = unpinned ] && import -window root "$out_dir/$program.png"
  stop_program
  stop_xvfb
  echo "$program $mode $rep $first $peak_kb $idle_pct $self" >>"$results"
  printf '  %-8s %-8s #%s  first frame %7s ms  peak RSS %4d MB  idle CPU %5s %%\n' \
    "$program" "$mode" "$rep" "$first" $((peak_kb / 1024)) "$idle_pct"
}

programs=(zelbar godot gcompris gl-floor)
modes=(unpinned pinned)
echo "compare-peers: $(date -u '+%Y-%m-%d %H:%M UTC'), $(getconf _NPROCESSORS_ONLN) cores, load $(cut -d' ' -f1-3 /proc/loadavg)"
for program in "${programs[@]}"; do
  # The untimed launch that fills this program's shader cache and first-run files.
  mkdir -p "$work/home-$program/run"
  chmod 700 "$work/home-$program/run"
  start_xvfb
  # shellcheck disable=SC2046
  launch "$free_cores" "$work/home-$program" "$work/$program-warm.log" $(command_of "$program" "$work/home-$program")
  sleep 2
  stop_program
  stop_xvfb
done
for rep in $(seq "$repeat"); do
  for mode in "${modes[@]}"; do
    cores="$free_cores"
    [ "$mode" = pinned ] && cores="$pinned_cores"
    for program in "${programs[@]}"; do
      measure "$program" "$mode" "$cores" "$rep"
    done
  done
done

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "null"; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
figure() { awk -v p="$1" -v m="$2" -v c="$3" '$1 == p && $2 == m && $c != "null" && $c >= 0 { print $c }' "$results" | median; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (a == "null" || b == "null" || b == 0) print "null"; else printf "%.2f", a / b }'; }

echo
printf '%-9s %-9s %14s %14s %12s\n' mode program "first frame ms" "peak RSS MB" "idle CPU %"
{
  printf '{\n  "date": "%s",\n  "machine": "%s, %s cores",\n  "screen": "%s",\n' \
    "$(date -u '+%Y-%m-%dT%H:%MZ')" "$(uname -srm)" "$(getconf _NPROCESSORS_ONLN)" "$screen"
  printf '  "repetitions": %s,\n  "free_cores": "%s",\n  "pinned_cores": "%s",\n' "$repeat" "${free_cores:-all}" "$pinned_cores"
  printf '  "versions": {"godot3": "%s", "gcompris-qt": "%s"},\n' \
    "$(dpkg-query -W -f='${Version}' godot3)" "$(dpkg-query -W -f='${Version}' gcompris-qt)"
  printf '  "medians": {\n'
} >"$out"
first_mode=1
for mode in "${modes[@]}"; do
  [ $first_mode = 1 ] || printf ',\n' >>"$out"
  first_mode=0
  printf '    "%s": {\n' "$mode" >>"$out"
  declare -A ms=() mb=() cpu=()
  for program in "${programs[@]}"; do
    ms[$program]=$(figure "$program" "$mode" 4)
    mb[$program]=$(awk -v kb="$(figure "$program" "$mode" 5)" 'BEGIN { printf "%.0f", kb / 1024 }')
    cpu[$program]=$(figure "$program" "$mode" 6)
    printf '%-9s %-9s %14s %14s %12s\n' "$mode" "$program" "${ms[$program]}" "${mb[$program]}" "${cpu[$program]}"
    printf '      "%s": {"first_frame_ms": %s, "peak_rss_mb": %s, "idle_cpu_percent": %s},\n' \
      "$program" "${ms[$program]}" "${mb[$program]}" "${cpu[$program]}" >>"$out"
  done
  self=$(figure zelbar "$mode" 7)
  printf '      "zelbar_own_first_frame_ms": %s,\n' "$self" >>"$out"
  printf '      "ratios": {'  >>"$out"
  separator=""
  for peer in godot gcompris gl-floor; do
    r_ms=$(ratio "${ms[zelbar]}" "${ms[$peer]}")
    r_mb=$(ratio "${mb[zelbar]}" "${mb[$peer]}")
    printf '%-9s zelbar / %-9s first frame %sx, peak RSS %sx\n' "$mode" "$peer" "$r_ms" "$r_mb"
    printf '%s"zelbar_over_%s": {"first_frame": %s, "peak_rss": %s}' "$separator" "$peer" "$r_ms" "$r_mb" >>"$out"
    separator=", "
  done
  printf '}\n    }' >>"$out"
  unset ms mb cpu
done
printf '\n  }\n}\n' >>"$out"
echo "compare-peers: figures in $out, screenshots in $out_dir"
