#!/usr/bin/env bash
# The structure check fails on a tree that breaks one of its rules and passes on one that keeps
# them: crafted trees with an include circle across two folders, with one inside a folder above
# and within its ceiling, with a function over the length limit, and the same function with its
# reason.
set -u
check=$(cd "$(dirname "$0")/.." && pwd)/check_structure.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
expect() {  # status tree what
  local want=$1 tree=$2 what=$3
  bash "$check" "$tree" >"$work/out.txt" 2>&1
  local got=$?
  if [ "$got" != "$want" ]; then
    echo "FAILED: $what: exit status $got, not $want"; cat "$work/out.txt"; failed=1
  fi
}
# A long function: a body of n statement lines.
function_of() {  # name lines
  echo "int $1(int x) {"
  for ((i = 0; i < $2; ++i)); do echo "  x += $i;"; done
  echo "  return x;"
  echo "}"
}

# Two units in two folders that include each other's header.
t=$work/circle
mkdir -p "$t/lib/include/lib" "$t/lib/src/one" "$t/lib/src/two"
printf '#pragma once\nint A();\n' >"$t/lib/include/lib/a.h"
printf '#pragma once\nint B();\n' >"$t/lib/include/lib/b.h"
printf '#include "lib/a.h"\n#include "lib/b.h"\nint A() { return B(); }\n' >"$t/lib/src/one/a.cpp"
printf '#include "lib/b.h"\n#include "lib/a.h"\nint B() { return 1; }\nint C() { return A(); }\n' >"$t/lib/src/two/b.cpp"
expect 1 "$t" "an include circle across two folders"
grep -q "one" "$work/out.txt" && grep -q "two" "$work/out.txt" || { echo "FAILED: the circle's folders are not named"; cat "$work/out.txt"; failed=1; }
# The same two units, the second no longer including the first: no circle.
printf '#include "lib/b.h"\nint B() { return 1; }\n' >"$t/lib/src/two/b.cpp"
expect 0 "$t" "the circle broken"

# Two units in one folder that include each other's header: above the ceiling of 0 of a top
# folder that the script does not name (lib/), within that of 4 units of app/.
for top in lib app; do
  t=$work/infolder-$top
  mkdir -p "$t/$top/include/$top" "$t/$top/src/one"
  printf '#pragma once\nint A();\n' >"$t/$top/include/$top/a.h"
  printf '#pragma once\nint B();\n' >"$t/$top/include/$top/b.h"
  printf '#include "%s/a.h"\n#include "%s/b.h"\nint A() { return B(); }\n' "$top" "$top" >"$t/$top/src/one/a.cpp"
  printf '#include "%s/b.h"\n#include "%s/a.h"\nint B() { return 1; }\nint C() { return A(); }\n' "$top" "$top" \
    >"$t/$top/src/one/b.cpp"
done
expect 1 "$work/infolder-lib" "a circle of two units inside one folder above its ceiling"
grep -q "above the ceiling of 0" "$work/out.txt" || { echo "FAILED: the ceiling is not named"; cat "$work/out.txt"; failed=1; }
expect 0 "$work/infolder-app" "a circle of two units inside one folder within its ceiling"

# A function of 130 lines in the program's code fails; 110 lines, or its reason above it, pass;
# the same function in a tests folder is not the program's code.
t=$work/long
mkdir -p "$t/lib/src" "$t/lib/tests"
function_of Long 130 >"$t/lib/src/long.cpp"
expect 1 "$t" "a function of 133 lines"
grep -q "long.cpp" "$work/out.txt" || { echo "FAILED: the long function's file is not named"; cat "$work/out.txt"; failed=1; }
function_of Short 110 >"$t/lib/src/long.cpp"
expect 0 "$t" "a function of 113 lines"
{ echo "// Kept whole: one table of steps, read top to bottom."; function_of Long 130; } >"$t/lib/src/long.cpp"
expect 0 "$t" "a long function with its reason"
rm "$t/lib/src/long.cpp"
function_of Long 130 >"$t/lib/tests/long_test.cpp"
expect 0 "$t" "a long function of a test"
[ $failed = 0 ] && echo "The structure check fails on each broken rule and passes otherwise."
exit $failed
