#!/usr/bin/env bash
# Builds the program and starts it; arguments go to the program.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
bash scripts/deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
if [ -x build/bin/Tarvel ]; then
  exec build/bin/Tarvel "$@"
fi
echo "The desktop program is not part of this build yet; the libraries and tests are built in build/."
