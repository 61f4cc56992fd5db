#!/usr/bin/env bash
# Installs what is missing, builds the game (only the skidpatrol executable: the tests and
# benchmarks are built by tools/test.sh), and starts it. Without a display the game runs
# headless and says so. Arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
JOBS=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$JOBS" --target skidpatrol
exec build/bin/skidpatrol "$@"
