#!/usr/bin/env bash
# Runs a command on a fresh Xvfb display with no window manager:
#   with_bare_display.sh COMMAND...
source "$(dirname "$0")/lib.sh"
fdfile="$WORK/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fdfile" >"$WORK/xvfb.log" 2>&1 &
PIDS+=($!)
# Xvfb writes the display number and a newline once it accepts clients.
wait_for 10 sh -c "tail -c1 '$fdfile' | grep -q '^\$'" || fail "no display"
DISPLAY=":$(head -n1 "$fdfile")"
export DISPLAY
"$@"
