# Shared helpers of the X11 end-to-end tests. Each test sources this file,
# gets its own Xvfb display, window manager and folder, and cleans up on exit.
#   BARKEEP, PRACTICE: the binaries under test; RES: the folder with the wave cues.
set -euo pipefail

: "${BARKEEP:?path of the barkeep binary}"
: "${PRACTICE:?path of the barkeep-practice binary}"
: "${RES:?folder with tab.wav and mouseclick.wav}"

# shellcheck source=tests/lib/desktop.sh
source "$(dirname "${BASH_SOURCE[0]}")/../lib/desktop.sh"
desktop_setup barkeep-it

# After a failure: the end of every log.
fail_details() {
  local log
  for log in "$WORK"/*.log; do
    [[ -s "$log" ]] && { echo "--- $(basename "$log"):" >&2; tail -n 20 "$log" >&2; }
  done
  return 0
}

# Lays out a portable folder (barkeep, res/) in $WORK/app.
make_portable() {
  APP="$WORK/app"
  mkdir -p "$APP/res"
  cp "$BARKEEP" "$APP/barkeep"
  cp "$RES/tab.wav" "$RES/mouseclick.wav" "$APP/res/"
}

# Starts barkeep from its folder, as a user would, and waits for the panel.
start_barkeep() {
  (cd "$APP" && exec "${RUN_AS[@]}" ./barkeep) >"$WORK/barkeep.log" 2>&1 &
  BARKEEP_PID=$!
  PIDS+=($BARKEEP_PID)
  wait_for 10 xdotool search --onlyvisible --class '^TForm4$' || fail "the panel did not show"
  PANEL="$(xdotool search --class '^TForm4$' | head -n1)"
}
RUN_AS=()

# Starts the practice target at +X+Y with extra options; waits for its window.
start_practice() {
  local x="$1" y="$2"
  shift 2
  "$PRACTICE" --geometry "+$x+$y" --report "$WORK/practice.txt" "$@" >"$WORK/practice.log" 2>&1 &
  PRACTICE_PID=$!
  PIDS+=($PRACTICE_PID)
  wait_for 10 xdotool search --onlyvisible --class '^BarkeepPractice$' ||
    fail "the practice target did not show"
  TARGET="$(xdotool search --class '^BarkeepPractice$' | head -n1)"
}

# Ends the practice target and waits for its report.
stop_practice() {
  kill -TERM "$PRACTICE_PID" 2>/dev/null || true
  wait "$PRACTICE_PID" 2>/dev/null || true
  test -s "$WORK/practice.txt" || fail "the practice target wrote no report"
}

# A value of the practice report.
report_value() { sed -n "s/^$1=//p" "$WORK/practice.txt" | head -n1; }

# Sets X, Y, WIDTH, HEIGHT of a window.
geometry() {
  local out
  out="$(xdotool getwindowgeometry --shell "$1")" || fail "no geometry for window $1"
  eval "$out"
}

# The first window of a class that is mapped, or nothing.
visible_window() { xdotool search --onlyvisible --class "^$1\$" 2>/dev/null | head -n1; }
shown() { [[ -n "$(visible_window "$1")" ]]; }
hidden() { [[ -z "$(visible_window "$1")" ]]; }

focus() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  wait_for 5 sh -c "[ \"\$(xdotool getactivewindow)\" = $1 ]" || fail "window $1 did not get the focus"
}

# Waits until the start-up logo is gone (8.5 s after start), so the panel's
# pictures take clicks.
wait_logo() { sleep 9; }

# Clicks at a point of the panel's client area.
click_panel() {
  geometry "$PANEL"
  xdotool mousemove $((X + $1)) $((Y + $2))
  sleep 0.15
  xdotool click 1
  sleep 0.3
}
