#!/usr/bin/env bash
# Builds and runs the engine benchmarks very briefly, only to prove that they build and run;
# no figure is checked here. For real figures run build/engine_bench on a quiet machine.
#   BENCH_BUILD_DIR=dir   build folder (default build, the one test.sh configures)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${BENCH_BUILD_DIR:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$build" --target engine_bench stats_bench keystroke_bench
"$build/engine_bench" --benchmark_min_time=0.01
"$build/stats_bench" --benchmark_min_time=0.01
"$build/keystroke_bench" --benchmark_min_time=0.01
