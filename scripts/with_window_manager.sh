#!/usr/bin/env bash
# Runs a command on the display $DISPLAY with a light window manager (openbox) running, as a
# desktop session has one: it gives the keyboard focus back to the window below a dialog that
# closes. The window manager is stopped when the command ends; the command's exit status is
# returned.
#   with_window_manager.sh COMMAND [ARGS...]
set -u
wm=
if command -v openbox >/dev/null; then
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  # Ready when it names itself on the root window (at most five seconds).
  for _ in $(seq 50); do
    if command -v xprop >/dev/null; then
      xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    else
      sleep 0.5
      break
    fi
    sleep 0.1
  done
  kill -0 "$wm" 2>/dev/null || { echo "with_window_manager.sh: openbox did not start" >&2; exit 1; }
else
  echo "with_window_manager.sh: openbox is not installed (bash scripts/deps.sh installs it)" >&2
  exit 1
fi
"$@"
status=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
exit $status
