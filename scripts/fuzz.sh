#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset) and runs them side by side from their corpora in
# tests/fuzz/corpus/<name>/. A crash or failed property is kept in build/fuzz/artifacts/ and
# fails the run; each target's output is in build/fuzz/<name>.log.
#
#   bash scripts/fuzz.sh [SECONDS]          each target SECONDS (default 600) on all cores shared
#                                           out between the targets (FUZZ_JOBS=N for N cores),
#                                           then merges into the corpus the new inputs that add
#                                           coverage (libFuzzer's -merge keeps only those)
#   bash scripts/fuzz.sh --check [SECONDS]  each target SECONDS (default 20) in one process, the
#                                           corpus left as it is: the test command's short run
#   FUZZ_TARGETS="gif batch" ...            only these targets
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
check=0
if [ "${1:-}" = "--check" ]; then
  check=1
  shift
fi
seconds=${1:-$([ "$check" -eq 1 ] && echo 20 || echo 600)}

bash scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz

bin=$root/build/fuzz/tests/fuzz
targets=()
if [ -n "${FUZZ_TARGETS:-}" ]; then
  read -r -a targets <<<"$FUZZ_TARGETS"
else
  for exe in "$bin"/*_fuzzer; do targets+=("$(basename "$exe" _fuzzer)"); done
fi
jobs=${FUZZ_JOBS:-$(nproc)}
per=$(( jobs / ${#targets[@]} ))
[ "$per" -ge 1 ] || per=1

export QT_QPA_PLATFORM=offscreen
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
artifacts=$root/build/fuzz/artifacts
mkdir -p "$artifacts"
touch "$work/start"
pids=()
for t in "${targets[@]}"; do
  mkdir -p "$work/$t" "$work/$t.run" "$root/tests/fuzz/corpus/$t"
  # New inputs go to the scratch folder (the first); the kept corpus is only read. Independent
  # workers (-jobs) run the whole time each, sharing what they find through that folder; their
  # logs land in the folder they start in, and each is copied to the target's log when it ends.
  if [ "$check" -eq 1 ]; then how=(); else how=(-jobs="$per" -workers="$per"); fi
  (cd "$work/$t.run" && TMPDIR="$work/$t.run" exec "$bin/${t}_fuzzer" "${how[@]}" -max_total_time="$seconds" \
     -print_final_stats=1 -artifact_prefix="$artifacts/$t-" "$work/$t" "$root/tests/fuzz/corpus/$t" \
     >"$root/build/fuzz/$t.log" 2>&1) &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  t=${targets[$i]}
  exited=0
  wait "${pids[$i]}" || exited=$?
  # A target that failed on its corpus has printed no progress line: these find nothing then.
  runs=$(grep -h 'stat::number_of_executed_units' "build/fuzz/$t.log" | awk '{n += $2} END {print n + 0}' || true)
  cov=$(grep -hE '^#[0-9]+.*(DONE|cov:)' "build/fuzz/$t.log" | sed -E 's/.*cov: ([0-9]+) ft: ([0-9]+).*/\1 \2/' |
        sort -n | tail -1 || true)
  found=$(find "$artifacts" -name "$t-*" -newer "$work/start" | head -1)
  if [ -n "$found" ] || { [ "$check" -eq 1 ] && [ "$exited" -ne 0 ]; }; then
    echo "${t}_fuzzer FAILED after $runs runs: see build/fuzz/$t.log ${found:+and $found}" >&2
    grep -hE 'property failed|runtime error|ERROR: ' -A2 "build/fuzz/$t.log" | head -20 >&2 || true
    status=1
  else
    echo "${t}_fuzzer: $runs runs, coverage ${cov:-?} (edges, features), nothing found"
  fi
done
if [ "$check" -eq 0 ]; then
  for t in "${targets[@]}"; do
    (cd "$work/$t.run" && TMPDIR="$work/$t.run" "$bin/${t}_fuzzer" -merge=1 "$root/tests/fuzz/corpus/$t" "$work/$t" 2>&1) |
      grep -E 'MERGE-OUTER: [0-9]+ new files' | sed "s/^/$t: /" || true
  done
fi
exit $status
