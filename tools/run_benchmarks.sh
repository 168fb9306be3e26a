#!/usr/bin/env bash
# Runs every benchmark executable of a build folder; each prints its table and its ratios.
# Extra arguments go to each executable (e.g. --benchmark_filter=Segment).
set -euo pipefail
build=$1; shift
shopt -s nullglob
ran=0
for exe in "$build"/bench/bench_*; do
  [ -f "$exe" ] && [ -x "$exe" ] || continue
  echo "== $(basename "$exe")"
  if [ -n "${DISPLAY:-}" ]; then
    "$exe" "$@"
  else  # the OpenGL benchmarks need an X server
    xvfb-run -a -s "-screen 0 1600x1200x24" "$exe" "$@"
  fi
  ran=1
  echo
done
[ "$ran" = 1 ] || echo "no benchmarks built yet"
