#!/usr/bin/env bash
# Starts the real program with a stored thin-walled and a stored massive document and checks
# that after a few seconds it still runs and has written no error; then ends it.
set -u
program=$1
fixture_tool=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$fixture_tool" "$work/ipe.tvt" "$work/ipe.tvm" || { echo "fixtures not written"; exit 1; }
export XDG_CONFIG_HOME="$work/config"
run() {
  "$program" "$work/ipe.tvt" "$work/ipe.tvm" >"$work/out.txt" 2>"$work/err.txt" &
  pid=$!
  sleep 3
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"; code=$?
    echo "the program ended by itself (exit code $code)"; cat "$work/err.txt"; exit 1
  fi
  kill -TERM "$pid"; wait "$pid" 2>/dev/null
}
if [ -n "${DISPLAY:-}" ]; then
  run
elif command -v xvfb-run >/dev/null; then
  exec xvfb-run -a bash "$0" "$@"
else
  export QT_QPA_PLATFORM=offscreen
  run
fi
# Qt's own warnings about the platform are not errors of the program.
if grep -v -e '^QStandardPaths' -e 'propagateSizeHints' "$work/err.txt" | grep -qi -e error -e fail -e assert; then
  echo "errors on the console:"; cat "$work/err.txt"; exit 1
fi
echo "Tarvel started with a thin-walled and a massive document and ran without error."
