#!/usr/bin/env bash
# Start-up: the six windows with their classes, captions and visibility; the
# panel centred on the desktop, on top and without a frame.
source "$(dirname "$0")/lib.sh"

start_desktop
make_portable
start_barkeep

# The windows are made before the loop runs; the panel may map before the last.
all_made() {
  local n
  for n in 1 2 3 4 5 6; do
    [[ -n "$(xdotool search --class "^TForm$n\$" 2>/dev/null)" ]] || return 1
  done
}
wait_for 20 all_made || fail "not all of TForm1..TForm6 were made"
for n in 1 2 3 4 5 6; do
  w="$(xdotool search --class "^TForm$n\$" | head -n1)"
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
for n in 1 2 3 5 6; do
  [[ -z "$(visible_window "TForm$n")" ]] || fail "TForm$n is visible at start"
done

geometry "$PANEL"
[[ "$WIDTH x $HEIGHT" == "202 x 84" ]] || fail "panel size $WIDTH x $HEIGHT"
wait_for 20 window_at "$PANEL" 539 470 || fail "panel at $X,$Y, not centred on 1280x1024"
on_top() { xprop -id "$PANEL" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; }
wait_for 20 on_top || fail "the panel is not on top"
frameless() { xprop -id "$PANEL" _NET_FRAME_EXTENTS | grep -q '= 0, 0, 0, 0'; }
wait_for 20 frameless || fail "the panel has a frame: $(xprop -id "$PANEL" _NET_FRAME_EXTENTS)"

# The panel's picture comes on screen: the logo's dark field, not the black root.
painted() { [[ "$(panel_pixel 100 4)" != "#000000" ]]; }
wait_for 20 painted || fail "the panel shows no picture ($(panel_pixel 100 4))"
screenshot start
echo "PASS"
