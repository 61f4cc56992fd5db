#!/usr/bin/env bash
# The README's test command and the CI run: installs what is missing, checks the folder
# rules, builds the whole game once with AddressSanitizer + UndefinedBehaviorSanitizer and
# warnings as errors (-O1, line tables only: the build that fits a 2-core machine), and runs
# the whole suite in it. Exits non-zero on any failure. Why one build and not two:
# docs/ARCHITECTURE.md, "Tests and CI". The Release build for playing is tools/build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh
JOBS=$(nproc 2>/dev/null || echo 2)
BUILD=${SP_TEST_BUILD_DIR:-build-ci}
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
bash tools/check-includes.sh
bash tools/format.sh --check
# Ninja keeps both cores busy across targets; a build folder made by another generator is
# made anew. Unity batches: see docs/ARCHITECTURE.md, "Tests and CI".
if [ -f "$BUILD/CMakeCache.txt" ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$BUILD/CMakeCache.txt"; then
  rm -rf "$BUILD"
fi
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
      -DSP_SANITIZE=ON -DSP_WERROR=ON -DSP_BUILD_BENCH=OFF -DSP_LINK_LLD=ON \
      -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE="${SP_UNITY_BATCH:-16}" >/dev/null
cmake --build "$BUILD" -j"$JOBS"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir "$BUILD" --output-on-failure -j"$JOBS"
