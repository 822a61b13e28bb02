# shellcheck shell=bash
# The X11 end-to-end tests' library: the Linux build's binaries on a desktop
# of the test's own (see tests/lib/desktop.sh for the ground rules and the
# helpers shared with the Wine tests). A test is a bash script that sources
# this file and is listed in CMakeLists.txt beside it (the foreach list):
#
#   source "$(dirname "$0")/lib.sh"
#   start_desktop                  # Xvfb + openbox ("tray" adds trayer)
#   make_portable                  # $APP: barkeep and res/, as a user unpacks it
#   write_profile 50 false true false
#   start_practice 300 200 --drain 0 --paused
#   start_barkeep
#   focus "$TARGET"; keys ctrl+l
#   wait_window strip class '^TForm2$' || fail "Ctrl+L did not show the HP strip"
#   wait_for 20 window_at "$strip" 320 240 || fail "the HP strip is at $(where_is "$strip")"
#   echo PASS
#
# A second program (xev, another practice window) starts with start_program
# and its window is waited for with wait_window (see tests/lib/desktop.sh).
#
# Environment (from ctest): BARKEEP, PRACTICE: the binaries under test;
# RES: the folder with tab.wav and mouseclick.wav; PICTURES: the artwork.
#
# Variables set here: APP (the portable folder), BARKEEP_PID, PANEL (the
# panel's window), PRACTICE_PID, TARGET (the practice window), RUN_AS (a
# command prefix for barkeep, e.g. setpriv ...).
#
# Functions (each is described where it is defined):
#   programs: make_portable, start_barkeep, start_practice X Y [OPTIONS...],
#             stop_practice, report_value KEY, report_at_least KEY N
#   windows:  visible_window CLASS, shown CLASS, hidden CLASS, geometry ID,
#             focus ID, wait_error_box VAR
#   the panel: wait_logo, start_monitoring_and_drain, notch_down_and_up X M,
#             click_panel X Y, panel_pixel X Y,
#             drag X0 Y0 X1 Y1 [WINDOW]
#   pixels:   pixel_is X Y #RRGGBB
set -euo pipefail

: "${BARKEEP:?path of the barkeep binary}"
: "${PRACTICE:?path of the barkeep-practice binary}"
: "${RES:?folder with tab.wav and mouseclick.wav}"

# shellcheck source=tests/lib/desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/desktop.sh"
desktop_setup barkeep-it

