#!/usr/bin/env bash
# The panel after its logo: the HP switch shows the HP strip 30 px above the
# panel; a drag by the background moves the panel and the strip follows at the
# next switch-on; Ctrl+S with the panel in front writes nothing; the help
# picture hides the panel and a click on the tray icon brings it back, also
# after the tray has restarted.
source "$(dirname "$0")/lib.sh"

start_desktop tray
make_portable
start_barkeep
wait_logo

geometry "$PANEL"
PX=$X PY=$Y
strip_at() { [[ -n "$(visible_window TForm2)" ]] && window_at "$(visible_window TForm2)" "$@"; }
click_panel 16 37
wait_for 20 shown TForm2 || fail "the HP switch did not show the HP strip"
wait_for 20 strip_at "$PX" $((PY - 30)) ||
  fail "HP strip at $(where_is "$(visible_window TForm2)"), panel at $PX,$PY"
[[ -z "$(visible_window TForm3)" ]] || fail "the MP strip showed too"
screenshot hp-on

# Drag the panel by its background (the dark band at the top).
drag $((PX + 100)) $((PY + 4)) $((PX + 160)) $((PY + 44))
wait_for 20 window_at "$PANEL" $((PX + 60)) $((PY + 40)) ||
  fail "the panel did not move by the drag: $(where_is "$PANEL")"
PX=$((PX + 60)) PY=$((PY + 40))
click_panel 16 37
wait_for 20 hidden TForm2 || fail "the HP switch did not hide the strip"
click_panel 16 37
wait_for 20 shown TForm2 || fail "the HP strip did not come back"
wait_for 20 strip_at "$PX" $((PY - 30)) ||
  fail "after the move: HP strip at $(where_is "$(visible_window TForm2)"), panel at $PX,$PY"
strip_on_top() { xprop -id "$(visible_window TForm2)" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
wait_for 20 strip_on_top || fail "the HP strip shown again is not on top"

# Ctrl+S while the panel is in front: the own-window guard writes nothing.
# The help click after it reaches barkeep after the key, so once the click
# has hidden the panel, a save would have been written.
focus "$PANEL"
keys ctrl+s
click_panel 20 70
wait_for 20 hidden TForm4 || fail "the help picture did not hide the panel"
[[ ! -e "$APP/config.ini" ]] || fail "Ctrl+S with the panel in front wrote config.ini"
[[ -n "$(visible_window TForm5)" ]] || fail "the help picture did not show the info window"
screenshot help

click_tray_icon() {
  local icon
  wait_window icon classname '^barkeep$' || fail "no tray icon"
  geometry "$icon"
  ((WIDTH >= 16 && HEIGHT >= 16)) || fail "tray icon is ${WIDTH}x$HEIGHT"
  click_at $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
}
click_tray_icon
wait_for 20 shown TForm4 || fail "the tray click did not bring the panel back"
wait_for 20 window_at "$PANEL" "$PX" "$PY" ||
  fail "the panel came back at $(where_is "$PANEL"), not $PX,$PY"
screenshot tray

# The tray restarts: the icon comes back and still brings the panel back.
stop_tray
wait_no_window classname '^barkeep$' || fail "the tray icon outlived the tray"
start_tray
wait_window icon classname '^barkeep$' || fail "the tray icon did not come back after the tray restarted"
click_panel 20 70
wait_for 20 hidden TForm4 || fail "the help picture did not hide the panel again"
click_tray_icon
wait_for 20 shown TForm4 || fail "the new tray icon did not bring the panel back"
echo "PASS"
