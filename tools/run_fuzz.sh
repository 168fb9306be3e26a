#!/usr/bin/env bash
# Runs every libFuzzer target of a fuzz build folder for SECONDS each, seeded from
# fuzz/seeds/, and prints executions and findings per target. A finding is left in
# BUILD/findings/TARGET/; copy it to fuzz/regressions/TARGET/ once mended, so the test run
# replays it.
set -euo pipefail
build=$1; seconds=${2:-60}
top=$(cd "$(dirname "$0")/.." && pwd)
printf '%-22s %14s %10s %9s\n' target executions exec/s findings
status=0
for exe in "$build"/fuzz/fuzz_*; do
  [ -f "$exe" ] && [ -x "$exe" ] || continue
  name=$(basename "$exe"); name=${name#fuzz_}
  corpus=$build/corpus/$name findings=$build/findings/$name
  mkdir -p "$corpus" "$findings"
  log=$build/fuzz-$name.log
  # Output of the readers themselves (FFmpeg's complaints) is closed; libFuzzer keeps its own.
  "$exe" -max_total_time="$seconds" -close_fd_mask=3 -rss_limit_mb=4096 -timeout=10 \
    -artifact_prefix="$findings/" "$corpus" "$top/fuzz/seeds/$name" >"$log" 2>&1 || true
  runs=$(grep -oE '^(#[0-9]+|Done [0-9]+)' "$log" | grep -oE '[0-9]+' | tail -n 1 || true)
  found=$(find "$findings" -type f | wc -l)
  rate=$(( ${runs:-0} / (seconds > 0 ? seconds : 1) ))
  printf '%-22s %14s %10s %9s\n' "$name" "${runs:-0}" "$rate" "$found"
  [ "$found" -eq 0 ] || status=1
done
exit $status
