#!/usr/bin/env bash
# Builds everything and runs every test, through ctest. Installs missing Debian packages first.
#
# Every group is a ctest label (unit, words and cli where their tests are made, the rest in
# cmake/suite.cmake):
#   unit    the native unit tests (CMakeLists.txt)
#   cli     the command-line tool's tests (cmake/cli.cmake)
#   asan    the unit tests under AddressSanitizer and UndefinedBehaviorSanitizer
#   iuliia  the context schemes against the iuliia npm package
#   fuzz    every fuzzer: its committed corpus, then a fixed run from a fixed seed
#   words   the reading by words on held-out text of each kind, against floors (cmake/words.cmake)
#   bench   the benchmarks, briefly (no figure is checked)
#   wine    the Windows build, its packages and the program under Wine
#   gui     of those, the in-process GUI tests (gui_tests.exe), at every scale
# Arguments go to ctest: ./test.sh -L fuzz runs one group, ./test.sh -LE wine all but one.
# A group that needs a missing tool fails and names it; a test that is skipped says why, and
# ctest's summary lists it.
set -euo pipefail
cd "$(dirname "$0")"

tools/install_deps.sh all

echo "== native build"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
nice -n 10 cmake --build build

echo "== tests (ctest)"
ctest --test-dir build --output-on-failure -j2 "$@"
# ctest keeps the output of passing tests in its log: the fuzzers' figures, which two runs
# give alike, the reading by words on held-out text, and the Wine timings, printed for the record.
log=build/Testing/Temporary/LastTest.log
grep -h -E '^[a-z0-9_]+_fuzz: .* executions' "$log" || true
# the reading by words on held-out text, a row per kind and scheme
sed -n '/^kind  *text  *mode/,/^\[/p' "$log" | grep -v '^\[' || true
sed -n '/^== timings under Wine/,/^<end of output>/p' "$log" | grep -v '^<end of output>' || true
echo "== all tests passed"
