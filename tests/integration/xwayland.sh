#!/usr/bin/env bash
# On a Wayland desktop (Weston with rootless XWayland, nested in an Xvfb of
# the test's own; all input goes in through that Xvfb as a user's would):
# the practice target is the game. A click gives it the focus; Ctrl+L lays
# the strips over its bars, whose see-through parts let the pointer reach
# it; a strip is dragged by its tag; a wheel notch over the HP strip
# captures the full bar's colour; Ctrl+S writes the offsets relative to the
# practice window; Tab starts monitoring, F10/F11/F12 reach the target and
# hold its bars near the markers. Once the game is gone, nothing under the
# strips can be read, and Barkeep says so once in an error box. No tray
# here: no icon and no error. The panel is dragged by its background.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../lib/weston.sh"

focused() { [[ "$(x_focus)" == "$1" ]]; }
# The X window that gets the pointer's events is $1.
pointer_in() { [[ "$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')" == "$1" ]]; }
no_box() { [[ -z "$(x_windows name '^barkeep$')" ]]; }

start_weston
make_portable
write_profile 50 true true true
# No usable HP reference in the file: only the wheel capture below gives one.
sed -i 's/^hp_color=.*/hp_color=hp_kod1/' "$APP/config.ini"
start_barkeep

# The game, held still until Space; Weston keeps the place a window first
# shows at, in its own time.
start_program practice "$PRACTICE" --geometry +300+200 --report "$WORK/practice.txt" \
  --drain 4,5,4 --seed 5 --paused
PRACTICE_PID=$LAST_PID
wait_window TARGET class '^BarkeepPractice$' || fail "the practice target did not show"
wait_for 20 window_at "$TARGET" 300 200 || fail "the practice target is at $(where_is "$TARGET")"

# Weston ignores a request for the focus: a click gives it, where Weston has
# the pointer.
geometry "$PANEL"
PANEL_X=$X PANEL_Y=$Y
weston_pointer_to $((PANEL_X + 60)) $((PANEL_Y + 4))
outer click_at $((PANEL_X + 60)) $((PANEL_Y + 4))
wait_for 10 focused "$PANEL" ||
  fail "a click on the panel did not give it the focus (the focus: $(x_focus); the panel: $PANEL)"
weston_pointer_to 600 290
outer click_at 600 290
wait_for 10 focused "$TARGET" || fail "a click on the game did not give it the focus"
outer keys ctrl+l
for e in "TForm1 320 212" "TForm2 320 240" "TForm3 320 268"; do
  read -r class x y <<<"$e"
  wait_for 10 shown "$class" || fail "Ctrl+L did not show $class"
  wait_for 10 window_at "$(visible_window "$class")" "$x" "$y" ||
    fail "$class at $(where_is "$(visible_window "$class")"), not at $x,$y over the game's bar"
done
no_box || fail "an error box showed (no tray here is no error)"

# Over a strip's see-through part the pointer is the game's; over its tag, the strip's.
outer pointer_to 400 216
wait_for 10 pointer_in "$TARGET" || fail "the pointer does not reach the game through the CP strip"
outer pointer_to $((320 + 214)) $((212 + 8))
wait_for 10 pointer_in "$(visible_window TForm1)" || fail "the CP strip's tag does not take the pointer"

# The HP strip by its tag, 10 px to the right.
HP="$(visible_window TForm2)"
outer drag_pointer $((320 + 210)) $((240 + 7)) $((330 + 210)) $((240 + 7))
wait_for 10 window_at "$HP" 330 240 || fail "the dragged HP strip is at $(where_is "$HP"), not 330,240"

# One notch up and one down over the HP tag: the marker is back at 50 %,
# and the reference is the colour of the full bar there.
outer click_at $((330 + 210)) $((240 + 7)) 4
outer click_at $((330 + 210)) $((240 + 7)) 5
outer click_at 600 290
wait_for 10 focused "$TARGET" || fail "the game lost the focus"
rm "$APP/config.ini"
outer keys ctrl+s
wait_for 10 grep -q '^mp_top=' "$APP/config.ini" || fail "Ctrl+S over the game wrote no config.ini"
saved="$(tr -d '\r' <"$APP/config.ini")"
for kv in cp_left=20 cp_top=12 hp_left=30 hp_top=40 mp_left=20 mp_top=68 hp_lvl=113 \
  hp_color=2302925; do
  grep -qx "$kv" <<<"$saved" || fail "config.ini lacks $kv:"$'\n'"$saved"
done
screenshot laid-out

# Space lets the bars drain, Tab starts monitoring. Each key gets twice to
# the game, which then ends and writes its lowest levels.
outer keys space Tab
_pressed() { report_at_least presses_F10 2 && report_at_least presses_F11 2 &&
  report_at_least presses_F12 2; }
wait_for 90 _pressed || fail "not every potion key reached the game twice: $(tr '\n' ' ' <"$WORK/practice.txt")"
screenshot monitoring
stop_practice
for bar in cp hp mp; do
  lowest="$(report_value "${bar}_lowest")"
  note "lowest $bar: $lowest %"
  awk -v v="$lowest" 'BEGIN { exit !(v >= 30) }' || fail "$bar fell to $lowest %"
done

# Nothing left to read under the strips while monitoring: said once.
wait_error_box BOX
screenshot cannot-read
outer keys Return
wait_no_window name '^barkeep$' || fail "Return did not close the error box"

# The panel by its background, the compositor moving it: the pointer moves
# only once the move has begun (the panel sees the pointer leave).
start_program panel-events stdbuf -oL xev -id "$PANEL" -event mouse
watcher=$LAST_PID
_watching() {
  outer xdotool mousemove_relative --sync 1 0 mousemove_relative --sync -- -1 0
  grep -q MotionNotify "$WORK/panel-events.log"
}
outer pointer_to $((PANEL_X + 60)) $((PANEL_Y + 4))
wait_for 20 _watching || fail "could not watch the panel"
_left() { grep -q LeaveNotify "$WORK/panel-events.log"; }
outer drag_pointer $((PANEL_X + 60)) $((PANEL_Y + 4)) $((PANEL_X + 120)) $((PANEL_Y + 44)) _left
stop_program "$watcher"
wait_for 10 window_at "$PANEL" $((PANEL_X + 60)) $((PANEL_Y + 40)) ||
  fail "the panel dragged from $PANEL_X,$PANEL_Y is at $(where_is "$PANEL")"
# Reads have failed all along since the box: no second one.
holds_for 3 no_box || fail "the error box came again"
echo "PASS"
