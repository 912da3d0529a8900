#!/usr/bin/env bash
# Makes every sound of Zelbar from text and synthesis, and writes them as OGG Vorbis under
# assets/audio/ together with clips.json, the name -> file map the game loads clips by.
#
#   tools/audio/make-audio.sh [OUT_DIR]   (default assets/audio; needs espeak-ng and sox with Vorbis)
#
# Voices are spoken by espeak-ng and polished by sox; effects and the music bed are sox synthesis.
# Every sox call runs with -R, which fixes the seeds of its noise, pluck and dither generators and
# the Ogg stream serial number, so a run on the same tool versions writes the same bytes. A file
# whose bytes did not change is left untouched, and files of ours that the script no longer makes
# are removed, so running it twice changes nothing.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
out="${1:-$root/assets/audio}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for tool in espeak-ng sox; do
    command -v "$tool" >/dev/null || {
        echo "make-audio: $tool is missing (scripts/install-deps.sh installs it)" >&2
        exit 1
    }
done

# Synthesis runs at 44.1 kHz (sox's pluck needs it); voices and effects ship as mono 22.05 kHz.
synthRate=44100
shipRate=22050
# Vorbis quality 3 (about 40 kbit/s for mono here) keeps the whole set near 600 KB.
quality=3

sx() { sox -R -q "$@"; }

# Partials are synthesised one per channel and summed with chosen weights, so they never clip
# one another, and leave 6 dB of headroom for the filters after them (everything is normalised
# at the end): layered SECONDS "TYPE FREQ [WEIGHT]"... prints the sox effects; a missing weight
# shares the level evenly.
layered() {
    local seconds=$1
    shift
    local synthArgs=(synth "$seconds") weights=() n=$#
    for layer in "$@"; do
        read -r type freq weight <<<"$layer"
        synthArgs+=("$type" "$freq")
        weights+=("${weight:-$(awk -v n="$n" 'BEGIN { printf "%.4f", 1 / n }')}")
    done
    local remix="" i
    for i in "${!weights[@]}"; do
        remix+="${remix:+,}$((i + 1))v${weights[$i]}"
    done
    printf '%s\n' "${synthArgs[@]}" remix -m "$remix" gain -6
}

# Synthesises partials into a mono file: partials FILE SECONDS "TYPE FREQ [WEIGHT]"... (see layered).
partials() {
    local file=$1 seconds=$2
    shift 2
    local args
    mapfile -t args < <(layered "$seconds" "$@")
    sx -r $synthRate -c $# -n "$file" "${args[@]}"
}

# A sound that dies away at a steady number of decibels per second (sox's "l" fade falls 100 dB
# over its length), cut to the wanted length: tone FILE SECONDS DB_PER_SECOND "TYPE FREQ [WEIGHT]"...
tone() {
    local file=$1 seconds=$2 rate=$3
    shift 3
    local full
    full=$(awk -v s="$seconds" -v r="$rate" 'BEGIN { f = 100 / r; printf "%.4f", (f > s ? f : s) }')
    partials "$work/tone.sox" "$full" "$@"
    sx "$work/tone.sox" "$file" fade l 0 "$full" "$full" trim 0 "$seconds"
}

