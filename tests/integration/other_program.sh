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

: "${GRAB_PROBE:?path of x11_grab_probe}"
readonly HP_FILL="#CD2323" HP_EMPTY="#303036" # the target's rgb(205,35,35), rgb(48,48,54)
readonly SAMPLE_X=$((320 + 113 + 7)) SAMPLE_Y=$((240 + 10)) # beside the HP marker at 50 %

# Barkeep follows the window in front by its events: before typing a
# combination, wait until it holds it or has given it back.
held() { ! "$GRAB_PROBE" "$@"; }
given_back() { "$GRAB_PROBE" "$@"; }
# xev's log holds a key press of keysym $1 (e.g. "0x73, s").
xev_got() { grep -q "(keysym $1)" "$WORK/xev.log"; }
no_potion_key_in_xev() { ! grep -qE '\(keysym 0xffc[789],' "$WORK/xev.log"; }
active_is() { [[ "$(xdotool getactivewindow 2>/dev/null)" == "$1" ]]; }
same_as() { ! differs_from "$1"; }

start_desktop
make_portable
write_profile 50 false true false
# HP drains 8 % a second once Space lets it: below the marker within 7 s.
start_practice 300 200 --drain 0,8,0 --seed 7 --markers 50 --paused
start_barkeep
cp "$APP/config.ini" "$WORK/before.ini"

focus "$TARGET"
keys ctrl+l
wait_for 20 shown TForm2 || fail "Ctrl+L did not show the HP strip"
wait_for 20 held Tab || fail "Barkeep does not hold Tab with the game in front"
keys Tab space
draining() { [[ "$(report_value paused)" == 0 ]]; }
wait_for 20 draining || fail "Space did not start the practice target's drain"

start_program xev stdbuf -oL xev -geometry 300x200+760+560 -name other
wait_window OTHER name '^other$' || fail "xev did not show"
focus "$OTHER"
for combo in "ctrl s" "ctrl l" "Tab" "Escape"; do
  # shellcheck disable=SC2086
  wait_for 20 given_back $combo || fail "Barkeep still holds $combo with xev in front"
done
keys ctrl+s ctrl+l Tab Escape
wait_for 20 xev_got "0xff1b, Escape" || fail "Esc did not reach xev"
for k in "0x73, s" "0x6c, l" "0xff09, Tab"; do
  xev_got "$k" || fail "xev did not get keysym $k"
done
cmp -s "$APP/config.ini" "$WORK/before.ini" || fail "Ctrl+S in another program changed config.ini"
screenshot other

# HP falls below the marker behind xev; for some six potion periods no key
# reaches xev.
wait_for 30 pixel_is "$SAMPLE_X" "$SAMPLE_Y" "$HP_EMPTY" || fail "HP did not drain below the marker"
holds_for 2 no_potion_key_in_xev ||
  fail "a potion key reached xev: $(grep -E 'keysym 0xffc[789]' "$WORK/xev.log" | head -n1)"

# Back in the game, the potions come again: monitoring was never toggled off.
focus "$TARGET"
wait_for 20 pixel_is "$SAMPLE_X" "$SAMPLE_Y" "$HP_FILL" ||
  fail "no potion refilled HP once the game was back in front"
screenshot back

# A held Tab toggles once: monitoring is paused after it, not flipped to and fro.
wait_logo
wait_for 20 held Tab || fail "Barkeep does not hold Tab with the game in front"
geometry "$PANEL"
snap active $((X + 68)) $((Y + 64)) 55 17
xdotool keydown Tab
wait_for 20 differs_from active || fail "holding Tab did not toggle monitoring"
# Held past the keyboard's delay before it repeats (660 ms), and a dozen
# repeats more: the toggle stays as the first press left it.
holds_for 2 differs_from active || fail "a held Tab toggled monitoring back"
xdotool keyup Tab
snap paused $((X + 68)) $((Y + 64)) 55 17
# The next press comes a moment after the release, as a person's does:
# Barkeep lets a held key go once two looks 50 ms apart have found it up.
xdotool sleep 0.3 key Tab
wait_for 20 same_as active || fail "Tab after the held one did not toggle back"
differs_from paused || fail "no change of the monitoring picture"

# The help picture hides the panel and brings the info window forward.
click_panel 30 72
wait_for 20 hidden TForm4 || fail "the help picture did not hide the panel"
info_in_front() { active_is "$(visible_window TForm5)"; }
wait_for 20 info_in_front || fail "the info window is not in front"

# A second start: the first panel, hidden, comes forward.
focus "$OTHER"
# shellcheck disable=SC2016
start_program second sh -c 'cd "$1" && exec ./barkeep' sh "$APP"
second=$LAST_PID
ended() { ! kill -0 "$second" 2>/dev/null; }
wait_for 30 ended || fail "the second barkeep did not end"
status=0
wait "$second" || status=$?
((status == 0)) || fail "the second barkeep ended with status $status"
wait_for 20 shown TForm4 || fail "the first panel did not come back"
wait_for 20 active_is "$PANEL" || fail "the first panel is not in front"
[[ "$(x_windows class '^TForm4$' | wc -l)" == 1 ]] || fail "a second panel exists"

stop_practice
presses="$(report_value presses_F11)"
note "F11 presses: $presses, wasted: $(report_value wasted_F11), taken in late by the target:" \
  "$(report_value late_F11), lowest HP $(report_value hp_lowest) %"
((presses >= 1)) || fail "no F11 reached the target"
[[ "$(report_value wasted_F11)" == 0 ]] || fail "$(report_value wasted_F11) F11 presses were wasted"
[[ "$(report_value presses_F10)" == 0 && "$(report_value presses_F12)" == 0 ]] ||
  fail "F10 or F12 reached the target"
no_potion_key_in_xev || fail "potion keys reached xev"
echo "PASS"
