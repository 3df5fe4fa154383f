#!/usr/bin/env bash
# Builds the program and starts it on the user's display; arguments (document files) go to the
# program. Without a display it says how to start the program under a virtual one.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
if [ ! -x build/bin/Tarvel ]; then
  echo "The desktop program was not built (Qt 6 Widgets missing?); the libraries and tests are in build/." >&2
  exit 1
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "There is no display to open the main window on. Start the program on a desktop session," >&2
  echo "or under a virtual display:" >&2
  echo "  xvfb-run -a $top/build/bin/Tarvel $*" >&2
  exit 2
fi
exec build/bin/Tarvel "$@"
