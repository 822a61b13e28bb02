#!/usr/bin/env bash
# The game chosen, then started again under Wine, and a held Tab. The
# profile lays the CP strip over another program (the practice target run
# as Other.exe: another program to Barkeep, with a report of its own) and the
# HP strip over the practice target. The first Ctrl+L after the start,
# pressed in the target, makes the target the game, not the window under the
# first strip: Tab there starts monitoring, F11 reaches it, and no potion key
# reaches the other program. The target closes and a new one starts in the
# same place: the new window is the game by itself, and F11 reaches it
# without a new Tab or Ctrl+L. A held Tab, whose repeats reach Wine as
# releases and presses, toggles monitoring once in each of ten holds; taps
# after them toggle again.
source "$(dirname "$0")/lib.sh"

start_desktop
make_portable
write_profile 50 true true false
start_barkeep
start_practice 300 200 --drain 0,8,0 --seed 7 --paused --markers 50

# The other program beside the target, its bars full and still.
cp "$APP/BarkeepPractice.exe" "$APP/Other.exe"
start_wine other ./Other.exe --geometry +760+420 --report "$WORK/other.txt" --paused --markers 50
# Field $1 of the other program's window in windows.txt (both have the target's class).
other_field() { awk -F'\t' -v f="$1" '$11 == "Other.exe" && $4 == 1 { print $f; exit }' "$WORK/windows.txt"; }
other_shown() {
  windows
  [[ -n "$(other_field 1)" ]]
}
wait_for 60 other_shown || fail "the other program did not show"
ox="$(other_field 5)" oy="$(other_field 6)"
# The CP strip on the other program's CP bar, as the target's own lie on its bars.
sed -i "s/^cp_left=.*/cp_left=$((ox + 20 - 300))/; s/^cp_top=.*/cp_top=$((oy + 12 - 200))/" "$APP/config.ini"
# Back into the target (a click on its numbers): Ctrl+L is pressed there.
click_at 650 290
wait_for 30 x_focus_on_practice || fail "the target did not get the X input focus back"
wait_for 30 in_front BarkeepPractice || fail "the target is not in front"
keys ctrl+l
wait_for 30 shown_at TForm2 "320,240" || fail "Ctrl+L did not lay the HP strip at 320,240"
wait_for 30 shown_at TForm1 "$((ox + 20)),$((oy + 12))" ||
  fail "Ctrl+L did not lay the CP strip over the other program: $(position TForm1), it is at $ox,$oy"
wait_logo
read -r px py <<<"$(panel_point 80 66)"
snap paused "$px" "$py" 40 14
keys Tab
wait_for 30 differs_from paused || fail "Tab did not start monitoring"
snap active "$px" "$py" 40 14
keys space
wait_for 60 report_at_least presses_F11 1 || fail "no F11 reached the target"
screenshot first-load
# CP off: the rest is the HP strip's.
click_panel 12 16
wait_for 30 hidden TForm1 || fail "the CP switch did not hide the CP strip"

# The game closes (the other program with it: the same class) and starts
# again in the same place. The other program's last report counts every
# key that reached it.
stop_practice
[[ "$(report_value wasted_F11)" == 0 ]] || fail "$(report_value wasted_F11) F11 presses were wasted"
other_got="$(sed -n 's/^presses_\(F1[012]\)=\([1-9]\)/\1=\2/p' "$WORK/other.txt" | tr -d '\r' | tr '\n' ' ')"
grep -q '^presses_F11=' "$WORK/other.txt" || fail "the other program wrote no report"
[[ -z "$other_got" ]] || fail "potion keys reached the other program: $other_got"
rm -f "$WORK/practice.txt" # the new target's report counts afresh
start_practice 300 200 --drain 0,8,0 --seed 9 --markers 50
wait_for 60 report_at_least presses_F11 1 ||
  fail "no F11 reached the target started again (report: $(tr '\n' ' ' <"$WORK/practice.txt" 2>/dev/null))"
same_as() { ! differs_from "$1"; }
same_as active || fail "monitoring changed with the game's restart"
screenshot restarted

# Ten holds of Tab, each past the keyboard's delay and some 30 repeats:
# each toggles monitoring once, at its press, and its release nothing.
from=active to=paused
for hold in 1 2 3 4 5 6 7 8 9 10; do
  xdotool keydown Tab
  wait_for 30 same_as "$to" || fail "hold $hold: holding Tab did not toggle monitoring"
  holds_for 2 same_as "$to" || fail "hold $hold: the held Tab toggled monitoring again"
  xdotool keyup Tab
  holds_for 1 same_as "$to" || fail "hold $hold: releasing the held Tab toggled monitoring"
  read -r from to <<<"$to $from"
done
# Taps after the holds: the second, half a second after the first has acted
# (past the 300 ms toggle lock), is a press of its own and acts too.
keys Tab
wait_for 30 same_as paused || fail "a tap after the held Tabs did not pause monitoring"
xdotool sleep 0.5 key Tab
wait_for 30 same_as active || fail "the second tap after the held Tabs did not start monitoring"

# Long, fast drags of the HP strip's tag, 500 pixels off the game in one
# movement and back onto it: the strip stops at each release and stays
# when the pointer goes on; then the panel's next click acts (the hide-bars
# picture hides the strip).
# The strips come back above the game that came to the front.
strip_above() { [[ "$(wt at 524 $((240 + 11)))" == TForm2 ]]; }
wait_for 30 strip_above || fail "the HP strip's tag lies under $(wt at 524 $((240 + 11)))"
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