# After a failure: the end of every log, the windows and the focus.
fail_details() {
  local log
  for log in "$WORK"/*.log; do
    [[ -s "$log" ]] && { echo "--- $(basename "$log"):" >&2; tail -n 20 "$log" >&2; }
  done
  if [[ -n "${DISPLAY:-}" ]]; then
    echo "--- mapped windows:" >&2
    xwininfo -root -tree 2>/dev/null | grep -E '^ +0x' | grep -v 'has no name' | head -40 >&2
    echo "--- X input focus: $(x_focus), active window: $(xdotool getactivewindow 2>/dev/null)" >&2
  fi
  echo "--- $(process_state barkeep "${BARKEEP_PID:-}"); $(process_state practice "${PRACTICE_PID:-}")" >&2
  return 0
}

# Lays out a portable folder (barkeep, res/) in $WORK/app.
make_portable() {
  APP="$WORK/app"
  mkdir -p "$APP/res"
  cp "$BARKEEP" "$APP/barkeep"
  cp "$RES/tab.wav" "$RES/mouseclick.wav" "$APP/res/"
}

# Starts barkeep from its folder, as a user would, and waits until its
# panel is mapped; PANEL is its window.
start_barkeep() {
  (cd "$APP" && exec "${RUN_AS[@]}" ./barkeep) >>"$WORK/barkeep.log" 2>&1 &
  BARKEEP_PID=$!
  PIDS+=("$BARKEEP_PID")
  wait_window PANEL class '^TForm4$' || fail "the panel did not show"
}
RUN_AS=()

# Starts the practice target at +X+Y with extra options (--drain, --paused,
# --seed ...), waits until its window is mapped and has the focus; TARGET is
# its window. Its report is $WORK/practice.txt.
start_practice() {
  local x="$1" y="$2"
  shift 2
  start_program practice "$PRACTICE" --geometry "+$x+$y" --report "$WORK/practice.txt" "$@"
  PRACTICE_PID=$LAST_PID
  wait_window TARGET class '^BarkeepPractice$' || fail "the practice target did not show"
  focus "$TARGET"
}

# Ends the practice target and waits for its last report.
stop_practice() {
  stop_program "$PRACTICE_PID"
  test -s "$WORK/practice.txt" || fail "the practice target wrote no report"
}

# A value of the practice report (written after each potion and at the end).
report_value() { sed -n "s/^$1=//p" "$WORK/practice.txt" 2>/dev/null | head -n1; }

# Succeeds once the report's KEY is at least N (a whole number).
report_at_least() {
  local v
  v="$(report_value "$1")"
  [[ -n "$v" ]] && ((v >= $2))
}

# Sets X, Y, WIDTH, HEIGHT of a window.
geometry() { window_geometry "$1"; }

# The first mapped window of a class, or nothing.
visible_window() { x_windows class "^$1\$" | head -n1; }
shown() { [[ -n "$(visible_window "$1")" ]]; }
hidden() { [[ -z "$(visible_window "$1")" ]]; }

# Gives window ID the focus and waits until the window manager has made it
# the active window and the X input focus is on it.
focus() {
  # Not --sync: that waits without end for a window the manager will not activate.
  xdotool windowactivate "$1" >/dev/null 2>&1 || true
  _focused() { [[ "$(xdotool getactivewindow)" == "$1" && "$(x_focus)" == "$1" ]]; }
  wait_for 20 _focused "$1" ||
    fail "window $1 did not get the focus (active: $(xdotool getactivewindow), X focus: $(x_focus))"
}

# Waits for barkeep's error box to be mapped and steady; VAR gets its id.
wait_error_box() {
  wait_window "$1" name '^barkeep$' || fail "no error box showed"
}

# Tab in the practice target starts monitoring (the panel's monitoring
# picture changes); then Space lets the target's bars drain.
start_monitoring_and_drain() {
  geometry "$PANEL"
  snap paused $((X + 80)) $((Y + 66)) 40 14
  focus "$TARGET"
  keys Tab
  wait_for 20 differs_from paused || fail "Tab did not start monitoring"
  keys space
  _draining() { [[ "$(report_value paused)" == 0 ]]; }
  wait_for 20 _draining || fail "Space did not start the practice target's drain"
}

# Waits until the panel's start-up logo is gone, so its pictures take clicks.
wait_logo() {
  geometry "$PANEL"
  wait_logo_gone "$X" "$Y"
}

# One wheel notch down and one up over the tag of the HP strip whose left
# edge is at X ($1, on the target's HP row 240), its marker at column M ($2):
# the marker is back where it was, and the reference is the colour of the
# (still full) bar there. The marker's black line (its column 6, the strip's
# row 12) shows each notch. Up comes last: each notch reads the column beside
# the line, and after a notch down that is the column the line has just
# left, which on an X server without a compositor shows the target's
# background until the target repaints it; barkeep gives it only a moment.
# After a notch up the column read was see-through before and stays so.
notch_down_and_up() {
  local left="$1" marker="$2"
  _line_at() { pixel_is "$1" $((240 + 12)) "#000000"; }
  wait_for 20 _line_at $((left + marker + 6)) || fail "no marker line at column $marker"
  click_at $((left + 204)) $((240 + 11)) 5
  wait_for 20 _line_at $((left + marker - 1 + 6)) || fail "a notch down did not move the marker"
  click_at $((left + 204)) $((240 + 11)) 4
  wait_for 20 _line_at $((left + marker + 6)) || fail "a notch up did not move the marker back"
  # HP reference swatch: sLabel4, 15 x 9 at 82, 33 on the panel.
  _reference_is() { [[ "$(panel_pixel 89 37)" == "#CD2323" ]]; }
  wait_for 20 _reference_is || fail "the wheel took no reference: swatch $(panel_pixel 89 37)"
}

# Moves onto a point of the panel's client area, then clicks there.
click_panel() {
  geometry "$PANEL"
  click_at $((X + $1)) $((Y + $2))
}

# The colour (#RRGGBB) of a point of the panel's client area.
panel_pixel() {
  geometry "$PANEL"
  screen_pixel $((X + $1)) $((Y + $2))
}

# Succeeds while the screen pixel at X,Y has the colour #RRGGBB.
pixel_is() { [[ "$(screen_pixel "$1" "$2")" == "$3" ]]; }

# Drags with the left button from X0,Y0 to X1,Y1, pressing on WINDOW (a
# barkeep window; default the panel). Barkeep hands the move to the window
# manager, which grabs the pointer; the pointer moves only once that grab
# has begun (WINDOW sees the pointer leave for it), so no step is lost to
# the hand-over.
drag() {
  local x0="$1" y0="$2" x1="$3" y1="$4" win="${5:-$PANEL}" watcher
  pointer_to "$x0" "$y0"
  : >"$WORK/drag-events.log"
  start_program drag-events stdbuf -oL xev -id "$win" -event mouse
  watcher=$LAST_PID
  # xev is listening once it reports a motion of ours.
  _watching() {
    xdotool mousemove_relative --sync 1 0 mousemove_relative --sync -- -1 0
    grep -q MotionNotify "$WORK/drag-events.log"
  }
  wait_for 20 _watching || fail "could not watch window $win"
  _grabbed() { grep -q 'mode NotifyGrab' "$WORK/drag-events.log"; }
  drag_pointer "$x0" "$y0" "$x1" "$y1" _grabbed
  stop_program "$watcher"
}
