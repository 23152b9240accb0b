#!/usr/bin/env bash
# Builds every fuzz target with clang (libFuzzer + ASan + UBSan) and runs each
# for N seconds on its seed corpus.
#
#   fuzz/run-all.sh [seconds-per-target] [target ...]
#
# seconds default 25; no target names: all of fuzz/targets. Environment:
#   FUZZ_BUILD_DIR  build folder (default build-fuzz beside this folder)
#   FUZZ_JOBS       targets run at the same time (default 2)
#   FUZZ_MAX_LEN    longest input in bytes (default 16384)
#   FUZZ_WORK_DIR   where the grown corpora, logs and crash inputs go
#                   (default <build folder>/run)
# The seed corpora in fuzz/corpus are only read. Exits 1 when any target
# found a crash, a sanitizer report, a leak, a timeout (> 1 s) or an input
# that needed more than 2048 MB; the crash inputs are left in
# <work>/<target>/ and the run's log in <work>/<target>.log.
set -uo pipefail

here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/.." && pwd)
seconds=${1:-25}
[ $# -gt 0 ] && shift

if ! command -v clang++ >/dev/null 2>&1; then
  echo "fuzz: clang++ not found - fuzz targets skipped"
  exit 0
fi
if ! command -v cmake >/dev/null 2>&1; then
  echo "fuzz: cmake not found - fuzz targets skipped"
  exit 0
fi

build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
work=${FUZZ_WORK_DIR:-$build/run}
jobs=${FUZZ_JOBS:-2}
maxlen=${FUZZ_MAX_LEN:-16384}

# clang without its sanitizer and libFuzzer runtimes cannot link a target.
probe=$(mktemp -d)
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$probe/p.cpp"
if ! clang++ -fsanitize=fuzzer,address,undefined "$probe/p.cpp" -o "$probe/p" >/dev/null 2>&1; then
  rm -rf "$probe"
  echo "fuzz: clang++ cannot link libFuzzer targets (compiler-rt missing) - fuzz targets skipped"
  exit 0
fi
rm -rf "$probe"

mkdir -p "$build"
if ! { CXX=clang++ cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE= &&
       cmake --build "$build" -j"$jobs"; } >"$build/fuzz-build.log" 2>&1; then
  tail -40 "$build/fuzz-build.log"
  echo "fuzz: build FAILED - see $build/fuzz-build.log"
  exit 1
fi

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for src in "$here"/targets/fuzz_*.cpp; do
    name=$(basename "$src" .cpp)
    targets+=("${name#fuzz_}")
  done
fi

# Runs target $1 for $seconds seconds. A timeout that does not come back when
# its input is replayed alone (a busy machine, the sanitizer allocator
# returning memory to the system) is reported and the run goes on from the
# grown corpus; any other finding ends the target's run as a failure.
run_one() {
  local t=$1
  local dir=$work/$t
  mkdir -p "$dir/corpus"
  : >"$work/$t.log"
  local dict=()
  [ -f "$here/dict/$t.dict" ] && dict=(-dict="$here/dict/$t.dict")
  local end=$((SECONDS + seconds))
  local total=0 rc=0 cov="" left
  while left=$((end - SECONDS)); [ "$left" -gt 0 ]; do
    (cd "$dir" && ASAN_OPTIONS=detect_leaks=1 "$build/fuzz_$t" -max_total_time="$left" -rss_limit_mb=2048 \
       -timeout=1 -max_len="$maxlen" -print_final_stats=1 -artifact_prefix="$dir/" "${dict[@]}" \
       corpus "$here/corpus/$t" >"$work/$t.last.log" 2>&1)
    rc=$?
    cat "$work/$t.last.log" >>"$work/$t.log"
    local execs
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t.last.log")
    total=$((total + ${execs:-0}))
    cov=$(grep -o 'cov: [0-9]*' "$work/$t.last.log" | tail -1)
    [ $rc -eq 0 ] && break
    local art
    art=$(sed -n 's/.*Test unit written to \(.*timeout-[0-9a-f]*\)$/\1/p' "$work/$t.last.log" | tail -1)
    if [ -n "$art" ] && grep -q 'libFuzzer: timeout' "$work/$t.last.log" &&
       ASAN_OPTIONS=detect_leaks=1 "$build/fuzz_$t" -timeout=1 -runs=3 "$art" >"$work/$t.replay.log" 2>&1; then
      echo "fuzz: $t - timeout not reproduced when replayed alone ($(basename "$art")), going on"
      mv "$art" "$art.not-reproduced"
      rc=0
      continue
    fi
    break
  done
  rm -f "$work/$t.last.log"
  if [ $rc -eq 0 ]; then
    echo "fuzz: $t ok ($total runs, ${cov:-cov: ?})"
  else
    echo "fuzz: $t FAILED (exit $rc) - see $work/$t.log"
    grep -E '^(==[0-9]+==ERROR|SUMMARY|.*runtime error)' "$work/$t.log" | head -5
  fi
  return $rc
}

mkdir -p "$work"
fail=0
pids=()
names=()
for t in "${targets[@]}"; do
  if [ ! -x "$build/fuzz_$t" ]; then
    echo "fuzz: no target fuzz_$t"
    fail=1
    continue
  fi
  run_one "$t" &
  pids+=($!)
  names+=("$t")
  # At most $jobs at a time: wait for the oldest before starting another.
  if [ ${#pids[@]} -ge "$jobs" ]; then
    wait "${pids[0]}" || fail=1
    pids=("${pids[@]:1}")
    names=("${names[@]:1}")
  fi
done
for p in "${pids[@]}"; do wait "$p" || fail=1; done
exit $fail
