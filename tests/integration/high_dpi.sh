#!/usr/bin/env bash
# A high-DPI screen (the X resources say Xft.dpi: 192, as a desktop set to
# 200 % does): the panel shows at 404 x 168 from the 2x pictures, centred;
# clicks land on the picture under the pointer (a switch shows its strip,
# the period selector cycles, the help picture opens the info window at 2x,
# its close picture brings the panel back, the close picture ends the
# program); a drag by the background moves the panel with the pointer; the
# strips stay 236 x 24, 1:1 with the screen's pixels.
source "$(dirname "$0")/lib.sh"

DESKTOP_SIZE=1920x1200
start_desktop
echo "Xft.dpi: 192" | xrdb -merge || fail "xrdb could not set Xft.dpi"
make_portable
start_barkeep
geometry "$PANEL"
[[ "${WIDTH}x$HEIGHT" == 404x168 ]] || fail "the panel is ${WIDTH}x$HEIGHT, not 404x168"
wait_for 20 window_at "$PANEL" 758 516 || fail "panel at $(where_is "$PANEL"), not centred on 1920x1200"
PX=$X PY=$Y
wait_logo_gone "$PX" "$PY" 2
screenshot panel

# Clicks at a point of the panel's 1x layout: twice as far on the screen.
at() { click_panel $(($1 * 2)) $(($2 * 2)); }

# The HP switch (18 x 18 at 7,28): the HP strip, at 1x, 30 px above the panel.
at 16 37
wait_for 20 shown TForm2 || fail "the HP switch did not show the HP strip"
strip="$(visible_window TForm2)"
geometry "$strip"
[[ "${WIDTH}x$HEIGHT" == 236x24 ]] || fail "the HP strip is ${WIDTH}x$HEIGHT, not 236x24"
wait_for 20 window_at "$strip" "$PX" $((PY - 30)) ||
  fail "HP strip at $(where_is "$strip"), panel at $PX,$PY"
# Its channel tag shows the 1x picture pixel for pixel.
wait_for 20 shows_picture $((PX + 192)) $((PY - 30 + 6)) "$(pictures_at 1)/strip_hp.bmp" 192 6 25 11 ||
  fail "the HP strip is not drawn 1:1 from its picture"

# The HP period selector (51 x 15 at 132,31) cycles through its five periods:
# each click shows another picture there, the fifth the first again.
snap periods $((PX + 264)) $((PY + 62)) 102 30
same_as() { ! differs_from "$1"; }
for i in 1 2 3 4 5; do
  snap before $((PX + 264)) $((PY + 62)) 102 30
  at 157 38
  wait_for 20 differs_from before || fail "click $i on the HP period selector changed nothing"
done
same_as periods || fail "five clicks did not bring the HP period selector back to its first period"

# A drag by the background's top band moves the panel with the pointer.
drag $((PX + 200)) $((PY + 8)) $((PX + 260)) $((PY + 48))
wait_for 20 window_at "$PANEL" $((PX + 60)) $((PY + 40)) ||
  fail "the panel did not move with the pointer: $(where_is "$PANEL")"
PX=$((PX + 60)) PY=$((PY + 40))

# Help: the info window at 2x; its close picture (16 x 16 at 768,16) brings
# the panel back.
at 30 72
wait_for 20 shown TForm5 || fail "the help picture did not show the info window"
wait_for 20 hidden TForm4 || fail "the help picture did not hide the panel"
info="$(visible_window TForm5)"
geometry "$info"
[[ "${WIDTH}x$HEIGHT" == 1574x988 ]] || fail "the info window is ${WIDTH}x$HEIGHT, not 1574x988"
wait_for 20 shows_picture $((X + 400)) $((Y + 100)) "$(pictures_at 2)/sheet.bmp" 448 100 200 100 ||
  fail "the info window does not show the 2x instruction sheet at its place"
screenshot help
click_at $((X + 776 * 2)) $((Y + 24 * 2))
wait_for 20 shown TForm4 || fail "the info window's close picture did not bring the panel back"
wait_for 20 window_at "$PANEL" "$PX" "$PY" || fail "the panel came back at $(where_is "$PANEL")"

# The close picture (16 x 16 at 184,10) ends the program.
at 192 18
_ended() { ! kill -0 "$BARKEEP_PID" 2>/dev/null; }
wait_for 20 _ended || fail "the close picture did not end the program"
echo "PASS"
