#!/usr/bin/env bash
# The structure the sources keep, checked beside their layout: no function of the program's
# code longer than the limit without a "Kept whole:" reason (long_functions.py), and no circle
# of includes across folders (include_cycles.py). Both run and both are reported; the exit
# status is 1 when either rule is broken.
#   check_structure.sh [TOP]   (default: the repository)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
top=${1:-$(dirname "$here")}
status=0
python3 "$here/long_functions.py" "$top" || status=1
python3 "$here/include_cycles.py" --root "$top" || status=1
exit $status
