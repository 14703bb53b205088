#!/usr/bin/env bash
# Builds the fuzz preset and runs every libFuzzer harness for SECONDS seconds on a scratch copy of
# its seed corpus (the repository's corpus is never written). Exits non-zero on any finding: a
# crash, a sanitizer report, a broken property, a leak or an input that hangs.
#   bash scripts/fuzz.sh SECONDS [HARNESS...]
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || [ "$seconds" -eq 0 ]; then
  echo "usage: bash scripts/fuzz.sh SECONDS [HARNESS...]" >&2
  exit 2
fi
shift

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz >/dev/null

if [ $# -gt 0 ]; then
  harnesses=("$@")
else
  harnesses=()
  for source in tests/fuzz/*_fuzz.cpp; do
    name="$(basename "$source" .cpp)"
    harnesses+=("${name%_fuzz}")
  done
fi

work="$(mktemp -d "${TMPDIR:-/tmp}/musurvey-fuzz-XXXXXX")"
trap 'rm -rf "$work"' EXIT
findings="${MUSURVEY_FUZZ_FINDINGS:-build/fuzz/findings}"
mkdir -p "$findings"

failed=()
for harness in "${harnesses[@]}"; do
  corpus="$work/$harness"
  mkdir -p "$corpus"
  cp tests/fuzz/corpus/"$harness"/* "$corpus"/
  echo "== $harness: ${seconds}s"
  # -timeout: an input that takes longer than this is a hang; -rss_limit_mb guards runaway memory.
  if ! build/fuzz/"${harness}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=4096 -print_final_stats=1 -artifact_prefix="$findings/${harness}-" \
      "$corpus" >"$work/$harness.log" 2>&1; then
    failed+=("$harness")
    tail -n 60 "$work/$harness.log"
  fi
  grep -E 'DONE|^stat::number_of_executed_units' "$work/$harness.log" || true
  echo "   corpus: $(find "$corpus" -type f | wc -l) inputs"
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzzing found problems in: ${failed[*]} (inputs kept in $findings)" >&2
  exit 1
fi
echo "fuzzing: no findings"
