#!/usr/bin/env bash
# Start-up: the six windows with their classes, captions and visibility; the
# panel centred on the desktop, on top and without a frame.
source "$(dirname "$0")/lib.sh"

start_desktop
make_portable
start_barkeep
sleep 0.5

for n in 1 2 3 4 5 6; do
  w="$(xdotool search --class "^TForm$n\$" | head -n1)"
  [[ -n "$w" ]] || fail "no window of class TForm$n"
  xprop -id "$w" WM_CLASS | grep -q "= \"TForm$n\", \"TForm$n\"\$" ||
    fail "TForm$n: WM_CLASS is $(xprop -id "$w" WM_CLASS)"
  name="$(xdotool getwindowname "$w")"
  if ((n == 6)); then
    [[ "$name" == Form6 ]] || fail "TForm6 caption is '$name'"
  else
    [[ "$name" =~ ^(0|[1-9][0-9]{0,5})$ ]] || fail "TForm$n caption '$name' is not a number 0..999999"
  fi
done

# Only the panel is on screen; the CP strip is shown but outside the desktop.
[[ -n "$(visible_window TForm4)" ]] || fail "the panel is not visible"
for n in 1 2 3 5 6; do
  [[ -z "$(visible_window "TForm$n")" ]] || fail "TForm$n is visible at start"
done

geometry "$PANEL"
[[ "$WIDTH x $HEIGHT" == "202 x 84" ]] || fail "panel size $WIDTH x $HEIGHT"
[[ "$X,$Y" == "539,470" ]] || fail "panel at $X,$Y, not centred on 1280x1024"
xprop -id "$PANEL" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "the panel is not on top"
xprop -id "$PANEL" _NET_FRAME_EXTENTS | grep -q '= 0, 0, 0, 0' || fail "the panel has a frame"

# The panel's picture is on screen: the logo's dark field, not the black root.
pixel="$(import -window root -crop 1x1+$((X + 100))+$((Y + 4)) -depth 8 txt:- | tail -n1)"
[[ "$pixel" != *"#000000"* ]] || fail "the panel shows no picture ($pixel)"
screenshot start
echo "PASS"
