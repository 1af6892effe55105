#!/bin/bash
# Builds the fuzz targets with clang (build/fuzz) and fuzzes each for FUZZ_SECONDS (default 60),
# FUZZ_JOBS targets at a time (default 6). Usage: fuzz/run.sh [target...]
#
# Each target works on a corpus of its own under build/fuzz/corpus, started from the seeds in
# fuzz/corpus/<target>; at the end the entries that reach new coverage are merged back into the
# seeds, so they are kept in the repository. A crash is written to fuzz/crashes/<target>/, where
# the tests replay it, and fuzzing goes on. The last statistics line of every target is printed
# and kept in build/fuzz/summary.txt (FUZZ_BUILD names another build directory).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD:-$root/build/fuzz}
seconds=${FUZZ_SECONDS:-60}
jobs=${FUZZ_JOBS:-6}

CC=${CC:-clang-14} CXX=${CXX:-clang++-14} cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKV_FUZZ=ON -DKV_TESTS=OFF -DKV_BENCH=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-8}" >"$build/build.log" 2>&1 || { tail -40 "$build/build.log"; exit 1; }

if [ $# -gt 0 ]; then
  targets=("$@")
else
  mapfile -t targets < <(cd "$build/fuzz" && ls fuzz_* | sed 's/^fuzz_//')
fi

run_one() {
  local t=$1 bin=$build/fuzz/fuzz_$1 work=$build/corpus/$1 seeds=$root/fuzz/corpus/$1
  mkdir -p "$work" "$seeds" "$root/fuzz/crashes/$t" "$build/logs"
  "$bin" -fork=1 -ignore_crashes=1 -max_total_time="$seconds" -timeout=30 -print_final_stats=1 \
    -artifact_prefix="$root/fuzz/crashes/$t/" "$work" "$seeds" >"$build/logs/$t.log" 2>&1 || true
  "$bin" -merge=1 "$seeds" "$work" >"$build/logs/$t.merge.log" 2>&1 || true
}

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
