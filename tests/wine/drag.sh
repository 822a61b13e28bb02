#!/usr/bin/env bash
# Mouse on the windows under Wine: a click on the CP switch shows the CP
# strip above the panel; the strip follows a drag by its tag and takes the
# reference colour where it is released, leaving the focus where it was; the
# wheel moves its marker; the panel follows a drag by its background. A
# long, fast drag of the tag (500 pixels in one movement) leaves the strip
# where the button was let go, and the panel's next click acts.
source "$(dirname "$0")/lib.sh"

readonly ROOT=5649426 # the desktop painted rgb(0x12, 0x34, 0x56)

start_desktop
make_portable
start_barkeep
wait_logo

click_panel 12 16
windows
px="$(field TForm4 5)" py="$(field TForm4 6)"
wait_for 30 shown_at TForm1 "$px,$((py - 30))" || fail "the CP switch did not show the strip above the panel"

# Reference swatch of CP: sLabel2, 15 x 9 at 82, 16 on the panel.
swatch() {
  # shellcheck disable=SC2046
  pixel $(panel_point 89 20)
}
swatch_is() { [[ "$(swatch)" == "$1" ]]; }
! swatch_is "$ROOT" || fail "the swatch shows the desktop colour before any capture"

# Paint the desktop, then drag the strip by its tag 200 pixels up: the
# release on the strip takes the colour beside the marker, the desktop's.
printf 'P6\n1 1\n255\n\x12\x34\x56' >"$WORK/root.ppm"
display -window root "$WORK/root.ppm" >/dev/null 2>&1 || true
desktop_painted() { [[ "$(pixel 5 5)" == "$ROOT" ]]; }
wait_for 30 desktop_painted || fail "the desktop could not be painted"
sx=$px sy=$((py - 30))
drag $((sx + 204)) $((sy + 11)) $((sx + 204)) $((sy - 189))
sy=$((sy - 200))
wait_for 30 shown_at TForm1 "$sx,$sy" || fail "the CP strip did not follow the drag: $(position TForm1)"
wait_for 30 swatch_is "$ROOT" || fail "the release did not take the reference colour: swatch $(swatch)"
in_front TForm4 || fail "the strip took the focus from the panel: $(foreground) in front"
screenshot strip-dragged

# Five wheel notches up over the strip move its marker from 160 to 165: its
# black line (column 6 of the marker, rows 8..15 of the strip) moves along,
# a column a notch.
line_at() { [[ "$(pixel "$1" $((sy + 12)))" == 0 ]]; }
line_at $((sx + 160 + 6)) || fail "no marker line at $((sx + 160 + 6))"
for notch in 1 2 3 4 5; do
  click_at $((sx + 204)) $((sy + 11)) 4
  wait_for 30 line_at $((sx + 160 + notch + 6)) || fail "wheel notch $notch did not move the marker"
done
! line_at $((sx + 160 + 6)) || fail "the marker line is still at 160"
swatch_is "$ROOT" || fail "the wheel took another reference colour: $(swatch)"
screenshot wheel

# The panel moves by its background.
drag $((px + 100)) $((py + 4)) $((px - 100)) $((py - 96))
wait_for 30 shown_at TForm4 "$((px - 200)),$((py - 100))" ||
  fail "the panel did not follow the drag: $(position TForm4)"
swatch_is "$ROOT" || fail "the panel does not show its swatch after the move"
px=$((px - 200)) py=$((py - 100))

# 500 pixels down in one motion and the release at once, and back up: the
# strip stops at each release and stays when the pointer goes on.
for dy in 500 -500 500; do
  drag_at_once $((sx + 204)) $((sy + 11)) $((sx + 204)) $((sy + 11 + dy))
  sy=$((sy + dy))
  wait_for 30 shown_at TForm1 "$sx,$sy" || fail "the CP strip did not land at the release: $(position TForm1)"
  pointer_to $((sx + 300)) $((sy + 100))
  holds_for 1 shown_at TForm1 "$sx,$sy" || fail "the CP strip went on after the release: $(position TForm1)"
done
screenshot long-drag
# The next click on the panel is the panel's: the CP switch hides the strip.
click_panel 12 16
wait_for 30 hidden TForm1 || fail "the click on the CP switch after the long drag did nothing"
shown_at TForm4 "$px,$py" || fail "the panel moved with the click: $(position TForm4)"
echo PASS
