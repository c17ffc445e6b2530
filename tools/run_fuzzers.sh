#!/usr/bin/env bash
# Builds every libFuzzer target (fuzz/*_fuzz.cpp) with clang and runs each for a bounded
# time from a copy of its seed corpus in fuzz/corpus/<name>/ (the committed seeds are never
# written). Fails on the first crash, leak, timeout or sanitizer report.
#
#   FUZZ_SECONDS=n            run every target n seconds (default: convert_fuzz 60, others 20)
#   FUZZ_SECONDS_<name>=n     run that target n seconds, e.g. FUZZ_SECONDS_convert_fuzz=600
#   FUZZ_BUILD_DIR=dir        build folder (default build-fuzz)
set -euo pipefail
cd "$(dirname "$0")/.."

build=${FUZZ_BUILD_DIR:-build-fuzz}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DBUKVARITSA_FUZZ=ON -DBUKVARITSA_BENCH=OFF -DBUKVARITSA_SANITIZE=OFF >/dev/null
cmake --build "$build" --target fuzzers

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts="$build/fuzz-artifacts"
mkdir -p "$artifacts"

for source in fuzz/*_fuzz.cpp; do
  name=$(basename "$source" .cpp)
  default=20
  [ "$name" = convert_fuzz ] && default=60
  per_target="FUZZ_SECONDS_$name"
  seconds=${!per_target:-${FUZZ_SECONDS:-$default}}

  corpus="$work/$name"
  mkdir -p "$corpus"
  if [ -d "fuzz/corpus/$name" ]; then cp -R "fuzz/corpus/$name/." "$corpus/"; fi

  echo "-- $name: ${seconds}s from $(find "$corpus" -type f | wc -l) seeds"
  log="$artifacts/$name.log"
  if ! ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
       "$build/$name" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2560 \
         -print_final_stats=1 -artifact_prefix="$artifacts/$name-" "$corpus" >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "$name FAILED; the input that broke it is in $artifacts/ (full log: $log)" >&2
    exit 1
  fi
  grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" | tr '\n' ' '
  echo
done
