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
click_panel 16 37
wait_for 5 shown TForm2 || fail "the HP switch did not show the HP strip"
geometry "$(visible_window TForm2)"
[[ "$X,$Y" == "$PX,$((PY - 30))" ]] || fail "HP strip at $X,$Y, panel at $PX,$PY"
[[ -z "$(visible_window TForm3)" ]] || fail "the MP strip showed too"
screenshot hp-on

# Drag the panel by its background (the dark band at the top).
xdotool mousemove $((PX + 100)) $((PY + 4)) mousedown 1
for step in 1 2 3 4; do
  sleep 0.1
  xdotool mousemove $((PX + 100 + 15 * step)) $((PY + 4 + 10 * step))
done
sleep 0.2
xdotool mouseup 1
wait_for 5 sh -c "xdotool getwindowgeometry $PANEL | grep -q 'Position: $((PX + 60)),$((PY + 40)) '" ||
  fail "the panel did not move by the drag: $(xdotool getwindowgeometry "$PANEL" | tr '\n' ' ')"
PX=$((PX + 60)) PY=$((PY + 40))
click_panel 16 37
wait_for 5 hidden TForm2 || fail "the HP switch did not hide the strip"
click_panel 16 37
wait_for 5 shown TForm2 || fail "the HP strip did not come back"
geometry "$(visible_window TForm2)"
[[ "$X,$Y" == "$PX,$((PY - 30))" ]] || fail "after the move: HP strip at $X,$Y, panel at $PX,$PY"
xprop -id "$(visible_window TForm2)" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE ||
  fail "the HP strip shown again is not on top"

# Ctrl+S while the panel is in front: the own-window guard writes nothing.
focus "$PANEL"
xdotool key ctrl+s
sleep 1
[[ ! -e "$APP/config.ini" ]] || fail "Ctrl+S with the panel in front wrote config.ini"

# Help: hover the plain picture, click its highlighted copy.
click_panel 20 70
wait_for 5 hidden TForm4 || fail "the help picture did not hide the panel"
[[ -n "$(visible_window TForm5)" ]] || fail "the help picture did not show the info window"
screenshot help

tray_icon() { xdotool search --onlyvisible --classname '^barkeep$' 2>/dev/null | head -n1; }
click_tray_icon() {
  local icon
  icon="$(tray_icon)"
  [[ -n "$icon" ]] || fail "no tray icon"
  geometry "$icon"
  ((WIDTH >= 16 && HEIGHT >= 16)) || fail "tray icon is ${WIDTH}x$HEIGHT"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) click 1
}
click_tray_icon
wait_for 5 shown TForm4 || fail "the tray click did not bring the panel back"
geometry "$PANEL"
[[ "$X,$Y" == "$PX,$PY" ]] || fail "the panel came back at $X,$Y, not $PX,$PY"
screenshot tray

# The tray restarts: the icon comes back and still brings the panel back.
stop_tray
wait_for 5 sh -c '! xdotool search --onlyvisible --classname "^barkeep\$" | grep -q .' ||
  fail "the tray icon outlived the tray"
start_tray
wait_for 5 sh -c 'xdotool search --onlyvisible --classname "^barkeep\$" | grep -q .' ||
  fail "the tray icon did not come back after the tray restarted"
click_panel 20 70
wait_for 5 hidden TForm4 || fail "the help picture did not hide the panel again"
click_tray_icon
wait_for 5 shown TForm4 || fail "the new tray icon did not bring the panel back"
echo "PASS"
