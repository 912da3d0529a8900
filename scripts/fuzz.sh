#!/usr/bin/env bash
# Builds the fuzz programs (preset `fuzz`) and runs every one for SECONDS (default 60) over its
# seed corpus (fuzz/seeds.txt) and what earlier runs found (build/fuzz/corpus/PROGRAM/).
#   scripts/fuzz.sh [SECONDS]      FUZZ_JOBS=N  programs at once (default: the cores, at most 6)
#                                  FUZZ_ONLY="a b"  only these programs
# A crash, a sanitizer report, a leak or an input slower than 10 s fails the run (exit 1); the
# input that did it is kept in build/fuzz/artifacts/, each program's output in build/fuzz/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
cores="$(nproc)"
jobs="${FUZZ_JOBS:-$((cores < 6 ? cores : 6))}"
out=build/fuzz

bash scripts/install-deps.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$((cores < 4 ? cores : 4))"

mkdir -p "$out/artifacts" "$out/logs"

# Fills build/fuzz/seeds/PROGRAM with links to the shipped files and the fenced examples of docs.
make_seeds() {
    local program="$1" fence="$2"
    shift 2
    local dir="$out/seeds/$program"
    rm -rf "$dir"
    mkdir -p "$dir"
    local file
    for file in "$@"; do
        [ -f "$file" ] || continue
        case "$file" in
            *.md)
                awk -v fence="$fence" -v prefix="$dir/$(basename "$file" .md)-" '
                    inside && /^```/ { inside = 0; close(name); next }
                    inside { print > name; next }
                    $0 == fence { inside = 1; name = prefix (++n) }
                ' "$file" ;;
            *) ln -s "$PWD/$file" "$dir/$(echo "$file" | tr / _)" ;;
        esac
    done
}

# One figure of the statistics libFuzzer prints at the end of the log `$2`.
final_stat() {
    sed -n "s/^stat::$1: *//p" "$2"
}

# Runs one program; its last line of output says how it went.
run_one() {
    local program="$1" dict="$2"
    local log="$out/logs/$program.log"
    local options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536
                   -print_final_stats=1 -artifact_prefix="$out/artifacts/$program-")
    [ "$dict" = - ] || options+=(-dict="fuzz/$dict")
    mkdir -p "$out/corpus/$program"
    if "$out/fuzz/fuzz_$program" "${options[@]}" "$out/corpus/$program" "$out/seeds/$program" >"$log" 2>&1; then
        printf 'fuzz: %-20s ok      %s runs in %s s (%s/s), %s, corpus %s, peak %s MB\n' "$program" \
            "$(final_stat number_of_executed_units "$log")" "$seconds" "$(final_stat average_exec_per_sec "$log")" \
            "$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -n 1)" "$(ls "$out/corpus/$program" | wc -l)" \
            "$(final_stat peak_rss_mb "$log")"
    else
        printf 'fuzz: %-20s FAILED  see %s\n' "$program" "$log"
        grep -m 3 -E 'ERROR:|SUMMARY:|Test unit written' "$log" | sed 's/^/fuzz:     /'
        return 1
    fi
}

failed=0
running=0
while read -r program dict seeds; do
    case "$program" in '' | '#'*) continue ;; esac
    if [ -n "${FUZZ_ONLY:-}" ] && [[ " $FUZZ_ONLY " != *" $program "* ]]; then
        continue
    fi
    fence='```'
    [ "$dict" = json.dict ] && fence='```json'
    # shellcheck disable=SC2086  # the globs of the list expand here
    make_seeds "$program" "$fence" $seeds
    if [ "$running" -ge "$jobs" ]; then
        wait -n || failed=1
        running=$((running - 1))
    fi
    run_one "$program" "$dict" &
    running=$((running + 1))
done < fuzz/seeds.txt
while [ "$running" -gt 0 ]; do
    wait -n || failed=1
    running=$((running - 1))
done

if [ "$failed" -ne 0 ]; then
    echo "fuzz: a program failed; the inputs are in $out/artifacts/" >&2
fi
exit "$failed"
