#!/bin/bash
# Builds the fuzz targets with clang (build/fuzz) and fuzzes each for FUZZ_SECONDS (default 60),
# FUZZ_JOBS targets at a time (default 6). Usage: fuzz/run.sh [target...]
#
# Each target works on a corpus of its own under build/fuzz/corpus, started from the seeds in
# fuzz/corpus/<target>; at the end the entries that reach new coverage are merged back into the
# seeds, so they are kept in the repository. A crash is written to fuzz/crashes/<target>/, where
# the tests replay it, and fuzzing goes on. The last statistics line of every target is printed
# and kept in build/fuzz/summary.txt (FUZZ_BUILD names another build directory).
#
# fuzz/run.sh --check [target...] is CI's check that the fuzz build builds, links and runs: each
# target runs for FUZZ_SECONDS (default 3) from an empty corpus with a fixed seed, nothing is
# merged and no crash case is kept in the sources (they go to build/fuzz/check/<target>/); the
# status is 1, with the log's end, when a target did not run its time out (it crashed or did
# not start).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD:-$root/build/fuzz}
check=0
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi
seconds=${FUZZ_SECONDS:-$([ $check = 1 ] && echo 3 || echo 60)}
jobs=${FUZZ_JOBS:-6}
# Leaks of the libraries the project links, not its own (see the file).
export LSAN_OPTIONS=${LSAN_OPTIONS:+$LSAN_OPTIONS:}suppressions=$root/fuzz/lsan.supp

CC=${CC:-clang-14} CXX=${CXX:-clang++-14} cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKV_FUZZ=ON -DKV_TESTS=OFF -DKV_BENCH=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-8}" >"$build/build.log" 2>&1 || { tail -40 "$build/build.log"; exit 1; }

if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets < <(cd "$build/fuzz" && ls fuzz_* | sed 's/^fuzz_//')
fi

check_one() {
  local t=$1 bin=$build/fuzz/fuzz_$1 work=$build/check/$1
  rm -rf "$work"
  mkdir -p "$work/corpus" "$build/logs"
  "$bin" -seed=1 -max_total_time="$seconds" -timeout=30 -artifact_prefix="$work/" "$work/corpus" \
    >"$build/logs/$t.check.log" 2>&1
}

run_one() {
  local t=$1 bin=$build/fuzz/fuzz_$1 work=$build/corpus/$1 seeds=$root/fuzz/corpus/$1
  mkdir -p "$work" "$seeds" "$root/fuzz/crashes/$t" "$build/logs"
  "$bin" -fork=1 -ignore_crashes=1 -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$root/fuzz/crashes/$t/" "$work" "$seeds" >"$build/logs/$t.log" 2>&1 || true
  "$bin" -merge=1 "$seeds" "$work" >"$build/logs/$t.merge.log" 2>&1 || true
}

if [ $check = 1 ]; then
  pids=()
  for t in "${targets[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 0.2; done
    check_one "$t" &
    pids+=($!)
  done
  failed=()
  for i in "${!targets[@]}"; do
    wait "${pids[$i]}" || failed+=("${targets[$i]}")
  done
  for t in "${failed[@]}"; do
    echo "fuzz_$t did not run its ${seconds} s (log: $build/logs/$t.check.log):"
    tail -20 "$build/logs/$t.check.log"
  done
  echo "fuzz check: ${#targets[@]} targets built and run for ${seconds} s each, ${#failed[@]} failed"
  [ ${#failed[@]} = 0 ]
  exit
fi

for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run_one "$t" &
done
wait

: >"$build/summary.txt"
for t in "${targets[@]}"; do
  last=$(grep -E '^#[0-9]+' "$build/logs/$t.log" | tail -1 || true)
  crashes=$(find "$root/fuzz/crashes/$t" -type f ! -name '.*' | wc -l)
  echo "$t: $last; saved crash cases: $crashes" | tee -a "$build/summary.txt"
done
