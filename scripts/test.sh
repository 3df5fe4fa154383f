#!/usr/bin/env bash
# Checks the layout of the sources, then builds everything and runs every test: a normal build,
# a build with AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz targets for a
# bounded time.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/deps.sh
jobs=$(nproc)

# Every C and C++ source is laid out by the repository's .clang-format, checked before anything
# is built.
echo "== formatting"
bash scripts/check_format.sh

# The GUI tests (ctest label "gui": they open windows with OpenGL) share one virtual display
# and run at most four at a time. A GUI test that failed through a fault of the test
# environment (the virtual display refused a connection, or the leak checker's exit-time tracer
# crashed while Mesa's and Qt's threads ended, after every assertion passed) is run again, once,
# and named; any other failure fails the run.
gui_jobs=4
run_gui_tests() {  # dir
  local dir=$1
  local display=()
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    display=(xvfb-run -a -s "-screen 0 1280x1024x24")
  fi
  local report
  report="$(cd "$dir" && pwd)/Testing/gui-report.xml"
  if "${display[@]}" ctest --test-dir "$dir" --output-on-failure -L gui -j "$gui_jobs" --output-junit "$report"; then
    return 0
  fi
  local again
  again=$(python3 scripts/gui_faults.py "$report") || return 1
  echo "== GUI tests run again after a fault of the test environment:"
  printf '  %s\n' $again
  "${display[@]}" ctest --test-dir "$dir" --output-on-failure -L gui -R "$(python3 scripts/gui_faults.py --pattern "$report")"
}

run_suite() {  # dir, extra cmake args...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  # The tests without windows run on Qt's off-screen platform, each once.
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure -j "$jobs" -LE gui
  run_gui_tests "$dir"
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
