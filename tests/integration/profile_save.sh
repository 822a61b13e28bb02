#!/usr/bin/env bash
# Profiles relative to the window in front: Ctrl+L lays the three strips over
# the practice target; after the target has moved, Ctrl+S stores the strips'
# offsets from its new corner and Ctrl+L puts them back relative to it; with
# the panel or a strip in front Ctrl+S writes nothing.
source "$(dirname "$0")/lib.sh"

start_desktop
make_portable
write_profile 50 true true true
start_practice 300 200 --drain 0
start_barkeep

focus "$TARGET"
xdotool key ctrl+l
wait_for 5 shown TForm3 || fail "Ctrl+L did not show the strips"
expect=("TForm1 320,212" "TForm2 320,240" "TForm3 320,268")
for e in "${expect[@]}"; do
  geometry "$(visible_window "${e% *}")"
  [[ "$X,$Y" == "${e#* }" ]] || fail "${e% *} at $X,$Y, expected ${e#* }"
done

# The target moves by (+50, +30); the strips stay where they are.
xdotool windowmove --sync "$TARGET" 350 230
rm "$APP/config.ini"
focus "$TARGET"
xdotool key ctrl+s
wait_for 5 test -s "$APP/config.ini" || fail "Ctrl+S over the target wrote no config.ini"
sleep 0.5
saved="$(tr -d '\r' <"$APP/config.ini")"
for kv in cp_on=true hp_on=true mp_on=true cp_int=300 hp_color=2302925 hp_lvl=113 \
  cp_left=-30 cp_top=-18 hp_left=-30 hp_top=10 mp_left=-30 mp_top=38; do
  grep -qx "$kv" <<<"$saved" || fail "config.ini lacks $kv:"$'\n'"$saved"
done
grep -q '^\[key activation\]' <<<"$saved" && fail "the save wrote the toggle keys"
cp "$APP/config.ini" "$WORK/saved.ini"

# Loading puts the strips at the same offsets from the target's new corner.
xdotool windowmove --sync "$TARGET" 500 400
focus "$TARGET"
xdotool key ctrl+l
wait_for 5 sh -c "xdotool getwindowgeometry $(visible_window TForm2) | grep -q 'Position: 470,410 '" ||
  fail "after a load the HP strip is at $(xdotool getwindowgeometry "$(visible_window TForm2)" | tr '\n' ' ')"
screenshot loaded

# Own windows in front: nothing is written.
rm "$APP/config.ini"
focus "$PANEL"
xdotool key ctrl+s
focus "$(visible_window TForm2)"
xdotool key ctrl+s
sleep 1
[[ ! -e "$APP/config.ini" ]] || fail "Ctrl+S with an own window in front wrote config.ini"
echo "PASS"
