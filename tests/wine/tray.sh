#!/usr/bin/env bash
# The help picture hides the panel and shows the info window; a right click
# on the tray icon does nothing, a left click brings the panel back.
source "$(dirname "$0")/lib.sh"

start_desktop
make_portable
start_barkeep
windows
panel_at="$(position TForm4)"
icon="$(tray_icon)"
[[ -n "$icon" ]] || fail "no icon in the tray"
wait_logo

click_panel 30 72
wait_for 10 shown TForm5 || fail "the help picture did not show the info window"
wait_for 10 hidden TForm4 || fail "the help picture did not hide the panel"
screenshot help

# shellcheck disable=SC2086
xdotool mousemove $icon
sleep 0.3
xdotool click 3
sleep 1
hidden TForm4 || fail "a right click on the tray icon showed the panel"
xdotool click 1
wait_for 10 shown_at TForm4 "$panel_at" || fail "a click on the tray icon did not bring the panel back at $panel_at"
screenshot back
echo PASS
