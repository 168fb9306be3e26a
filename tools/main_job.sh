#!/usr/bin/env bash
# The suite's main job on a build folder: makes the sample walk once, then on a desktop opens
# Markora with both recordings; without a display it runs the whole pipeline headless and
# prints where each result went.
set -euo pipefail
build=$1; shift
top=$(cd "$(dirname "$0")/.." && pwd)
bin=$build/bin
samples=$top/data/samples
out=$top/data/pipeline

if [ ! -f "$samples/walk2_truth.csv" ]; then
  echo "Making the sample walk recordings in $samples ..."
  "$bin/walkgen" --out "$samples" >/dev/null
fi

if [ -n "${DISPLAY:-}" ]; then
  exec "$bin/markora" "$samples/walk1.avi" "$samples/walk2.avi"
fi

mkdir -p "$out"
echo "No display: running the pipeline headless."
"$bin/markora" --batch --open1 "$samples/walk1.avi" --open2 "$samples/walk2.avi" \
  --segment --find-samples --lock --save-labels "$out/walk.sks" --export "$out/data_an" --status
echo "Label sequence file:   $out/walk.sks"
echo "Joint-track files:     $out/data_an/markora1.skd $out/data_an/markora2.skd"

"$bin/analyser" --render "$out/graphs.png" "$out/data_an/markora1.skd" "$out/data_an/markora2.skd"
echo "Analyser graphs:       $out/graphs.png"
for n in 1 2; do
  "$bin/analyser" --table "$out/table$n.csv" "$out/data_an/markora$n.skd"
done
echo "Analyser tables:       $out/table1.csv $out/table2.csv"
"$bin/analyser" --cycles "$out/cycles" --left "$out/data_an/markora1.skd" --right "$out/data_an/markora2.skd" --same-clock
echo "Gait cycles:           $out/cycles/report.pdf and its tables (kinematics, events, cycles, parameters .csv)"

"$bin/skelvio" --convert "$out/data_an/markora1.skd" "$out/walk.ska"
echo "Skelvio animation:     $out/walk.ska"
xvfb-run -a -s "-screen 0 1280x1024x24" "$bin/skelvio" --render "$out/skeleton.png" --ska "$out/walk.ska" --ticks 25
echo "Skelvio picture:       $out/skeleton.png"
