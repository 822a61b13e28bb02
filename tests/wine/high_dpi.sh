#!/usr/bin/env bash
# A high-DPI screen under Wine (LogPixels 192, as Windows at 200 %): the
# panel shows at 404 x 168 from the 2x pictures, centred; clicks land on the
# picture under the pointer (a switch shows its strip, the period selector
# cycles, the help picture opens the info window at 2x, its close picture
# brings the panel back, the close picture ends the program); a drag by the
# background moves the panel with the pointer; the strips stay 236 x 24, 1:1
# with the screen's pixels.
source "$(dirname "$0")/lib.sh"

DESKTOP_SIZE=1920x1200
start_desktop
set_log_pixels 192
make_portable
start_barkeep
windows
[[ "$(size TForm4)" == 404x168 ]] || fail "the panel is $(size TForm4), not 404x168"
[[ "$(position TForm4)" == 758,516 ]] || fail "panel at $(position TForm4), not centred on 1920x1200"
px=758 py=516
wait_logo_gone "$px" "$py" 2
screenshot panel

# Clicks at a point of the panel's 1x layout: twice as far on the screen.
at() { click_panel $(($1 * 2)) $(($2 * 2)); }

# The HP switch (18 x 18 at 7,28): the HP strip, at 1x, 30 px above the panel.
at 16 37
wait_for 30 shown_at TForm2 "$px,$((py - 30))" ||
  fail "the HP switch did not show the HP strip above the panel: $(position TForm2)"
[[ "$(size TForm2)" == 236x24 ]] || fail "the HP strip is $(size TForm2), not 236x24"
# Its channel tag shows the 1x picture pixel for pixel.
wait_for 30 shows_picture $((px + 192)) $((py - 30 + 6)) "$(pictures_at 1)/strip_hp.bmp" 192 6 25 11 ||
  fail "the HP strip is not drawn 1:1 from its picture"

# The HP period selector (51 x 15 at 132,31) cycles through its five periods:
# each click shows another picture there, the fifth the first again.
snap periods $((px + 264)) $((py + 62)) 102 30
for i in 1 2 3 4 5; do
  snap before $((px + 264)) $((py + 62)) 102 30
  at 157 38
  wait_for 30 differs_from before || fail "click $i on the HP period selector changed nothing"
done
! differs_from periods || fail "five clicks did not bring the HP period selector back to its first period"

# A drag by the background's top band moves the panel with the pointer.
drag $((px + 200)) $((py + 8)) $((px + 260)) $((py + 48))
wait_for 30 shown_at TForm4 "$((px + 60)),$((py + 40))" ||
  fail "the panel did not move with the pointer: $(position TForm4)"
px=$((px + 60)) py=$((py + 40))

# Help: the info window at 2x; its close picture (16 x 16 at 768,16) brings
# the panel back.
at 30 72
wait_for 30 shown TForm5 || fail "the help picture did not show the info window"
wait_for 30 hidden TForm4 || fail "the help picture did not hide the panel"
[[ "$(size TForm5)" == 1574x988 ]] || fail "the info window is $(size TForm5), not 1574x988"
ix="$(field TForm5 5)" iy="$(field TForm5 6)"
wait_for 30 shows_picture $((ix + 400)) $((iy + 100)) "$(pictures_at 2)/sheet.bmp" 448 100 200 100 ||
  fail "the info window does not show the 2x instruction sheet at its place"
screenshot help
click_at $((ix + 776 * 2)) $((iy + 24 * 2))
wait_for 30 shown_at TForm4 "$px,$py" || fail "the info window's close picture did not bring the panel back"

# The close picture (16 x 16 at 184,10) ends the program.
at 192 18
wait_for 30 gone TForm4 || fail "the close picture did not end the program"
echo PASS
