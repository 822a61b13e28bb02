#!/usr/bin/env bash
# Runs a command on a fresh Xvfb display with openbox: with_desktop.sh COMMAND...
source "$(dirname "$0")/lib.sh"
start_desktop
"$@"
