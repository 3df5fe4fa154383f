#!/usr/bin/env bash
# The reading of ctest's JUnit reports by scripts/gui_faults.py: a test skipped for want of a
# window or of OpenGL fails the CI run, other skips and passed tests do not; a failure of the
# virtual display may be run again, an assertion's failure may not.
set -u
faults=$(cd "$(dirname "$0")/.." && pwd)/gui_faults.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
report() {  # file cases...: each case "name|status|output"
  local file=$1; shift
  {
    echo '<?xml version="1.0" encoding="UTF-8"?>'
    echo '<testsuite name="t" tests="'$#'">'
    local c name status output
    for c in "$@"; do
      IFS='|' read -r name status output <<<"$c"
      echo "  <testcase name=\"$name\" classname=\"$name\" time=\"0.1\" status=\"$status\">"
      [ "$status" = notrun ] && echo '    <skipped message="SKIP_REGULAR_EXPRESSION_MATCHED"/>'
      [ "$status" = fail ] && echo '    <failure message="Failed"/>'
      echo "    <system-out>$output</system-out>"
      echo "  </testcase>"
    done
    echo '</testsuite>'
  } >"$file"
}
expect() {  # status what command...
  local want=$1 what=$2; shift 2
  "$@" >"$work/out.txt" 2>&1
  local got=$?
  [ "$got" = "$want" ] || { echo "FAILED: $what: exit status $got, not $want"; cat "$work/out.txt"; failed=1; }
}

report "$work/clean.xml" "A.Passes|run|no OpenGL is mentioned, but the test ran" \
  "B.Dxf|notrun|[  SKIPPED ] python3-ezdxf is missing: the DXF reader test does not run"
expect 0 "a run without display skips" python3 "$faults" --display-skips "$work/clean.xml"
for why in "no OpenGL window on this display" "no off-screen OpenGL on this machine" \
           "no window can be shown here" "no window can be activated here" "no display with GLX (run under xvfb-run)"; do
  report "$work/skip.xml" "A.Passes|run|fine" "C.View|notrun|x.cpp:10: Skipped&#10;$why&#10;[  SKIPPED ] C.View"
  expect 1 "a skip \"$why\"" python3 "$faults" --display-skips "$work/clean.xml" "$work/skip.xml"
  grep -q "C.View" "$work/out.txt" || { echo "FAILED: the skipped test is not named"; failed=1; }
done

# The retry: only failures of the display, and only those, are named for a second run.
report "$work/env.xml" "D.Window|fail|qt.qpa.xcb: could not connect to display :99" "A.Passes|run|fine"
expect 0 "a display that refused the connection" python3 "$faults" "$work/env.xml"
grep -qx "D.Window" "$work/out.txt" || { echo "FAILED: D.Window is not named for the retry"; cat "$work/out.txt"; failed=1; }
report "$work/real.xml" "D.Window|fail|qt.qpa.xcb: could not connect to display :99" \
  "E.Assert|fail|x.cpp:3: Failure&#10;Expected equality"
expect 1 "a failed assertion beside a display fault" python3 "$faults" "$work/real.xml"
[ $failed = 0 ] && echo "The reports are read as the CI run needs them."
exit $failed
