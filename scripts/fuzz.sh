#!/bin/sh
# Builds the libFuzzer targets and runs each for a while on its seed corpus.
# Usage: scripts/fuzz.sh [seconds per target] [target...]   (default 60 s, all
# targets; CI uses a short run). FUZZ_RUNS=<n> also stops each after n inputs.
# Every input is run in memory; only inputs that reach new code are saved,
# to build-fuzz/corpus/<target>/; crashes go to build-fuzz/crashes/.
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=${*:-json_answer query_encoding profile_file language_file result_pane}
runs=${FUZZ_RUNS:+-runs=$FUZZ_RUNS}
scripts/install-dependencies.sh fuzz
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
mkdir -p build-fuzz/crashes
# What font libraries keep for the life of the process (the result pane's
# target lays text out) is no leak of ours.
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
for target in $targets; do
    mkdir -p "build-fuzz/corpus/$target"
    echo "== ${target}_fuzzer, $seconds s"
    status=0
    "build-fuzz/fuzz/${target}_fuzzer" -max_total_time="$seconds" $runs -timeout=10 -rss_limit_mb=2048 \
        -artifact_prefix="build-fuzz/crashes/${target}-" -print_final_stats=1 \
        "build-fuzz/corpus/$target" "fuzz/corpus/$target" > "build-fuzz/$target.log" 2>&1 || status=$?
    grep -E "stat::number_of_executed_units|Done|ERROR|SUMMARY" "build-fuzz/$target.log" || true
    if [ "$status" -ne 0 ] || ls build-fuzz/crashes/"${target}"-* >/dev/null 2>&1; then
        echo "${target}_fuzzer failed (status $status): see build-fuzz/$target.log and build-fuzz/crashes/" >&2
        exit 1
    fi
done
