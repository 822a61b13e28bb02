#!/usr/bin/env bash
# A save into a read-only config.ini shows the stop box with the file's
# full path; while the box is open the timers go on (the panel's current HP
# swatch follows the draining bar); after OK the program runs on. Ctrl+L
# with no config.ini says so in a box that opens above the always-on-top
# panel.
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

# No profile to load: the box about it lies over the panel, whose pixels
# it covers, and takes the click on its OK there.
rm -f "$APP/config.ini"
click_at 650 290
wait_for 30 in_front BarkeepPractice || fail "the target did not come to the front"
# The box took the X input focus along, and keys reach Wine only through it.
xdotool windowfocus "$(x_windows class '^barkeeppractice\.exe$' | head -n1)" 2>/dev/null || true
wait_for 30 x_focus_on_practice || fail "the target did not get the X input focus"
keys ctrl+l
wait_for 30 boxes_shown || fail "no error box for Ctrl+L without config.ini"
IFS=$'\t' read -r box title text okx oky <<<"$(wt boxes | awk 'NR == 1')"
note "box: $title: $text"
windows
read -r bl bt bw bh <<<"$(awk -F'\t' -v h="$box" '$1 == h { print $5, $6, $7, $8 }' "$WORK/windows.txt")"
read -r pl pt <<<"$(panel_point 0 0)"
# Where the box and the panel overlap.
ol=$((bl > pl ? bl : pl)) ot=$((bt > pt ? bt : pt))
or=$((bl + bw < pl + 202 ? bl + bw : pl + 202)) ob=$((bt + bh < pt + 84 ? bt + bh : pt + 84))
((or - ol >= 20 && ob - ot >= 20)) || fail "the box ($bl,$bt ${bw}x$bh) does not open over the panel ($pl,$pt)"
pointer_to 5 5
snap overlap "$ol" "$ot" $((or - ol)) $((ob - ot))
screenshot no-profile-box
click_at "$okx" "$oky"
wait_for 30 gone_box || fail "the box did not close on OK"
# With the box gone the panel shows there: the box had covered it.
pointer_to 5 5
wait_for 30 differs_from overlap || fail "the panel showed through the box"
echo PASS
