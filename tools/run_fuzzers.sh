#!/usr/bin/env bash
# The libFuzzer targets (fuzz/*_fuzz.cpp), built with clang into their own folder.
#
#   tools/run_fuzzers.sh                 open-ended fuzzing from a random seed: every target for a
#                                        bounded time, from a copy of its corpus fuzz/corpus/<name>/
#   tools/run_fuzzers.sh --build         only builds the targets
#   tools/run_fuzzers.sh --replay NAME   the suite's step (ctest -L fuzz): replays the committed
#                                        corpus of NAME, then a fixed number of executions from a
#                                        fixed seed; two runs print the same numbers
#
#   FUZZ_SECONDS=n            open-ended: every target n seconds (default: convert_fuzz 60, others 20)
#   FUZZ_SECONDS_<name>=n     open-ended: that target n seconds, e.g. FUZZ_SECONDS_convert_fuzz=600
#   FUZZ_MAX_LEN=n            open-ended: the longest input (default: convert_fuzz 65536, long
#                             enough for a run that is slow only when long; the others libFuzzer's)
#   FUZZ_RUNS=n, FUZZ_SEED=n  replay: the executions, the corpus's included (default: convert_fuzz
#                             20000, settings_json_fuzz 50000, the others 200000), and the seed (default 1)
#   FUZZ_RUNS_<name>=n        replay: that target's executions
#   FUZZ_BUILD_DIR=dir        build folder (default build-fuzz)
#
# The committed corpus is never written. An input that breaks a target is copied to
# fuzz/corpus/<name>/regression-<hash>: commit it with its fix, and every later replay runs it.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${FUZZ_BUILD_DIR:-build-fuzz}
artifacts="$build/fuzz-artifacts"   # only the inputs that broke a target
work="$build/fuzz-work"             # logs and the replays' new inputs

build_targets() {
  command -v clang++ >/dev/null || { echo "run_fuzzers.sh: clang++ is missing (Debian package clang)" >&2; exit 1; }
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DBUKVARITSA_FUZZ=ON -DBUKVARITSA_BENCH=OFF -DBUKVARITSA_SANITIZE=OFF >/dev/null
  nice -n 10 cmake --build "$build" --target fuzzers
  mkdir -p "$artifacts" "$work"
}

# Keeps an input that broke target $1 as a regression seed, named after its content.
keep_crash() {   # name
  local file kept
  for file in "$artifacts/$1"-*; do
    [ -f "$file" ] || continue
    kept="fuzz/corpus/$1/regression-$(sha1sum "$file" | cut -c1-12)"
    cp "$file" "$kept"
    echo "$1: the input that broke it is kept as $kept; commit it with the fix" >&2
  done
}

# Runs target name with the libFuzzer arguments; on a failure shows the log's end and keeps
# the input that broke it. With fixed set, the target runs as the replay needs it: in the
# build folder, with relative paths and a fixed environment, and with the addresses fixed.
run_target() {   # name log libFuzzer-arguments...
  local name=$1 log=$2 status=0
  shift 2
  rm -f "$artifacts/$name"-*
  if [ -n "${fixed:-}" ]; then
    (cd "$build" && env -i PATH=/usr/bin:/bin ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
       setarch "$(uname -m)" -R "./$name" "$@" -timeout=30 -rss_limit_mb=2560 -print_final_stats=1 \
         -artifact_prefix="fuzz-artifacts/$name-") >"$log" 2>&1 || status=$?
  else
    ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
      "$build/$name" "$@" -timeout=30 -rss_limit_mb=2560 -print_final_stats=1 \
        -artifact_prefix="$artifacts/$name-" >"$log" 2>&1 || status=$?
  fi
  if [ "$status" != 0 ]; then
    tail -n 60 "$log"
    keep_crash "$name"
    echo "$name FAILED (full log: $log)" >&2
    exit 1
  fi
}

case "${1:-}" in
  --build)
    build_targets
    ;;
  --replay)
    name=${2:?usage: tools/run_fuzzers.sh --replay NAME}
    [ -x "$build/$name" ] || { echo "run_fuzzers.sh: $build/$name is not built (tools/run_fuzzers.sh --build)" >&2; exit 1; }
    [ -d "fuzz/corpus/$name" ] || { echo "run_fuzzers.sh: no corpus fuzz/corpus/$name" >&2; exit 1; }
    # About a minute each on a quiet machine at most.
    case $name in
      convert_fuzz) default=20000 ;;
      settings_json_fuzz) default=50000 ;;   # a whole JSON tree per input
      *) default=200000 ;;
    esac
    per_target="FUZZ_RUNS_$name"
    runs=${!per_target:-${FUZZ_RUNS:-$default}} seed=${FUZZ_SEED:-1}
    # The targets' coverage depends on where their memory lies, down to the stack: the same
    # seed gives the same run only with the addresses fixed (setarch -R), and the same
    # environment, working folder and arguments (which lie on the stack) on every machine.
    command -v setarch >/dev/null || { echo "run_fuzzers.sh: setarch is missing (Debian package util-linux)" >&2; exit 1; }
    # The committed seeds are copied beside the folder of new inputs, a fresh one each
    # time, so that every replay starts from the committed corpus alone.
    rm -rf "$work/$name-seeds" "$work/$name-new"
    cp -R "fuzz/corpus/$name" "$work/$name-seeds"
    mkdir -p "$work/$name-new"
    log="$work/$name-replay.log"
    # -reload=0: the folder of new inputs is not read again on a timer, which would make
    # the run depend on the time.
    fixed=1 run_target "$name" "$log" -seed="$seed" -runs="$runs" -reload=0 \
      "fuzz-work/$name-new" "fuzz-work/$name-seeds"
    # The figures that depend only on the inputs, not on the time taken.
    seeds=$(find "fuzz/corpus/$name" -type f | wc -l)
    units=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    final=$(grep -E '^#[0-9]+\s+DONE' "$log" | grep -oE '(cov|ft|corp): [0-9]+(/[0-9]+[a-zA-Z]*)?' | tr '\n' ' ')
    echo "$name: $seeds committed seeds, seed $seed, $units executions; $final"
    ;;
  "")
    build_targets
    copies=$(mktemp -d)
    trap 'rm -rf "$copies"' EXIT
    for source in fuzz/*_fuzz.cpp; do
      name=$(basename "$source" .cpp)
      default=20
      [ "$name" = convert_fuzz ] && default=60
      per_target="FUZZ_SECONDS_$name"
      seconds=${!per_target:-${FUZZ_SECONDS:-$default}}

      corpus="$copies/$name"
      mkdir -p "$corpus"
      if [ -d "fuzz/corpus/$name" ]; then cp -R "fuzz/corpus/$name/." "$corpus/"; fi

      longest=()
      if [ -n "${FUZZ_MAX_LEN:-}" ]; then longest=(-max_len="$FUZZ_MAX_LEN")
      elif [ "$name" = convert_fuzz ]; then longest=(-max_len=65536); fi

      echo "-- $name: ${seconds}s from $(find "$corpus" -type f | wc -l) seeds, a random seed"
      log="$work/$name.log"
      run_target "$name" "$log" -max_total_time="$seconds" "${longest[@]}" "$corpus"
      grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" | tr '\n' ' '
      echo
    done
    ;;
  *)
    sed -n '2,19p' "$0" >&2
    exit 2
    ;;
esac
