#!/usr/bin/env bash
# Runs a command as an X11 client of XWayland under Weston:
#   with_weston.sh COMMAND...
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../lib/weston.sh"
start_weston
"$@"
