#!/usr/bin/env bash
# The suite's main job on a build folder: on a desktop, Markora on the sample walk; without a
# display, the whole pipeline headless, printing where each result went.
set -euo pipefail
build=$1; shift
echo "Built programs:"
ls "$build/bin" 2>/dev/null || echo "  (none yet)"
