#!/usr/bin/env bash
# Runs every benchmark binary of a build folder.
set -euo pipefail
build=${1:-build-bench}
shopt -s nullglob
for b in "$build"/bench/bench_*; do
  [ -x "$b" ] && QT_QPA_PLATFORM=offscreen "$b" --benchmark_counters_tabular=true
done
