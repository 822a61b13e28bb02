#!/usr/bin/env bash
# The game through an evening. The practice target is the game under the HP
# strip, HP draining. It closes and xev opens in its place: no potion key
# reaches xev, xev keeps its Tab and the tray icon's tip says the game is
# lost. The practice target starts again in the same place (the same
# WM_CLASS): it is the game again by itself, its potions come without a new
# Tab or Ctrl+L, Barkeep holds Tab again and the tip no longer says so. A drag of the
# strip leaves the game in front.
source "$(dirname "$0")/lib.sh"

: "${GRAB_PROBE:?path of x11_grab_probe}"
readonly HP_FILL="#CD2323" # the target's rgb(205,35,35)
readonly SAMPLE_X=$((320 + 113 + 7)) SAMPLE_Y=$((240 + 10)) # beside the HP marker at 50 %

held() { ! "$GRAB_PROBE" "$@"; }
given_back() { "$GRAB_PROBE" "$@"; }
xev_got() { grep -q "(keysym $1)" "$WORK/xev.log"; }
no_potion_key_in_xev() { ! grep -qE '\(keysym 0xffc[789],' "$WORK/xev.log"; }
# The tip trays show: the _NET_WM_NAME of our icon window in the tray.
tip() {
  local icon
  icon="$(xwininfo -tree -id "$TRAY" | awk '/\("barkeep" "Barkeep"\)/ { print $1; exit }')"
  [[ -n "$icon" ]] || return 1
  xprop -id "$icon" -notype _NET_WM_NAME 2>/dev/null | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p'
}
# The tip always counts the potions; while the game is lost it also says so.
tip_says_lost() { [[ "$(tip)" == *"Игра не найдена"* ]]; }
tip_says_known() { [[ "$(tip)" == "Barkeep — CP "* ]]; }
f11_at_least() { report_at_least presses_F11 "$1"; }

start_desktop tray
make_portable
write_profile 50 false true false
start_practice 300 200 --drain 0,8,0 --seed 7 --markers 50 --paused
start_barkeep
focus "$TARGET"
keys ctrl+l
wait_for 20 shown TForm2 || fail "Ctrl+L did not show the HP strip"
wait_for 20 held Tab || fail "Barkeep does not hold Tab with the game in front"
keys Tab space
wait_for 30 f11_at_least 1 || fail "no F11 reached the game"
wait_for 20 tip_says_known || fail "the tip says '$(tip)' with the game known"

# The game closes; xev opens where it was, under the strip.
stop_practice
[[ "$(report_value wasted_F11)" == 0 ]] || fail "$(report_value wasted_F11) F11 presses were wasted"
rm -f "$WORK/practice.txt" # the next target's report counts afresh
start_program xev stdbuf -oL xev -geometry 400x300+300+200 -name other
wait_window OTHER name '^other$' || fail "xev did not show"
focus "$OTHER"
wait_for 20 given_back Tab || fail "Barkeep still holds Tab with xev in front of a closed game"
wait_for 20 tip_says_lost || fail "the tip says '$(tip)' with the game closed"
keys Tab
wait_for 20 xev_got "0xff09, Tab" || fail "Tab did not reach xev"
holds_for 3 no_potion_key_in_xev ||
  fail "a potion key reached xev: $(grep -E 'keysym 0xffc[789]' "$WORK/xev.log" | head -n1)"
screenshot closed

# The game starts again in the same place, above xev: the game by itself.
start_practice 300 200 --drain 0,8,0 --seed 9 --markers 50
wait_for 30 f11_at_least 1 || fail "no F11 reached the restarted game"
wait_for 20 held Tab || fail "Barkeep does not hold Tab with the restarted game in front"
wait_for 20 tip_says_known || fail "the tip says '$(tip)' with the game back"
wait_for 20 pixel_is "$SAMPLE_X" "$SAMPLE_Y" "$HP_FILL" || fail "HP is not kept up in the restarted game"
# (Its presses are not held to the marker: on a busy machine the window can
# be read before it first draws its bars, which looks like a drained bar.)
screenshot restarted

# Dragged by its tag and dropped back, the strip leaves the game in front.
strip=""
wait_window strip class '^TForm2$' || fail "the HP strip is not shown"
drag 524 251 544 251 "$strip"
wait_for 20 window_at "$strip" 340 240 || fail "the HP strip is at $(where_is "$strip") after the drag"
drag 544 251 524 251 "$strip"
wait_for 20 window_at "$strip" 320 240 || fail "the HP strip is at $(where_is "$strip") after the drag back"
in_game() { [[ "$(xdotool getactivewindow)" == "$TARGET" && "$(x_focus)" == "$TARGET" ]]; }
in_game || fail "the drag took the focus: active $(xdotool getactivewindow), X focus $(x_focus)"
before="$(report_value presses_F11)"
wait_for 30 f11_at_least $((before + 1)) || fail "no F11 after the drag"
stop_practice
no_potion_key_in_xev || fail "potion keys reached xev"
echo "PASS"
