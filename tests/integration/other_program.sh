#!/usr/bin/env bash
# Keys go only where they belong. The practice target is the game (the HP
# strip lies over it, HP drains) and xev is another program beside it:
# Ctrl+S, Ctrl+L, Tab and Esc typed in xev reach xev, config.ini stays as it
# was and monitoring goes on; no potion key reaches xev while HP is below its
# marker; back in the game, the potions come again without a new Tab, and none
# is wasted. A held Tab toggles monitoring once. The help picture brings the
# info window to the front. A second barkeep brings the first panel forward
# and ends.
source "$(dirname "$0")/lib.sh"

readonly HP_FILL="#CD2323" HP_EMPTY="#303036" # the target's rgb(205,35,35), rgb(48,48,54)
readonly SAMPLE_X=$((320 + 113 + 7)) SAMPLE_Y=$((240 + 10)) # beside the HP marker at 50 %

# The screen's colour at a point, as #RRGGBB.
root_pixel() {
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | sed -n 's/.*\(#[0-9A-F]\{6\}\).*/\1/p'
}
hp_is() { [[ "$(root_pixel "$SAMPLE_X" "$SAMPLE_Y")" == "$1" ]]; }
# xev's log holds a key press of keysym $1.
xev_got() { grep -q "(keysym $1," "$WORK/xev.log"; }
potion_keys_in_xev() { grep -cE '\(keysym 0xffc[789],' "$WORK/xev.log" || true; }
# The monitoring picture of the panel (paused or active), as a checksum.
state_picture() {
  geometry "$PANEL"
  import -window root -crop "55x17+$((X + 68))+$((Y + 64))" -depth 8 rgb:- 2>/dev/null | md5sum
}
active_window() { xdotool getactivewindow 2>/dev/null; }
# Barkeep follows the window in front by its events: wait until it holds or
# has given back a combination before typing it.
: "${GRAB_PROBE:?path of x11_grab_probe}"
held() { ! "$GRAB_PROBE" "$@"; }
given_back() { "$GRAB_PROBE" "$@"; }

start_desktop
make_portable
write_profile 50 false true false
# HP drains 8 % a second: below the marker within about 7 s.
start_practice 300 200 --drain 0,8,0 --seed 7 --markers 50
start_barkeep
cp "$APP/config.ini" "$WORK/before.ini"

focus "$TARGET"
xdotool key ctrl+l
wait_for 5 shown TForm2 || fail "Ctrl+L did not show the HP strip"
xdotool key Tab

xev -geometry 300x200+760+560 -name other >"$WORK/xev.log" 2>&1 &
PIDS+=($!)
wait_for 10 xdotool search --onlyvisible --name '^other$' || fail "xev did not show"
OTHER="$(xdotool search --name '^other$' | head -n1)"
focus "$OTHER"
for combo in "ctrl s" "ctrl l" "Tab" "Escape"; do
  # shellcheck disable=SC2086
  wait_for 5 given_back $combo || fail "Barkeep still holds $combo with xev in front"
done
xdotool key ctrl+s ctrl+l Tab Escape
wait_for 5 xev_got 0xff1b || fail "Esc did not reach xev"
for k in "0x73, s" "0x6c, l" "0xff09, Tab"; do
  grep -q "(keysym $k)" "$WORK/xev.log" || fail "xev did not get keysym $k"
done
cmp -s "$APP/config.ini" "$WORK/before.ini" || fail "Ctrl+S in another program changed config.ini"
screenshot other

# HP falls below the marker behind xev: Barkeep sees it drained (the current
# swatch), yet for five potion periods no key comes.
wait_for 20 hp_is "$HP_EMPTY" || fail "HP did not drain below the marker"
before="$(potion_keys_in_xev)"
sleep 1.5
[[ "$(potion_keys_in_xev)" == "$before" && "$before" == 0 ]] ||
  fail "potion keys reached xev: $(grep -E 'keysym 0xffc[789]' "$WORK/xev.log" | head -n3)"

# Back in the game, the potions come again: monitoring was never toggled off.
focus "$TARGET"
wait_for 10 hp_is "$HP_FILL" || fail "no potion refilled HP once the game was back in front"
screenshot back

# A held Tab toggles once: monitoring is paused after it, not flipped to and fro.
wait_logo
wait_for 5 held Tab || fail "Barkeep does not hold Tab with the game in front"
active_picture="$(state_picture)"
xdotool keydown Tab
sleep 1.5 # held through more than one auto-repeat delay
xdotool keyup Tab
changed() { [[ "$(state_picture)" != "$active_picture" ]]; }
wait_for 5 changed || fail "holding Tab did not toggle monitoring"
paused_picture="$(state_picture)"
xdotool key Tab
back_to_active() { [[ "$(state_picture)" == "$active_picture" ]]; }
wait_for 5 back_to_active || fail "Tab after the held one did not toggle back"
[[ "$paused_picture" != "$active_picture" ]] || fail "no change of the monitoring picture"

# A second start: the first panel, hidden by the help picture, comes forward.
click_panel 30 72
wait_for 5 hidden TForm4 || fail "the help picture did not hide the panel"
info_in_front() { [[ "$(active_window)" == "$(visible_window TForm5)" ]]; }
wait_for 5 info_in_front || fail "the info window is not in front"
focus "$OTHER"
(cd "$APP" && exec ./barkeep) >"$WORK/second.log" 2>&1 &
second=$!
PIDS+=($second)
ended() { ! kill -0 "$second" 2>/dev/null; }
wait_for 30 ended || fail "the second barkeep did not end"
wait "$second" || fail "the second barkeep ended with status $?"
wait_for 5 shown TForm4 || fail "the first panel did not come back"
panel_in_front() { [[ "$(active_window)" == "$PANEL" ]]; }
wait_for 5 panel_in_front || fail "the first panel is not in front"
[[ "$(xdotool search --class '^TForm4$' | wc -l)" == 1 ]] || fail "a second panel exists"

stop_practice
presses="$(report_value presses_F11)"
note "F11 presses: $presses, wasted: $(report_value wasted_F11), taken in late by the target:" \
  "$(report_value late_F11), lowest HP $(report_value hp_lowest) %"
((presses >= 1)) || fail "no F11 reached the target"
[[ "$(report_value wasted_F11)" == 0 ]] || fail "$(report_value wasted_F11) F11 presses were wasted"
[[ "$(report_value presses_F10)" == 0 && "$(report_value presses_F12)" == 0 ]] ||
  fail "F10 or F12 reached the target"
[[ "$(potion_keys_in_xev)" == 0 ]] || fail "potion keys reached xev"
echo "PASS"
