#!/usr/bin/env bash
# Checks the committed sounds the way a careful listener would, as far as numbers allow, and prints
# the measurements as a Markdown table (the one in docs/audio.md):
#
#   tools/audio/check-audio.sh [--reproduce] [AUDIO_DIR]     (default assets/audio)
#
# Every clip in clips.json must exist, decode, have its format (voices and effects mono 22.05 kHz),
# a length in its expected range, a peak that is loud but not clipped, a start that is neither
# late (untrimmed silence) nor abrupt (a click), and the music must come round from its end to its
# start with no bigger jump in level or sample value than it makes anywhere inside. Every OGG in the folder must be listed, and the folder must stay under
# 3 MB. --reproduce also runs make-audio.sh into a scratch folder and compares the bytes.
# Exits non-zero when anything fails, after printing every failure.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
reproduce=0
if [ "${1:-}" = "--reproduce" ]; then
    reproduce=1
    shift
fi
dir="${1:-$here/../../assets/audio}"
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# Expected length in seconds per clip family, from the sound each one is meant to be.
range() {
    case $1 in
        voice.*) echo "0.4 7" ;;
        effect.bounce | effect.button) echo "0.015 0.2" ;;
        effect.obstacle_hit) echo "0.05 0.3" ;;
        effect.horn) echo "0.3 0.6" ;;
        effect.crash | effect.coin) echo "0.2 0.9" ;;
        effect.drive_away) echo "0.8 1.4" ;;
        effect.spin) echo "1.5 2.5" ;;
        effect.spin_reward | effect.win) echo "0.8 2.5" ;;
        music.*) echo "20 30" ;;
        *) echo "0 0" ;;
    esac
}

# Peak and RMS of part of a file as "peak rms" (linear, 0..1): level FILE [TRIM_ARGS...].
level() {
    local file=$1
    shift
    sox "$file" -n "$@" stat 2>&1 | awk '
        /^Maximum amplitude/ { max = $3 < 0 ? -$3 : $3 } /^Minimum amplitude/ { min = $3 < 0 ? -$3 : $3 }
        /^RMS +amplitude/ { rms = $3 }
        END { printf "%.6f %.6f\n", (max > min ? max : min), rms }'
}

db() { awk -v x="$1" 'BEGIN { if (x <= 0) print "-inf"; else printf "%.1f", 20 * log(x) / log(10) }'; }
below() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

