#!/usr/bin/env bash
# A long fuzzing run: every fuzz target (libFuzzer with AddressSanitizer and
# UndefinedBehaviorSanitizer, the "fuzz" preset) for a number of executions each, starting from
# its seed corpus (fuzz/corpus/TARGET) and what earlier runs found (build/fuzz/corpus/TARGET).
# Prints one Markdown row per target for fuzz/README.md; a target that fails leaves its input
# in build/fuzz/artifacts/TARGET/ and the run ends with status 1.
#
#   scripts/fuzz.sh [--runs N] [--max-time S] [--parallel P] [--workers W] [TARGET ...]
#
# Defaults: 10,000,000 executions, no limit of time (--max-time ends each target after S seconds
# even if it has not reached N), 3 targets at a time, each in 2 worker processes (libFuzzer's
# fork mode, whose executions add up), every target of fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=10000000
max_time=0
parallel=3
workers=2
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --max-time) max_time=$2; shift 2 ;;
    --parallel) parallel=$2; shift 2 ;;
    --workers) workers=$2; shift 2 ;;
    -*) echo "usage: scripts/fuzz.sh [--runs N] [--max-time S] [--parallel P] [--workers W]" \
          "[TARGET ...]" >&2
        exit 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
if [ ${#targets[@]} -eq 0 ]; then
  for list in fuzz/*/CMakeLists.txt; do targets+=("$(basename "$(dirname "$list")")"); done
fi

scripts/build.sh fuzz "${targets[@]}" >/dev/null
mkdir -p build/fuzz/corpus build/fuzz/artifacts build/fuzz/logs

# One target: its run, then its row (executions, edges, features, corpus, seconds, outcome).
fuzz_one() {
  local target=$1
  local corpus=build/fuzz/corpus/$target artifacts=build/fuzz/artifacts/$target/
  local log=build/fuzz/logs/$target.log
  mkdir -p "$corpus" "$artifacts"
  local start=$SECONDS status=0
  "build/fuzz/fuzz/$target/$target" -fork="$workers" -runs="$runs" -max_total_time="$max_time" \
    -timeout=60 \
    -rss_limit_mb=4096 -print_final_stats=1 -artifact_prefix="$artifacts" \
    "$corpus" "fuzz/corpus/$target" >"$log" 2>&1 || status=$?
  local seconds=$((SECONDS - start))
  # The executions: fork mode's last status line ("#EXECUTIONS: cov: ...").
  local executions
  executions=$(grep -E '^#[0-9]+: cov: ' "$log" | tail -1 | sed -E 's/^#([0-9]+):.*/\1/' || true)
  # Edges, features and the corpus: what the whole corpus reaches when it is read once.
  local inited
  inited=$("build/fuzz/fuzz/$target/$target" -runs=0 "$corpus" "fuzz/corpus/$target" 2>&1 |
    grep -E 'INITED cov: ' | tail -1 || true)
  local cov ft corp
  cov=$(echo "$inited" | sed -E 's/.* cov: ([0-9]+).*/\1/')
  ft=$(echo "$inited" | sed -E 's/.* ft: ([0-9]+).*/\1/')
  corp=$(echo "$inited" | sed -E 's/.* corp: ([0-9]+\/[0-9]+[a-zA-Z]*).*/\1/')
  local outcome=clean
  if [ "$status" -ne 0 ] || [ -n "$(ls -A "$artifacts")" ]; then outcome="FAILED, see $log"; fi
  printf '| `%s` | %s | %s | %s | %s | %s s | %s |\n' "$target" "${executions:-0}" \
    "${cov:-?}" "${ft:-?}" "${corp:-?}" "$seconds" "$outcome" >"build/fuzz/logs/$target.row"
}

echo "fuzz: ${#targets[@]} targets, $runs executions each, $parallel at a time, $workers workers each" >&2
for target in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$parallel" ]; do sleep 1; done
  fuzz_one "$target" &
done
wait

failed=0
echo "| target | executions | edges | features | corpus (units/size) | time | outcome |"
echo "|---|---|---|---|---|---|---|"
for target in "${targets[@]}"; do
  cat "build/fuzz/logs/$target.row"
  grep -q FAILED "build/fuzz/logs/$target.row" && failed=1
done
exit "$failed"
