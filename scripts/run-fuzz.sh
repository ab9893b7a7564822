#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build for a set time each, from a
# copy of its seed corpus (tests/fuzz/corpus/<target>), and prints how many
# inputs each ran. Stops with an error at the first crash, leak or hang; the
# input that caused it is kept as <build>/fuzz-findings/<target>/crash-*.
#   scripts/run-fuzz.sh BUILD_DIR SECONDS
set -euo pipefail
build=$1
seconds=$2
root="$(cd "$(dirname "$0")/.." && pwd)"
status=0
for target in prefs_journal scenario_script mission_data baked_navigation; do
  program="$build/tests/fuzz/${target}_fuzz"
  corpus="$build/fuzz-corpus/$target"
  findings="$build/fuzz-findings/$target"
  mkdir -p "$corpus" "$findings"
  cp -n "$root/tests/fuzz/corpus/$target/"* "$corpus/" 2>/dev/null || true
  log="$findings/last-run.log"
  if "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$findings/" "$corpus" >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
    echo "fuzz $target: $runs inputs in ${seconds} s, no crash"
  else
    echo "fuzz $target: FAILED (see $log)"
    grep -E 'ERROR|SUMMARY' "$log" | head -3
    status=1
  fi
done
exit $status
