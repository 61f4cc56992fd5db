#!/usr/bin/env bash
# Installs what is missing, builds, runs the whole test suite with ctest, then the
# engine's tests once more under AddressSanitizer + UndefinedBehaviorSanitizer.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
JOBS=$(nproc 2>/dev/null || echo 2)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
bash tools/build.sh
ctest --test-dir build --output-on-failure -j"$JOBS"
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSP_SANITIZE=ON -DSP_ENGINE_ONLY=ON \
      -DSP_BUILD_BENCH=OFF >/dev/null
cmake --build build-asan -j"$JOBS"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$JOBS"
