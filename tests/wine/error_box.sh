#!/usr/bin/env bash
# A save into a read-only config.ini shows the stop box with the file's
# full path; while the box is open the timers go on (the panel's current HP
# swatch follows the draining bar); after OK the program runs on.
source "$(dirname "$0")/lib.sh"

readonly HP_FILL=2302925 HP_EMPTY=3551280

start_desktop
make_portable
write_profile 50 false true false
chmod a-w "$APP/config.ini"
start_barkeep
# The bars hold still until the box is open.
start_practice 300 200 --drain 0,3,0 --seed 3 --paused
keys ctrl+l
wait_for 30 shown_at TForm2 "320,240" || fail "Ctrl+L did not lay the HP strip"
wait_logo

# Current HP swatch: sLabel3, 15 x 9 at 109, 33 on the panel.
swatch() {
  # shellcheck disable=SC2046
  pixel $(panel_point 116 37)
}
swatch_is() { [[ "$(swatch)" == "$1" ]]; }
wait_for 30 swatch_is "$HP_FILL" || fail "the current HP swatch is $(swatch), not the full bar's colour"

keys ctrl+s
wait_for 30 boxes_shown || fail "no error box for the read-only config.ini"
IFS=$'\t' read -r box title text okx oky <<<"$(wt boxes | awk 'NR == 1')"
note "box: $title: $text"
[[ "$title" == Barkeep ]] || fail "box title '$title'"
[[ "$text" =~ ^Unable\ to\ write\ to\ [A-Z]:\\.*\\config\.ini\.$ ]] || fail "box text '$text'"

# Drag the box aside by its caption, off the panel.
windows
bx="$(awk -F'\t' -v h="$box" '$1 == h { print $5 }' "$WORK/windows.txt")"
by="$(awk -F'\t' -v h="$box" '$1 == h { print $6 }' "$WORK/windows.txt")"
drag $((bx + 60)) $((by + 10)) $((bx + 60)) $((by + 10 + 350))
box_at() {
  windows
  [[ "$(awk -F'\t' -v h="$box" '$1 == h { print $5 "," $6 }' "$WORK/windows.txt")" == "$1" ]]
}
wait_for 30 box_at "$bx,$((by + 350))" || fail "the box did not follow the drag"
okx=$((okx)) oky=$((oky + 350))
screenshot box

# HP drains below the marker while the box stays open: sampling goes on. The
# box has the focus, so the target's Space comes by a posted key.
swatch_is "$HP_FILL" || fail "the current HP swatch changed while the bar held still: $(swatch)"
wt key BarkeepPractice 32 || fail "no practice target to start"
wait_for 60 swatch_is "$HP_EMPTY" || fail "the swatch froze while the box was open: $(swatch)"
boxes_shown || fail "the box closed on its own"
click_at "$okx" "$oky"
gone_box() { ! boxes_shown; }
wait_for 30 gone_box || fail "the box did not close on OK"
[[ "$(ini_value hp_left)" == 20 ]] || fail "the read-only config.ini changed"
shown TForm4 || fail "the panel is gone after the box"
echo PASS