# Mixes two or more files at the given volumes, without sox's automatic scaling:
# mix OUT VOL FILE VOL FILE [VOL FILE]...
mix() {
    local file=$1
    shift
    local args=()
    while [ $# -gt 0 ]; do
        args+=(-v "$1" "$2")
        shift 2
    done
    sx -m "${args[@]}" "$file"
}

# Trims silence at both ends, resamples to mono 22.05 kHz, normalises the peak and adds short
# fades so the clip neither clicks nor starts late: finish IN OUT. sox cannot fade out a
# stream of unknown length, so the fade-out is a fade-in on the reversed clip.
finish() {
    local in=$1 dest=$2
    sx "$in" -C $quality -c 1 "$dest" \
        silence 1 0.002 -55d reverse silence 1 0.01 -55d reverse \
        rate -v $shipRate gain -n -1.5 \
        reverse fade q 0.02 reverse fade q 0.004
}

staged="$work/out"
mkdir -p "$staged/voices/fa" "$staged/voices/en" "$staged/effects" "$staged/music"
manifest=()
add() { manifest+=("$1|$2"); }

# [SECTION] Voices
#
# One line per clip: name|Persian|English. Only Persian players hear the crash and exit lines;
# the English ones exist so both languages have the same set. Persian spelling is tuned to espeak-ng's reading
# (the kasra in "زِلبار" makes it "Zelbar", "خارج بشه" ends on a clear vowel).
voiceLines=(
    "welcome|به زِلبار خوش اومدی! یه ماشین رو بکش تا از پارکینگ خارج بشه.|Welcome to Zelbar! Swipe a car to drive it out of the lot."
    "lose|ای وای! خیلی نزدیک بود. دوباره امتحان کن!|Oh no, so close! Let's try that again."
    "pay|ممنون! اینم یه فرصت دیگه.|Thanks! Here's another chance."
    "crash.0|آخ! مواظب باش!|Ouch! Watch out!"
    "crash.1|وای، ماشینم!|Hey, my car!"
    "crash.2|یواش‌تر برو!|Easy there, slow down!"
    "crash.3|چی کار می‌کنی؟ بیمه هم نداریم!|What are you doing? We have no insurance!"
    "exit.0|آفرین! پارکینگ خالی شد.|Well done! The lot is empty."
    "exit.1|ایول! عالی بود.|Awesome, that was great!"
    "exit.2|به به! چه راننده‌ی ماهری!|Wow, what a skilful driver!"
    "exit.3|دمت گرم! راه باز شد.|Nice one! The road is clear."
)

# A calm, slightly raised voice; then a little warmth, a softer top, gentle levelling and a small
# room so the synthetic voice sits with the music instead of on top of it.
speak() {
    local voice=$1 text=$2 dest=$3
    local raw="$work/raw.wav" shaped="$work/shaped.sox"
    espeak-ng -v "$voice" -s 150 -p 56 -g 2 -w "$raw" -- "$text"
    sx "$raw" "$shaped" gain -8 \
        highpass 90 lowpass 8500 bass +2 160 equalizer 3200 1.2q -3 \
        compand 0.005,0.15 6:-60,-60,-36,-20,-12,-9,0,-6 -2 \
        pad 0 0.4 reverb 22 50 40 100 0 -8
    finish "$shaped" "$dest"
}

for line in "${voiceLines[@]}"; do
    IFS='|' read -r name persian english <<<"$line"
    file="${name/./-}.ogg"
    speak fa "$persian" "$staged/voices/fa/$file"
    add "voice.fa.$name" "voices/fa/$file"
    speak en "$english" "$staged/voices/en/$file"
    add "voice.en.$name" "voices/en/$file"
done

# [SECTION] Effects
#
# The bounce is played at pitches 0.75 to 1.25 for every piece of a level in quick succession,
# so it is short and soft enough to stack.
fx() { echo "$work/fx-$1.sox"; }

tone "$(fx pop)" 0.11 350 "sine 640/210 0.85" "sine 1280/420 0.15"
sx "$(fx pop)" "$(fx bounce)" lowpass 2600
finish "$(fx bounce)" "$staged/effects/bounce.ogg"
add effect.bounce effects/bounce.ogg

# Two buzzy tones a major third apart sounding together, shaped like a horn's throat.
partials "$(fx horn-raw)" 0.42 "sawtooth 370" "sawtooth 466"
sx "$(fx horn-raw)" "$(fx horn)" lowpass 2200 equalizer 520 1q +5 equalizer 1800 1.5q +3 \
    gain -6 overdrive 4 40 fade t 0.012 0.42 0.07
finish "$(fx horn)" "$staged/effects/horn.ogg"
add effect.horn effects/horn.ogg

# Body thud, a short burst of grit and a few inharmonic partials ringing like sheet metal.
tone "$(fx thud)" 0.45 220 "sine 120/45"
tone "$(fx grit)" 0.12 500 "whitenoise 0"
sx "$(fx grit)" "$(fx grit-band)" bandpass 2400 1.2q
tone "$(fx metal)" 0.5 110 "sine 587 0.3" "sine 1093 0.2" "sine 1741 0.2" "sine 2459 0.15" "sine 3307 0.1" "sine 4133 0.05"
mix "$(fx crash-raw)" 0.6 "$(fx thud)" 0.35 "$(fx grit-band)" 0.3 "$(fx metal)"
sx "$(fx crash-raw)" "$(fx crash)" overdrive 3 30 lowpass 7000
finish "$(fx crash)" "$staged/effects/crash.ogg"
add effect.crash effects/crash.ogg

# A hollow plastic knock: two quick partials over a tap of band-limited noise.
tone "$(fx knock-body)" 0.12 450 "sine 410/330 0.7" "sine 1150/1020 0.3"
tone "$(fx knock-tap)" 0.03 1500 "whitenoise 0"
sx "$(fx knock-tap)" "$(fx knock-tap-band)" bandpass 1600 1.5q
mix "$(fx knock)" 0.7 "$(fx knock-body)" 0.5 "$(fx knock-tap-band)"
finish "$(fx knock)" "$staged/effects/obstacle-hit.ogg"
add effect.obstacle_hit effects/obstacle-hit.ogg

# An engine revving up as the car pulls away, fading with distance.
partials "$(fx engine-raw)" 1.1 "sawtooth 62/150 0.5" "square 31/75 0.3" "brownnoise 0 0.2"
sx "$(fx engine-raw)" "$(fx engine)" lowpass 900 lowpass 1400 equalizer 120 1q +4 tremolo 9 25 \
    fade t 0.06 1.1 0.85
finish "$(fx engine)" "$staged/effects/drive-away.ogg"
add effect.drive_away effects/drive-away.ogg

# The classic two-note coin: a short B5 leaping to a ringing E6.
tone "$(fx coin-a)" 0.07 120 "sine B5 0.8" "sine B6 0.2"
tone "$(fx coin-b)" 0.5 95 "sine E6 0.8" "sine E7 0.2"
sx "$(fx coin-a)" "$(fx coin-b)" "$(fx coin)"
finish "$(fx coin)" "$staged/effects/coin.ogg"
add effect.coin effects/coin.ogg

tone "$(fx click-tick)" 0.035 2200 "whitenoise 0"
sx "$(fx click-tick)" "$(fx click-tick-band)" highpass 1800 lowpass 7000
tone "$(fx click-body)" 0.035 1500 "sine 1900"
mix "$(fx click)" 0.6 "$(fx click-tick-band)" 0.4 "$(fx click-body)"
finish "$(fx click)" "$staged/effects/button.ogg"
add effect.button effects/button.ogg

# A prize wheel's pawl ticking over its pegs, slower and slower, above the low whirr of the
# turning wheel. Each tick is a short bright knock; the gaps grow from 45 to 120 ms.
tone "$(fx tick-body)" 0.012 2500 "sine 3100 0.6" "sine 5200 0.4"
tone "$(fx tick-noise)" 0.012 3000 "whitenoise 0"
mix "$(fx tick)" 0.7 "$(fx tick-body)" 0.3 "$(fx tick-noise)"
ticks=()
gap=0.045
elapsed=0
while awk -v g="$gap" -v t="$elapsed" 'BEGIN { exit !(t + g < 2.0) }'; do
    tick="$work/tick-${#ticks[@]}.sox"
    sx "$(fx tick)" "$tick" pad 0 "$(awk -v g="$gap" 'BEGIN { printf "%.4f", g - 0.012 }')"
    ticks+=("$tick")
    elapsed=$(awk -v g="$gap" -v t="$elapsed" 'BEGIN { printf "%.4f", t + g }')
    gap=$(awk -v g="$gap" 'BEGIN { printf "%.4f", g * 1.045 }')
done
sx "${ticks[@]}" "$(fx pawl)" highpass 1200
partials "$(fx whirr-raw)" 2.0 "pinknoise 0"
sx "$(fx whirr-raw)" "$(fx whirr)" bandpass 420 0.8q tremolo 6 40
mix "$(fx spin-raw)" 0.9 "$(fx pawl)" 0.12 "$(fx whirr)"
sx "$(fx spin-raw)" "$(fx spin)" fade t 0.02 2.0 0.7
finish "$(fx spin)" "$staged/effects/spin.ogg"
add effect.spin effects/spin.ogg

# Short melodic clips are strings of notes: notes OUT KIND "NOTE[+NOTE..]:SECONDS" ...
# A note is one pitch or a chord; brass is a filtered sawtooth, bell a pluck over a soft sine.
notes() {
    local file=$1 kind=$2
    shift 2
    local parts=() i=0
    for note in "$@"; do
        local pitches=${note%%:*} seconds=${note##*:} specs=()
        local part="$work/note-$i.sox"
        for pitch in ${pitches//+/ }; do
            case $kind in
                brass) specs+=("sawtooth $pitch") ;;
                bell) specs+=("pluck $pitch") ;;
            esac
        done
        case $kind in
            brass)
                partials "$work/note.sox" "$seconds" "${specs[@]}"
                sx "$work/note.sox" "$part" lowpass 2400 equalizer 900 1q +3 fade h 0.015 "$seconds" 0.05
                ;;
            bell)
                partials "$work/note.sox" "$seconds" "${specs[@]}" "sine ${pitches%%+*}"
                sx "$work/note.sox" "$part" fade h 0.002 "$seconds" 0.04
                ;;
        esac
        parts+=("$part")
        i=$((i + 1))
    done
    sx "${parts[@]}" "$file"
}

