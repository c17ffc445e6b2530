#!/usr/bin/env bash
# Builds everything and runs every test. Installs missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")"

tools/install_deps.sh core

echo "== native build and tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j2

echo "== unit tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBUKVARITSA_SANITIZE=ON -DBUKVARITSA_BENCH=OFF >/dev/null
cmake --build build-asan --target core_tests
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 build-asan/core_tests --gtest_brief=1

echo "== fuzzers: the committed corpus, then a fixed run from a fixed seed"
tools/run_fuzzers.sh --build
for source in fuzz/*_fuzz.cpp; do
  tools/run_fuzzers.sh --replay "$(basename "$source" .cpp)"
done

for step in tools/iuliia_check.sh tools/run_bench_smoke.sh tools/wine_tests.sh; do
  if [ -x "$step" ]; then
    echo "== $step"
    "$step"
  fi
done
echo "== all tests passed"
