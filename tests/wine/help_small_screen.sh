#!/usr/bin/env bash
# 200 % (LogPixels 192) on a 1280 x 1024 screen: the 2x help (1574 x 988)
# does not fit, so it shows at 1x, wholly on the screen. Its close picture,
# Esc and a close request (WM_CLOSE, what Alt+F4 and a task manager send;
# Wine on this test desktop makes nothing of an Alt+F4 typed into a window it
# leaves unmanaged) each close it and bring the panel back; Esc toggles
# nothing while it does.
source "$(dirname "$0")/lib.sh"

DESKTOP_SIZE=1280x1024
start_desktop
set_log_pixels 192
make_portable
start_barkeep
windows
[[ "$(size TForm4)" == 404x168 ]] || fail "the panel is $(size TForm4), not 404x168"
px="$(field TForm4 5)" py="$(field TForm4 6)"
wait_logo_gone "$px" "$py" 2
# The monitoring picture (at 1x 65,63), to see that Esc toggles nothing.
snap paused $((px + 130)) $((py + 126)) 80 28

open_help() {
  click_panel 60 144
  wait_for 30 shown TForm5 || fail "the help picture did not show the info window"
  wait_for 30 hidden TForm4 || fail "the help picture did not hide the panel"
  [[ "$(size TForm5)" == 787x494 ]] || fail "the help is $(size TForm5), not 787x494 at 1x"
  ix="$(field TForm5 5)" iy="$(field TForm5 6)"
  ((ix >= 0 && iy >= 0 && ix + 787 <= 1280 && iy + 494 <= 1024)) ||
    fail "the help at $ix,$iy is not wholly on the screen"
  wait_for 30 in_front TForm5 || fail "the help did not come to the front"
}
closed() { shown_at TForm4 "$px,$py" && hidden TForm5; }

open_help
screenshot help
click_at $((ix + 776)) $((iy + 24))
wait_for 30 closed || fail "the close picture did not close the help"
wait_for 30 in_front TForm4 || fail "the close picture did not bring the panel forward"

open_help
x_focus_on_help() { xprop -id "$(x_focus)" WM_CLASS 2>/dev/null | grep -qi '"barkeep.exe"'; }
wait_for 30 x_focus_on_help || fail "the help did not get the X input focus"
keys Escape
wait_for 30 closed || fail "Esc did not close the help"

open_help
wt close TForm5 >/dev/null || fail "no help window to ask to close"
wait_for 30 closed || fail "a close request did not close the help"
! differs_from paused || fail "Esc on the help toggled monitoring"
echo PASS
