#!/usr/bin/env bash
# Builds the benchmarks in Release, runs them all (or those given by name: scripts/bench.sh
# bench_engine), writes their figures as JSON (build/release/bench-results.json) and compares each
# with the committed baseline (bench/baseline.json), naming every figure that got slower by more
# than the tolerance (BENCH_TOLERANCE, a fraction; default 0.25: the machines are shared, so
# timings wander). Exits 1 when one did.
#
#   scripts/bench.sh [--save-baseline] [bench_name ...] [web]
#
# When a browser build is there (build/web/dist, from scripts/build-web.sh) a full run, or the name
# "web", adds its figures (tests/web/figures.mjs): "web/FirstFrame" (real_ns, from navigation to
# the first frame in headless Chromium) and "web/DownloadSize" (the bytes of zelbar.wasm, .js and
# .data, gzip -9 and raw); a size that grew past the tolerance is named as a slower time is.
#
# --save-baseline writes this run's figures into bench/baseline.json (merged over the benchmarks
# it did not run) instead of comparing. BUILD_JOBS sets the build's parallel jobs (default 4).
set -euo pipefail
cd "$(dirname "$0")/.."

save=false
names=()
web=false
for arg in "$@"; do
  case $arg in
    --save-baseline) save=true ;;
    web) web=true ;;
    *) names+=("$arg") ;;
  esac
done
tolerance=${BENCH_TOLERANCE:-0.25}
baseline=bench/baseline.json
results=build/release/bench-results.json

bash scripts/install-deps.sh
cmake --preset release >/dev/null
if [ ${#names[@]} -eq 0 ] && ! $web; then
  cmake --build --preset release -j "${BUILD_JOBS:-4}"
  for binary in build/release/bench/bench_*; do names+=("$(basename "$binary")"); done
  if [ -f build/web/dist/zelbar.html ]; then web=true; fi
elif [ ${#names[@]} -gt 0 ]; then
  cmake --build --preset release -j "${BUILD_JOBS:-4}" --target "${names[@]}"
fi
parts=()
for name in "${names[@]}"; do
  echo "== $name"
  out=build/release/bench/$name.json
  "build/release/bench/$name" --benchmark_min_time=0.2 --benchmark_out="$out" --benchmark_out_format=json
  parts+=("$out")
done

# One object: "binary/benchmark" -> its times in nanoseconds and its counters.
jq -n '
  def ns: {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[.time_unit];
  [inputs | (.context.executable | split("/") | last) as $binary
   | .benchmarks[] | select(.run_type == "iteration" and (.error_occurred | not))
   | {key: "\($binary)/\(.name)",
      value: ({real_ns: (.real_time * ns), cpu_ns: (.cpu_time * ns)}
              + (with_entries(select(.key | startswith("x_"))) ))}]
  | from_entries' "${parts[@]}" </dev/null >"$results"
if $web; then
  echo "== web"
  cmake --build --preset release -j "${BUILD_JOBS:-4}" --target zelbar-server
  (cd tests/web && npm ci --no-audit --no-fund >/dev/null)
  ZELBAR_SERVER_PROGRAM="$PWD/build/release/src/server/zelbar-server" node tests/web/figures.mjs \
    >build/release/bench-web.json
  jq -s '.[0] + .[1]' "$results" build/release/bench-web.json >"$results.new"
  mv "$results.new" "$results"
fi
echo "figures written to $results"

if $save; then
  if [ -f "$baseline" ]; then
    jq -s '.[0] + .[1]' "$baseline" "$results" >"$baseline.new"
  else
    cp "$results" "$baseline.new"
  fi
  mv "$baseline.new" "$baseline"
  echo "baseline saved to $baseline"
  exit 0
fi
if [ ! -f "$baseline" ]; then
  echo "no baseline ($baseline); save one with scripts/bench.sh --save-baseline"
  exit 0
fi
# Times got slower when they grew; "x_" figures (times faster than real time) when they shrank.
slower=$(jq -r --argjson tol "$tolerance" --slurpfile base "$baseline" '
  to_entries[] | .key as $name | ($base[0][$name] // null) as $was | select($was != null)
  | .value | to_entries[] | .key as $figure | .value as $now | ($was[$figure] // null) as $before
  | select($before != null and $before > 0)
  | select(if ($figure | startswith("x_")) then $now < $before / (1 + $tol) else $now > $before * (1 + $tol) end)
  | "\($name) \($figure): \($before) -> \($now) (\(($now / $before * 100 | round))% of the baseline)"' "$results")
if [ -n "$slower" ]; then
  echo "slower than the baseline by more than $(jq -n "$tolerance * 100")%:"
  echo "$slower"
  exit 1
fi
echo "nothing slower than the baseline by more than $(jq -n "$tolerance * 100")%"
