#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them all (or those given by name: scripts/bench.sh bench_engine).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for binary in build/release/bench/bench_*; do names+=("$(basename "$binary")"); done
fi
for name in "${names[@]}"; do
  echo "== $name"
  "build/release/bench/$name" --benchmark_min_time=0.2
done