notes "$(fx fanfare)" brass G4:0.11 C5:0.11 E5:0.11 G5:0.16 E5:0.09 C5+E5+G5+C6:0.65
sx "$(fx fanfare)" "$(fx fanfare-room)" pad 0 0.4 reverb 30 50 50 100 0 -6
finish "$(fx fanfare-room)" "$staged/effects/spin-reward.ogg"
add effect.spin_reward effects/spin-reward.ogg

notes "$(fx jingle)" bell C5:0.12 E5:0.12 G5:0.12 C6:0.24 G5:0.12 C6+E6:0.7
sx "$(fx jingle)" "$(fx jingle-room)" pad 0 0.4 reverb 30 50 50 100 0 -6
finish "$(fx jingle-room)" "$staged/effects/win.ogg"
add effect.win effects/win.ogg

# [SECTION] Music
#
# Twelve bars of C major (C G Am F | C G F G | Am F C G) at about 118 beats a minute: a soft
# triangle pad, a plucked arpeggio echoed in the right channel, a round bass and a quiet shaker.
# Every note is a whole number of samples long, so the bars tile exactly; the reverb and echo
# tails that run past the end are folded back onto the start, which makes the clip exactly
# periodic, and it is resampled in the middle of three copies so the filter sees no edge either.
# The loop therefore joins at the same level and phase as any other point of the music.
eighth=11200
bar=$((eighth * 8))
chords=(C G Am F C G F G Am F C G)
declare -A arpTones=([C]="C5 E5 G5 C6" [G]="G4 B4 D5 G5" [Am]="A4 C5 E5 A5" [F]="F4 A4 C5 F5")
declare -A padTones=([C]="C4 E4 G4" [G]="B3 D4 G4" [Am]="A3 C4 E4" [F]="A3 C4 F4")
declare -A bassTones=([C]="C3 G2" [G]="G2 D3" [Am]="A2 E3" [F]="F2 C3")
arpPattern=(0 2 1 2 3 2 1 2)

