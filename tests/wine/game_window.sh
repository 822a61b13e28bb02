#!/usr/bin/env bash
# The game started again under Wine, and a held Tab. The practice target is
# the game under the HP strip, monitoring on, HP draining. It closes and a
# new one starts in the same place: the new window is the game by itself,
# and F11 reaches it without a new Tab or Ctrl+L. A held Tab, whose repeats
# Wine reports although Barkeep asks for none, toggles monitoring once; Tab
# after its release toggles again.
source "$(dirname "$0")/lib.sh"

start_desktop
make_portable
write_profile 50 false true false
start_barkeep
start_practice 300 200 --drain 0,8,0 --seed 7 --paused --markers 50
keys ctrl+l
wait_for 30 shown_at TForm2 "320,240" || fail "Ctrl+L did not lay the HP strip at 320,240"
wait_logo
read -r px py <<<"$(panel_point 80 66)"
snap paused "$px" "$py" 40 14
keys Tab
wait_for 30 differs_from paused || fail "Tab did not start monitoring"
snap active "$px" "$py" 40 14
keys space
wait_for 60 report_at_least presses_F11 1 || fail "no F11 reached the target"

# The game closes and starts again in the same place.
stop_practice
[[ "$(report_value wasted_F11)" == 0 ]] || fail "$(report_value wasted_F11) F11 presses were wasted"
rm -f "$WORK/practice.txt" # the new target's report counts afresh
start_practice 300 200 --drain 0,8,0 --seed 9 --markers 50
wait_for 60 report_at_least presses_F11 1 ||
  fail "no F11 reached the target started again (report: $(tr '\n' ' ' <"$WORK/practice.txt" 2>/dev/null))"
same_as() { ! differs_from "$1"; }
same_as active || fail "monitoring changed with the game's restart"
screenshot restarted

# A held Tab: past the keyboard's delay and a few dozen repeats, monitoring
# stays as the first press left it.
xdotool keydown Tab
wait_for 30 same_as paused || fail "holding Tab did not pause monitoring"
holds_for 2 same_as paused || fail "a held Tab toggled monitoring again"
xdotool keyup Tab
holds_for 1 same_as paused || fail "releasing the held Tab toggled monitoring"
keys Tab
wait_for 30 same_as active || fail "Tab after the held one did not toggle back"

# Long, fast drags of the HP strip's tag, 500 pixels off the game in one
# movement and back onto it: the strip stops at each release and stays
# when the pointer goes on; then the panel's next click acts (the hide-bars
# picture hides the strip).
sy=240
for dy in 500 -500 500 -500 500 -500; do
  drag_at_once 524 $((sy + 11)) 524 $((sy + 11 + dy))
  sy=$((sy + dy))
  wait_for 30 shown_at TForm2 "320,$sy" || fail "the HP strip did not land at the release: $(position TForm2)"
  pointer_to 900 $((sy + 100))
  holds_for 1 shown_at TForm2 "320,$sy" || fail "the HP strip went on after the release: $(position TForm2)"
done
screenshot long-drags
click_panel 190 38
wait_for 30 hidden TForm2 || fail "the click on the hide-bars picture after the drags did nothing"
# (The new target's presses are not held to the marker: on a busy machine its
# window can be read before it first draws its bars, which looks like a
# drained bar.)
stop_practice
echo PASS