[ -f "$dir/clips.json" ] || {
    echo "FAIL: $dir/clips.json is missing" >&2
    exit 1
}
mapfile -t entries < <(sed -n 's/^ *"\([^"]*\)": *"\([^"]*\)",\{0,1\}$/\1 \2/p' "$dir/clips.json")
[ ${#entries[@]} -gt 0 ] || fail "clips.json lists no clips"

echo "| clip | file | seconds | channels | Hz | peak dBFS | RMS dBFS | KB |"
echo "| --- | --- | ---: | ---: | ---: | ---: | ---: | ---: |"
listed=" "
seams=()
for entry in "${entries[@]}"; do
    read -r name path <<<"$entry"
    file="$dir/$path"
    listed+="$path "
    if [ ! -f "$file" ]; then
        fail "$name: $path is missing"
        continue
    fi
    if ! sox "$file" -n 2>/dev/null; then
        fail "$name: $path does not decode"
        continue
    fi
    seconds=$(soxi -D "$file")
    channels=$(soxi -c "$file")
    hz=$(soxi -r "$file")
    read -r peak rms <<<"$(level "$file")"
    kb=$(awk -v b="$(stat -c %s "$file")" 'BEGIN { printf "%.1f", b / 1024 }')
    echo "| $name | $path | $(printf '%.2f' "$seconds") | $channels | $hz | $(db "$peak") | $(db "$rms") | $kb |"

    read -r shortest longest <<<"$(range "$name")"
    below "$seconds" "$shortest" && fail "$name: $seconds s is shorter than $shortest s"
    below "$longest" "$seconds" && fail "$name: $seconds s is longer than $longest s"
    [ "$hz" = 22050 ] || fail "$name: $hz Hz, expected 22050"
    below 0.999 "$peak" && fail "$name: peak $peak clips"
    below "$peak" 0.5 && fail "$name: peak $peak is too quiet"

    if [ "${name%%.*}" = music ]; then
        # The seam, heard as the loop comes round. Level: the jump between the last and the first
        # 50 ms must be no bigger than the biggest jump between two adjacent 50 ms anywhere inside
        # (with half as much again to spare: the seam is a bar line like the others, so it may be
        # the biggest of them, but a fade or a cut jumps many times more).
        # Waveform: the step from the last sample to the first must look like its neighbours, the
        # steps of the 10 ms on either side; a loop cut at the wrong place jumps several times that.
        seam=$(sox "$file" -t dat - | awk -v w="$((hz / 20))" '
            /^;/ { next }
            { e = 0; for (c = 2; c <= NF; c++) e += $c * $c; p[n + 1] = p[n] + e; n++ }
            END {
                for (i = w; i + w <= n; i++) { a = p[i] - p[i - w]; b = p[i + w] - p[i]
                    r = a > b ? a / b : b / a; if (r > inner) inner = r }
                a = p[n] - p[n - w]; b = p[w]
                r = a > b ? a / b : b / a
                printf "%.3f %.3f\n", sqrt(r), sqrt(inner)
            }')
        read -r seamRatio innerRatio <<<"$seam"
        below "$(awk -v r="$innerRatio" 'BEGIN { print 1.5 * r }')" "$seamRatio" &&
            fail "$name: level jumps x$seamRatio at the loop seam, at most x$innerRatio inside"
        side=$((hz / 100))
        step=$({
            sox "$file" -t dat - trim -${side}s
            sox "$file" -t dat - trim 0 ${side}s
        } | awk -v side="$side" '
            /^;/ { next }
            { for (c = 2; c <= NF; c++) { if (n > 0) { d = $c - prev[c]; if (d < 0) d = -d
                  if (n == side) { if (d > seam) seam = d } else { sum += d * d; m++ } } prev[c] = $c } n++ }
            END { printf "%.2f\n", seam / sqrt(sum / m) }')
        below 2 "$step" && fail "$name: the seam steps $step times the music around it"
        seams+=("$name loop seam: level x$seamRatio (inside up to x$innerRatio), sample step $step times its neighbours")
    else
        [ "$channels" = 1 ] || fail "$name: $channels channels, expected mono"
        # Trimmed: sound (above -46 dBFS) within the first 30 ms. Faded: the first and the last
        # samples are close to silence, so the clip does not click against what surrounds it.
        read -r headPeak _ <<<"$(level "$file" trim 0 0.03)"
        below "$headPeak" 0.005 && fail "$name: starts late (peak $headPeak in the first 30 ms)"
        read -r firstPeak _ <<<"$(level "$file" trim 0 1s)"
        read -r lastPeak _ <<<"$(level "$file" trim -1s)"
        below 0.02 "$firstPeak" && fail "$name: starts abruptly (peak $firstPeak)"
        below 0.02 "$lastPeak" && fail "$name: ends abruptly (peak $lastPeak)"
    fi
done

while read -r file; do
    path=${file#"$dir"/}
    case $listed in
        *" $path "*) ;;
        *) fail "$path is not listed in clips.json" ;;
    esac
done < <(find "$dir" -name '*.ogg' | sort)

total=$(du -sb "$dir" | cut -f1)
echo
for line in "${seams[@]}"; do echo "$line."; done
echo "Total: $(awk -v b="$total" 'BEGIN { printf "%.0f", b / 1024 }') KB in ${#entries[@]} clips."
[ "$total" -lt $((3 * 1024 * 1024)) ] || fail "the folder holds $total bytes, over 3 MB"

if [ $reproduce -eq 1 ]; then
    scratch="$(mktemp -d)"
    trap 'rm -rf "$scratch"' EXIT
    "$here/make-audio.sh" "$scratch" >/dev/null
    if diff -r -q "$dir" "$scratch" >&2; then
        echo "Reproduced: a fresh run wrote the same bytes."
    else
        fail "a fresh run of make-audio.sh wrote different files"
    fi
fi

[ $failures -eq 0 ] || {
    echo "$failures check(s) failed" >&2
    exit 1
}