m() { echo "$work/music-$1.sox"; }

# Each distinct note or chord is made once and reused wherever it recurs.
musicNote() {
    local file
    file=$(m "$1-$2")
    if [ ! -f "$file" ]; then
        local specs=()
        case $1 in
            arp)
                partials "$work/note.sox" ${eighth}s "pluck $2"
                sx "$work/note.sox" "$file" lowpass 3200 lowpass 4500 fade h 0.004 ${eighth}s 0.2
                ;;
            bass)
                partials "$work/note.sox" $((bar / 2))s "sine $2 0.7" "triangle $2 0.3"
                sx "$work/note.sox" "$file" lowpass 700 fade h 0.01 $((bar / 2))s 0.12
                ;;
            pad)
                for pitch in ${padTones[$2]}; do specs+=("triangle $pitch"); done
                partials "$work/note.sox" ${bar}s "${specs[@]}"
                sx "$work/note.sox" "$file" lowpass 1600 fade h 0.1 ${bar}s 0.15
                ;;
        esac
    fi
    echo "$file"
}

tone "$(m shake)" 0.06 900 "whitenoise 0"
sx "$(m shake)" "$(m shake-band)" highpass 6500 pad 0 $((eighth))s trim 0 ${eighth}s
sx -r $synthRate -c 1 -n "$(m rest)" trim 0 ${eighth}s

