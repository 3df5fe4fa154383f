#!/usr/bin/env bash
# Builds everything and runs every test: a normal build, a build with AddressSanitizer and
# UndefinedBehaviorSanitizer, and the fuzz targets for a bounded time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/deps.sh
jobs=$(nproc)

run_suite() {  # dir, extra cmake args...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  # GUI tests need a display; they run under a virtual one. A test that fails is run again,
  # up to three runs: with hundreds of test processes at once, a connection to the virtual
  # display can fail, and the leak checker's own exit-time tracer can crash while Mesa's and
  # Qt's threads end, both after every assertion passed.
  if command -v xvfb-run >/dev/null; then
    xvfb-run -a ctest --test-dir "$dir" --output-on-failure -j "$jobs" --repeat until-pass:3
  else
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --repeat until-pass:3
  fi
}

echo "== normal build"
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo
echo "== sanitizer build"
# Mesa's software renderer draws on the calling thread here (LP_NUM_THREADS=0), so that no
# renderer thread is still ending when the leak checker stops the process at exit.
LP_NUM_THREADS=0 ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  run_suite build-asan -DCMAKE_BUILD_TYPE=Debug -DTARVEL_SANITIZE=ON -DTARVEL_BENCH=OFF
if [ -f fuzz/CMakeLists.txt ]; then
  echo "== fuzz targets"
  bash scripts/fuzz.sh "${TARVEL_FUZZ_SECONDS:-60}"
fi
echo "All test suites passed."
