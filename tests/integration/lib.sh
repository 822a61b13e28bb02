# Shared helpers of the X11 end-to-end tests. Each test sources this file,
# gets its own Xvfb display, window manager and folder, and cleans up on exit.
#   BARKEEP, PRACTICE: the binaries under test; RES: the folder with the wave cues.
set -euo pipefail

: "${BARKEEP:?path of the barkeep binary}"
: "${PRACTICE:?path of the barkeep-practice binary}"
: "${RES:?folder with tab.wav and mouseclick.wav}"

WORK="$(mktemp -d "${TMPDIR:-/tmp}/barkeep-it.XXXXXX")"
PIDS=()
ARTIFACTS="${ARTIFACTS:-$WORK}"

cleanup() {
  local i
  for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
    kill "${PIDS[i]}" 2>/dev/null || true
  done
  for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
    wait "${PIDS[i]}" 2>/dev/null || true
  done
  if [[ "${KEEP_WORK:-0}" != 1 ]]; then
    chmod -R u+w "$WORK" 2>/dev/null || true
    rm -rf "$WORK"
  fi
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  local log
  for log in "$WORK"/*.log; do
    [[ -s "$log" ]] && { echo "--- $(basename "$log"):" >&2; tail -n 20 "$log" >&2; }
  done
  if [[ -n "${DISPLAY:-}" ]]; then
    screenshot "failure" || true
  fi
  exit 1
}

note() { echo "-- $*"; }

# Polls a command until it succeeds, for at most $1 seconds.
wait_for() {
  local limit="$1"
  shift
  local tries=$((limit * 10))
  while ((tries-- > 0)); do
    if "$@" >/dev/null 2>&1; then return 0; fi
    sleep 0.1
  done
  return 1
}

# Starts Xvfb on a free display and openbox on it (a few attempts: a display
# can vanish under a busy machine); `tray` also starts trayer.
start_desktop() {
  local attempt fdfile="$WORK/display" xvfb wm
  for attempt in 1 2 3; do
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fdfile" >"$WORK/xvfb.log" 2>&1 &
    xvfb=$!
    # Xvfb writes the display number and a newline once it accepts clients.
    if wait_for 10 sh -c "tail -c1 '$fdfile' | grep -q '^\$'"; then
      export DISPLAY=":$(head -n1 "$fdfile")"
      openbox >"$WORK/openbox.log" 2>&1 &
      wm=$!
      if wait_for 10 sh -c 'xprop -root -notype _NET_SUPPORTING_WM_CHECK | grep -q "window id"'; then
        PIDS+=("$xvfb" "$wm")
        break
      fi
      kill "$wm" 2>/dev/null || true
      wait "$wm" 2>/dev/null || true
    fi
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    ((attempt < 3)) || fail "no desktop (display ${DISPLAY:-none})"
    note "desktop attempt $attempt failed on ${DISPLAY:-no display}, retrying"
  done
  if [[ "${1:-}" == tray ]]; then start_tray; fi
}

start_tray() {
  trayer --edge bottom --align right --widthtype pixel --width 120 --height 24 \
    >>"$WORK/trayer.log" 2>&1 &
  TRAYER_PID=$!
  PIDS+=($TRAYER_PID)
  wait_for 10 xdotool search --classname '^panel$' || fail "trayer did not start"
}

stop_tray() {
  kill "$TRAYER_PID" 2>/dev/null || true
  wait "$TRAYER_PID" 2>/dev/null || true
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

screenshot() {
  mkdir -p "$ARTIFACTS"
  import -window root "$ARTIFACTS/$(basename "$0" .sh)-$1.png" 2>/dev/null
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

# A profile that lays the three strips over the practice target's bars, with
# the HP marker at $1 percent and reference colours of full bars.
write_profile() {
  local percent="${1:-50}" cp_on="${2:-false}" hp_on="${3:-true}" mp_on="${4:-false}"
  local lvl=$((13 + 2 * percent))
  cat >"$APP/config.ini" <<INI
[cp_hp_mp]
cp_on=$cp_on
hp_on=$hp_on
mp_on=$mp_on
[interval]
cp_int=300
hp_int=300
mp_int=300
[colors]
cp_color=2666475
hp_color=2302925
mp_color=14114605
[coordinate_system]
cp_lvl=$lvl
hp_lvl=$lvl
mp_lvl=$lvl
cp_top=12
cp_left=20
hp_top=40
hp_left=20
mp_top=68
mp_left=20
INI
}