arp=() pad=() bass=() shaker=()
for chord in "${chords[@]}"; do
    read -r -a tones <<<"${arpTones[$chord]}"
    for step in "${arpPattern[@]}"; do
        arp+=("$(musicNote arp "${tones[$step]}")")
    done
    pad+=("$(musicNote pad "$chord")")
    for pitch in ${bassTones[$chord]}; do
        bass+=("$(musicNote bass "$pitch")")
    done
    for step in 0 1 2 3; do
        shaker+=("$(m rest)" "$(m shake-band)")
    done
done
sx "${arp[@]}" "$(m arp)"
sx "${pad[@]}" "$(m pad)"
sx "${bass[@]}" "$(m bass)"
sx "${shaker[@]}" "$(m shaker)"
sx "$(m arp)" "$(m arp-echo)" pad ${eighth}s 0

loop=$((bar * ${#chords[@]}))
mix "$(m left)" 0.30 "$(m pad)" 0.50 "$(m bass)" 0.42 "$(m arp)" 0.10 "$(m shaker)"
mix "$(m right)" 0.30 "$(m pad)" 0.50 "$(m bass)" 0.28 "$(m arp)" 0.18 "$(m arp-echo)" 0.13 "$(m shaker)"
sx -M "$(m left)" "$(m right)" "$(m stereo)" pad 0 2.5 reverb 35 60 70 60 0 -8
sx "$(m stereo)" "$(m head)" trim 0 ${loop}s
sx "$(m stereo)" "$(m tail)" trim ${loop}s
mix "$(m folded)" 1 "$(m head)" 1 "$(m tail)"
sx "$(m folded)" "$(m folded)" "$(m folded)" "$(m triple)"
sx "$(m triple)" -C $quality "$staged/music/main.ogg" \
    rate -v $shipRate trim $((loop / 2))s $((loop / 2))s gain -n -3
add music.main music/main.ogg

# [SECTION] Clip map and install
{
    echo "{"
    count=${#manifest[@]}
    for i in "${!manifest[@]}"; do
        IFS='|' read -r name path <<<"${manifest[$i]}"
        comma=","
        [ "$i" -eq $((count - 1)) ] && comma=""
        printf '  "%s": "%s"%s\n' "$name" "$path" "$comma"
    done
    echo "}"
} >"$staged/clips.json"

# Only changed files are written, and ours that are no longer made are removed.
for folder in voices effects music; do
    [ -d "$out/$folder" ] || continue
    find "$out/$folder" -name '*.ogg' | while read -r old; do
        [ -f "$staged/${old#"$out"/}" ] || rm -f "$old"
    done
done
(cd "$staged" && find . -type f) | sort | while read -r file; do
    file=${file#./}
    mkdir -p "$(dirname "$out/$file")"
    cmp -s "$staged/$file" "$out/$file" || cp "$staged/$file" "$out/$file"
done
echo "make-audio: ${#manifest[@]} clips in $out"
