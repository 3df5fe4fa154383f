#!/usr/bin/env bash
# Checks the layout and the structure of the sources, then builds everything and runs every
# test: a normal build (its solver tests once more on the portable path, and the check of its
# install and Debian package), a build with AddressSanitizer and UndefinedBehaviorSanitizer,
# and the fuzz targets for a bounded time (TARVEL_FUZZ_SECONDS each, 60 by default).
# With CI=true a test skipped for want of a window or of OpenGL fails the run.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/deps.sh
jobs=$(nproc)

# Every C and C++ source is laid out by the repository's .clang-format, checked before anything
# is built.
echo "== formatting"
bash scripts/check_format.sh
# No function over the length limit without its reason, no include circle across folders.
echo "== structure"
bash scripts/check_structure.sh

# The GUI tests (ctest label "gui": they open windows with OpenGL) run in four shards, each on
# a virtual display of its own with a window manager (openbox, as a desktop has one: without it
# the keyboard focus falls to the root window whenever a dialog closes), one test at a time per
# display: the windows of one test never take the activation or the focus from another's. A
# GUI test that failed through a fault of the test environment (the virtual display refused a
# connection, or the leak checker's exit-time tracer crashed while Mesa's and Qt's threads
# ended, after every assertion passed) is run again and named (up to three rounds, each only
# for such faults); any other failure fails the run. On a desktop (DISPLAY set) they run one at a time on that display.
gui_shards=4
gui_display() {  # command...
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x1024x24" bash scripts/with_window_manager.sh "$@"
  else
    "$@"
  fi
}
run_gui_shard() {  # dir shard shards report
  local dir=$1 shard=$2 shards=$3 report=$4 attempt
  # A virtual display that could not be started (two started at once took the same number)
  # leaves no report: the shard is started again.
  for attempt in 1 2 3; do
    rm -f "$report"
    gui_display ctest --test-dir "$dir" --output-on-failure -L gui -I "$shard,,$shards" --output-junit "$report" \
      && return 0
    [ -s "$report" ] && return 1
    sleep $((attempt * 2))
  done
  return 1
}
run_gui_tests() {  # dir
  local dir=$1 out shards=$gui_shards
  out="$(cd "$dir" && pwd)/Testing"
  mkdir -p "$out"
  [ -n "${DISPLAY:-}" ] && shards=1
  local pids=() reports=() k
  for ((k = 1; k <= shards; ++k)); do
    reports+=("$out/gui-report-$k.xml")
    run_gui_shard "$dir" "$k" "$shards" "$out/gui-report-$k.xml" >"$out/gui-log-$k.txt" 2>&1 &
    pids+=($!)
    sleep 2  # xvfb-run -a takes the first free display number: one display at a time
  done
  local failed=0
  for ((k = 1; k <= shards; ++k)); do
    wait "${pids[k - 1]}" || failed=1
    echo "== GUI tests, shard $k of $shards"
    cat "$out/gui-log-$k.txt"
  done
  for r in "${reports[@]}"; do
    [ -s "$r" ] || { echo "== GUI tests: a shard left no report ($r)"; return 1; }
  done
  if [ $failed = 0 ]; then
    no_display_skips "${reports[@]}"
    return
  fi
  # Only tests whose every failure is a named fault of the environment run again, each time
  # those of the last round; a round whose failures are not all such faults fails the run. The
  # leak checker's tracer can crash again in the next round (a few in a hundred runs under
  # load), so there are up to three rounds.
  local again last=("${reports[@]}") retries=() round
  for round in 1 2 3; do
    again=$(python3 scripts/gui_faults.py "${last[@]}") || return 1
    echo "== GUI tests run again (round $round) after a fault of the test environment:"
    printf '  %s\n' $again
    local retry="$out/gui-retry-report-$round.xml"
    retries+=("$retry")
    if gui_display ctest --test-dir "$dir" --output-on-failure -L gui --output-junit "$retry" \
      -R "$(python3 scripts/gui_faults.py --pattern "${last[@]}")"; then
      no_display_skips "${reports[@]}" "${retries[@]}"
      return
    fi
    last=("$retry")
  done
  return 1
}

# In CI a test that skipped because it found no window or no OpenGL fails the run: a fault of
# the display must not pass as a skipped test.
no_display_skips() {  # report...
  [ "${CI:-}" = true ] || return 0
  python3 scripts/gui_faults.py --display-skips "$@"
}

run_suite() {  # dir, extra cmake args...
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  # The tests without windows run on Qt's off-screen platform, each once (the install check
  # alone, after them).
  local report
  report="$(cd "$dir" && pwd)/Testing/report.xml"
  QT_QPA_PLATFORM=offscreen ctest --test-dir "$dir" --output-on-failure -j "$jobs" -LE 'gui|install' \
    --output-junit "$report"
  no_display_skips "$report"
  run_gui_tests "$dir"
}

echo "== normal build"
run_suite build -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The tests of the solver and of the massive library (ctest label "solver") once more on the
# solver's portable path (inner products in long double, the plain loops), which a processor with
# AVX2 never takes otherwise.
echo "== solver tests on the portable path"
TARVEL_SOLVER_PORTABLE=1 QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$jobs" -L solver \
  -LE 'gui|install'
# The installed program: in a prefix, moved, and from its Debian package.
echo "== install"
ctest --test-dir build --output-on-failure -L install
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
