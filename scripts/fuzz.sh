#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset) and runs them all side by side from their corpora in
# tests/fuzz/corpus/<name>/. A crash or failed property is kept in build/fuzz/artifacts/ and
# fails the run.
#
#   bash scripts/fuzz.sh [SECONDS]          each target SECONDS (default 600) on all cores, or on
#                                           FUZZ_JOBS of them; then merges into the corpus the
#                                           new inputs that add coverage (libFuzzer's -merge keeps
#                                           only those, smallest first)
#   bash scripts/fuzz.sh --check [SECONDS]  each target SECONDS (default 20) in one process, the
#                                           corpus left as it is: the test command's short run
set -euo pipefail
cd "$(dirname "$0")/.."
check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
seconds=${1:-$([ "$check" -eq 1 ] && echo 20 || echo 600)}

bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

bin=build/fuzz/tests/fuzz
targets=()
for exe in "$bin"/*_fuzzer; do targets+=("$(basename "$exe" _fuzzer)"); done
jobs=${FUZZ_JOBS:-$(nproc)}
per=$(( jobs / ${#targets[@]} ))
[ "$per" -ge 1 ] || per=1

export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p build/fuzz/artifacts
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$work/$t" "$work/$t.tmp" "tests/fuzz/corpus/$t"
  if [ "$check" -eq 1 ]; then
    how=()
  else
    how=(-fork="$per" -ignore_crashes=0)
  fi
  # New inputs go to the scratch folder (the first); the kept corpus is only read.
  TMPDIR="$work/$t.tmp" "$bin/${t}_fuzzer" "${how[@]}" -max_total_time="$seconds" -print_final_stats=1 \
    -artifact_prefix="build/fuzz/artifacts/$t-" "$work/$t" "tests/fuzz/corpus/$t" >"build/fuzz/$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  if wait "${pids[$i]}"; then
    echo "${t}_fuzzer: $(grep -E '^#[0-9]+' "build/fuzz/$t.log" | tail -1)"
  else
    echo "${t}_fuzzer FAILED: see build/fuzz/$t.log and build/fuzz/artifacts/" >&2
    grep -E 'property failed|runtime error|ERROR: ' -A2 "build/fuzz/$t.log" | head -20 >&2 || true
    status=1
  fi
done
if [ "$check" -eq 0 ]; then
  for t in "${targets[@]}"; do
    TMPDIR="$work/$t.tmp" "$bin/${t}_fuzzer" -merge=1 "tests/fuzz/corpus/$t" "$work/$t" 2>&1 |
      grep -E 'MERGE-OUTER: [0-9]+ new files' | sed "s/^/$t: /" || true
  done
fi
exit $status
