#!/usr/bin/env bash
# On a Wayland desktop (Weston with rootless XWayland, nested in an Xvfb of
# the test's own; all input goes in through that Xvfb as a user's would):
# the practice target is the game. A click gives it the focus; Ctrl+L lays
# the strips over its bars, whose see-through parts let the pointer reach
# it; a strip and the panel are dragged; a wheel notch over the HP strip
# captures the full bar's colour; Ctrl+S writes the offsets relative to the
# practice window; Tab starts monitoring, F10/F11/F12 reach the target and
# hold its bars near the markers. Once the game is gone, nothing under the
# strips can be read, and Barkeep says so once in an error box. No tray
# here: no icon and no error.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../lib/weston.sh"

# XWayland refuses a read of its root: no screenshot of it, only of Weston's output.
screenshot() {
  mkdir -p "$ARTIFACTS"
  outer import -window root "$ARTIFACTS/$(basename "$0" .sh)-$1.png" 2>/dev/null
}

# Screen position X,Y of a window's inside.
at() {
  xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ { x = $4 }
    /Absolute upper-left Y/ { y = $4 } END { print x "," y }'
}
is_at() { [[ "$(at "$1")" == "$2" ]]; }
focused() { [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$1" ]]; }
# The X window that gets the pointer's events is $1.
pointer_in() { [[ "$(xdotool getmouselocation --shell | sed -n 's/^WINDOW=//p')" == "$1" ]]; }
# Moves the pointer to X,Y and returns once it is there (--sync alone would
# wait for a motion that never comes when it is there already).
pointer_to() {
  [[ "$(outer xdotool getmouselocation)" == "x:$1 y:$2 "* ]] && return 0
  outer xdotool mousemove --sync "$1" "$2"
}
click() {
  pointer_to "$1" "$2"
  outer xdotool click "${3:-1}"
}
keys() { outer xdotool key --delay 60 "$@"; }
# Drags with the left button from X0,Y0 by DX,DY in eight steps. With
# WINDOW, the compositor moves that window: the pointer moves only once its
# move has begun (the window sees the pointer leave), so no step is lost.
drag_by() {
  local x0="$1" y0="$2" dx="$3" dy="$4" win="${5:-}" i watcher
  pointer_to "$x0" "$y0"
  if [[ -n "$win" ]]; then
    : >"$WORK/drag-events.log"
    stdbuf -oL xev -id "$win" -event mouse >"$WORK/drag-events.log" 2>&1 &
    watcher=$!
    PIDS+=("$watcher")
    # xev is listening once it reports a motion of ours.
    _watching() {
      outer xdotool mousemove_relative --sync 1 0 mousemove_relative --sync -- -1 0
      grep -q MotionNotify "$WORK/drag-events.log"
    }
    wait_for 10 _watching || fail "could not watch window $win"
  fi
  outer xdotool mousedown 1
  if [[ -n "$win" ]] && ! wait_for 10 grep -q LeaveNotify "$WORK/drag-events.log"; then
    outer xdotool mouseup 1
    fail "the press at $x0,$y0 began no move of window $win"
  fi
  for i in 1 2 3 4 5 6 7 8; do pointer_to $((x0 + dx * i / 8)) $((y0 + dy * i / 8)); done
  outer xdotool mouseup 1
  if [[ -n "$win" ]]; then
    kill "$watcher" 2>/dev/null || true
    wait "$watcher" 2>/dev/null || true
  fi
}
error_box() { xdotool search --onlyvisible --name '^barkeep$' 2>/dev/null | head -n1; }
box_shown() { [[ -n "$(error_box)" ]]; }
no_box() { [[ -z "$(error_box)" ]]; }

# Starts the game at 300,200 (Weston keeps the place a window first shows
# at) with OPTIONS...; TARGET is its window.
game() {
  "$PRACTICE" --geometry +300+200 --report "$WORK/practice.txt" "$@" >>"$WORK/practice.log" 2>&1 &
  PRACTICE_PID=$!
  PIDS+=("$PRACTICE_PID")
  wait_for 20 xdotool search --onlyvisible --class '^BarkeepPractice$' ||
    fail "the practice target did not show"
  TARGET="$(xdotool search --onlyvisible --class '^BarkeepPractice$' | head -n1)"
  wait_for 20 is_at "$TARGET" 300,200 || fail "the practice target is at $(at "$TARGET"), not 300,200"
}

start_weston
make_portable
write_profile 50 true true true
# No usable HP reference in the file: only the wheel capture below gives one.
sed -i 's/^hp_color=.*/hp_color=hp_kod1/' "$APP/config.ini"
start_barkeep

# Laying out, the bars stay full.
game --drain 0

# A click gives the panel the focus, another one the game.
IFS=, read -r PANEL_X PANEL_Y <<<"$(at "$PANEL")"
click $((PANEL_X + 60)) $((PANEL_Y + 4))
wait_for 10 focused "$PANEL" || fail "a click on the panel did not give it the focus"
click 600 280
wait_for 10 focused "$TARGET" || fail "a click on the game did not give it the focus"
keys ctrl+l
for e in "TForm1 320,212" "TForm2 320,240" "TForm3 320,268"; do
  wait_for 10 shown "${e% *}" || fail "Ctrl+L did not show ${e% *}"
  wait_for 10 is_at "$(visible_window "${e% *}")" "${e#* }" ||
    fail "${e% *} at $(at "$(visible_window "${e% *}")"), expected ${e#* } over the game's bar"
done
no_box || fail "an error box showed (no tray here must not be an error)"
# The pointer over a strip's see-through part is the game's; over its tag, the strip's.
pointer_to 400 216
wait_for 10 pointer_in "$TARGET" || fail "the pointer does not reach the game through the CP strip"
pointer_to $((320 + 214)) $((212 + 8))
wait_for 10 pointer_in "$(visible_window TForm1)" || fail "the CP strip's tag does not take the pointer"

# The HP strip by its tag, 10 px to the right.
HP="$(visible_window TForm2)"
drag_by $((320 + 210)) $((240 + 7)) 10 0
wait_for 10 is_at "$HP" 330,240 || fail "the dragged HP strip is at $(at "$HP"), not 330,240"

# One notch up and one down over the HP tag: the marker is back at 50 %,
# and the reference is the colour of the (still full enough) bar there.
pointer_to $((330 + 210)) $((240 + 7))
outer xdotool click 4
outer xdotool click 5
click 600 290
wait_for 10 focused "$TARGET" || fail "the game lost the focus"
rm "$APP/config.ini"
keys ctrl+s
wait_for 10 grep -q '^mp_top=' "$APP/config.ini" || fail "Ctrl+S over the game wrote no config.ini"
saved="$(tr -d '\r' <"$APP/config.ini")"
for kv in cp_left=20 cp_top=12 hp_left=30 hp_top=40 mp_left=20 mp_top=68 hp_lvl=113 \
  hp_color=2302925; do
  grep -qx "$kv" <<<"$saved" || fail "config.ini lacks $kv:"$'\n'"$saved"
done
screenshot laid-out

# The same game, now draining, at the same place: Tab starts monitoring.
kill -TERM "$PRACTICE_PID"
wait "$PRACTICE_PID" 2>/dev/null || true
rm -f "$WORK/practice.txt"
game --drain 4,5,4 --seed 5 --duration 30
click 600 290
wait_for 10 focused "$TARGET" || fail "a click on the game did not give it the focus"
keys Tab
# The game ends by itself after its duration and writes its report.
wait_for 90 test -s "$WORK/practice.txt" || fail "the practice target wrote no report"
wait "$PRACTICE_PID" 2>/dev/null || true
for k in F10 F11 F12; do
  note "$k presses: $(report_value "presses_$k")"
  (($(report_value "presses_$k") >= 1)) || fail "no $k reached the game"
done
for bar in cp hp mp; do
  lowest="$(report_value "${bar}_lowest")"
  note "lowest $bar: $lowest %"
  awk -v v="$lowest" 'BEGIN { exit !(v >= 30) }' || fail "${bar} fell to $lowest %"
done

# Nothing left to read under the strips while monitoring: said once.
wait_for 20 box_shown || fail "no error box about the unreadable screen"
screenshot cannot-read
keys Return
wait_for 10 no_box || fail "Return did not close the error box"

# The panel by its background (the start-up logo long gone).
drag_by $((PANEL_X + 60)) $((PANEL_Y + 4)) 60 40 "$PANEL"
wait_for 10 is_at "$PANEL" "$((PANEL_X + 60)),$((PANEL_Y + 40))" ||
  fail "the panel dragged from $PANEL_X,$PANEL_Y is at $(at "$PANEL")"
# Reads have failed all along since the box: still no second one.
no_box || fail "the error box came again"
echo "PASS"
