#!/usr/bin/env bash
# Builds in Release and runs every benchmark in build/bin/bench_*. Extra arguments go to each
# benchmark (e.g. --benchmark_filter=Update).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
bash tools/build.sh
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
for b in build/bin/bench_*; do
  [ -x "$b" ] || continue
  echo "== $b"
  "$b" "$@"
done
