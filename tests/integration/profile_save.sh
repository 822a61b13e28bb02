#!/usr/bin/env bash
# Profiles relative to the window in front: Ctrl+L lays the three strips over
# the practice target; after the target has moved, Ctrl+S stores the strips'
# offsets from its new corner and Ctrl+L puts them back relative to it; with
# the panel in front Ctrl+S writes nothing, and a strip never takes the focus.
source "$(dirname "$0")/lib.sh"

start_desktop
make_portable
write_profile 50 true true true
start_practice 300 200 --drain 0
start_barkeep

strip_at() { [[ -n "$(visible_window "$1")" ]] && window_at "$(visible_window "$1")" "$2" "$3"; }
where() { where_is "$(visible_window "$1")"; }

focus "$TARGET"
keys ctrl+l
for e in "TForm1 320 212" "TForm2 320 240" "TForm3 320 268"; do
  read -r form x y <<<"$e"
  # shellcheck disable=SC2086
  wait_for 20 strip_at $e || fail "$form at $(where "$form"), expected $x,$y"
done

# The target moves by (+50, +30); the strips stay where they are.
xdotool windowmove "$TARGET" 350 230
wait_for 20 window_at "$TARGET" 350 230 || fail "the target did not move"
rm "$APP/config.ini"
focus "$TARGET"
keys ctrl+s
# Every key is its own write; mp_left is the last.
wait_for 20 grep -q '^mp_left=' "$APP/config.ini" || fail "Ctrl+S over the target wrote no config.ini"
saved="$(tr -d '\r' <"$APP/config.ini")"
for kv in cp_on=true hp_on=true mp_on=true cp_int=300 hp_color=2302925 hp_lvl=113 \
  cp_left=-30 cp_top=-18 hp_left=-30 hp_top=10 mp_left=-30 mp_top=38; do
  grep -qx "$kv" <<<"$saved" || fail "config.ini lacks $kv:"$'\n'"$saved"
done
grep -q '^\[key activation\]' <<<"$saved" && fail "the save wrote the toggle keys"
cp "$APP/config.ini" "$WORK/saved.ini"

# Loading puts the strips at the same offsets from the target's new corner.
xdotool windowmove "$TARGET" 500 400
wait_for 20 window_at "$TARGET" 500 400 || fail "the target did not move"
focus "$TARGET"
keys ctrl+l
wait_for 20 strip_at TForm2 470 410 || fail "after a load the HP strip is at $(where TForm2)"
screenshot loaded

# Own windows in front: nothing is written.
rm "$APP/config.ini"
focus "$PANEL"
keys ctrl+s
strip=""
wait_window strip class '^TForm2$' || fail "the HP strip is not shown"
# A strip never takes the focus, also when the manager is asked to give it.
xdotool windowactivate "$strip" >/dev/null 2>&1 || true
keys ctrl+s
# Two clicks on the HP switch, each seen to hide or show the strip, reach
# barkeep after the keys: once they have, a save would have been written.
wait_logo
click_panel 16 37
wait_for 20 hidden TForm2 || fail "the HP switch did not hide the strip"
click_panel 16 37
wait_for 20 shown TForm2 || fail "the HP switch did not show the strip again"
[[ ! -e "$APP/config.ini" ]] || fail "Ctrl+S with an own window in front wrote config.ini"
[[ "$(x_focus)" != "$strip" ]] || fail "the HP strip took the focus"
echo "PASS"
