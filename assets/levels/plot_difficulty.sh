#!/bin/sh
# Draws docs/levels-difficulty.png: the difficulty score, the optimal moves and the cars of every
# shipped level in play order. Needs the level tool built and gnuplot (Debian: gnuplot-nox).
#   sh assets/levels/plot_difficulty.sh build/dev/src/app/zelbar-levels
set -eu
tool=$1
root=$(cd "$(dirname "$0")/../.." && pwd)
data=$(mktemp)
trap 'rm -f "$data"' EXIT
"$tool" stats "$root/assets/levels/levels.json" | tail -n +2 > "$data"
gnuplot <<PLOT
set terminal pngcairo size 1000,500 font "DejaVu Sans,10" noenhanced
set output "$root/docs/levels-difficulty.png"
set title "Shipped levels: difficulty along the play order"
set xlabel "level"
set ylabel "score / moves / cars"
set key top left
set grid
plot "$data" using 1:12 with linespoints pt 7 ps 0.4 title "difficulty score", \
     "$data" using 1:5 with lines title "optimal moves", \
     "$data" using 1:3 with lines dt 2 title "cars", \
     "$data" using 1:(\$7 > 0 ? \$12 : 1/0) with points pt 6 ps 1.2 title "needs a stop"
PLOT
