# shellcheck shell=bash
# The ground of every end-to-end test on a virtual X desktop. A test sources
# tests/integration/lib.sh (the Linux build) or tests/wine/lib.sh (Barkeep.exe
# under Wine); both source this file, and what is here works in either.
#
# Isolation: a test has its own folder ($WORK, also the $TMPDIR of all it
# starts), its own X display picked by the X server itself (Xvfb -displayfd),
# its own window manager and tray, and under Wine its own copy of the
# prepared prefix with its own wineserver. Tests can run side by side
# (ctest -j2), next to another test run and next to a user's own X server,
# which no test ever talks to ($DISPLAY is cleared until start_desktop).
#
# Waiting: a test never sleeps for a fixed time in place of a condition. It
# waits for the condition, with a generous deadline in seconds that
# BARKEEP_DEADLINE_SCALE multiplies. Every effect of an action is waited for
# (a window mapped, a pixel changed, a file written); where a check is that
# something does NOT happen, an event behind it in the same queue is waited
# for, or, where there is none, holds_for watches for the whole window.
#
# Variables the caller may set:
#   BARKEEP_DEADLINE_SCALE  multiplies every deadline: a whole number or a
#                           decimal fraction (default 1, as the deadlines
#                           already allow for a busy machine; 3 on a machine
#                           three times slower than a busy 2-core laptop)
#   WAIT_STEP               seconds between two looks of wait_for (default
#                           0.25: a look starts programs, and at 0.1 the looks
#                           took a third of an end-to-end test's CPU) and of
#                           holds_for (default 0.1)
#   KEEP_WORK=1             keeps $WORK after the test, without the bulky Wine
#                           prefix
#   ARTIFACTS               folder for screenshots and, after a failure, the
#                           logs in ARTIFACTS/TEST.failed (default: $WORK,
#                           which a failure then keeps)
#   DESKTOP_TRAY=tray       start_desktop also starts the tray
#   DESKTOP_SIZE            the screen's WIDTHxHEIGHT (default 1280x1024)
#   PICTURES                the artwork folder (resources/pictures), for the
#                           logo check
# Variables set here:
#   TEST_NAME   the script's name without .sh
#   WORK        the test's own folder; removed at the end
#   PIDS        processes to end at the end, last started first
#   DISPLAY     the test's display, from start_desktop on
#   LAST_PID    the process start_program started last
#   TRAY, TRAYER_PID   the tray's window and process, from start_tray on
#   XVFB_PID, OPENBOX_PID  the display's and the window manager's processes
#   X Y WIDTH HEIGHT   set by window_geometry
# A command that fails outside a condition ends the test (set -e), and the
# test says which command and where.
# Hooks a library may define: desktop_started (runs at the end of
# start_desktop), cleanup_first (runs before the processes are ended),
# fail_details (prints what helps after a failure).
#
# Functions, by group (each is described where it is defined):
#   life:     desktop_setup NAME, fail MESSAGE, note MESSAGE
#   waiting:  wait_for SECONDS COMMAND..., holds_for SECONDS COMMAND...,
#             scaled SECONDS
#   programs: start_program NAME COMMAND..., stop_program PID,
#             process_state NAME PID
#   desktop:  start_desktop [tray], start_display, wait_wm_answers SECONDS,
#             start_tray, stop_tray, screenshot NAME
#   windows:  x_windows KIND PATTERN, wait_window VAR KIND PATTERN [SECONDS [NOT]],
#             wait_no_window KIND PATTERN [SECONDS], window_geometry ID,
#             window_at ID X Y, where_is ID, x_focus
#   pointer and keys: pointer_to X Y, click_at X Y [BUTTON], keys KEY...,
#             drag_pointer X0 Y0 X1 Y1 [COMMAND...]
#   screen:   screen_pixel X Y, snap NAME X Y W H, differs_from NAME,
#             shows_picture X Y PICTURE PX PY W H,
#             logo_gone LEFT TOP [SCALE], wait_logo_gone LEFT TOP [SCALE]
#   profile:  write_profile [PERCENT CP_ON HP_ON MP_ON]

BARKEEP_DEADLINE_SCALE="${BARKEEP_DEADLINE_SCALE:-1}"
if ! [[ "$BARKEEP_DEADLINE_SCALE" =~ ^[0-9]+(\.[0-9]+)?$ ]] ||
  [[ "$BARKEEP_DEADLINE_SCALE" =~ ^0+(\.0+)?$ ]]; then
  echo "BARKEEP_DEADLINE_SCALE must be a positive number, not '$BARKEEP_DEADLINE_SCALE'" >&2
  exit 2
fi
# The scale in thousandths, for integer arithmetic.
_SCALE_MILLI="$(awk -v s="$BARKEEP_DEADLINE_SCALE" 'BEGIN { printf "%d", s * 1000 + 0.5 }')"

# Makes the test's folder, clears the display and sets the trap that ends
# whatever the test starts. NAME prefixes the folder's name.
desktop_setup() {
  TEST_NAME="$(basename "$0" .sh)"
  # Failures are told here, also from inside a condition whose output
  # wait_for drops.
  exec {_REPORT_FD}>&2
  WORK="$(mktemp -d "${TMPDIR:-/tmp}/$1-$TEST_NAME.XXXXXX")"
  ARTIFACTS="${ARTIFACTS:-$WORK}"
  PIDS=()
  LAST_PID=""
  mkdir -p "$WORK/tmp" "$WORK/xdg/config" "$WORK/xdg/cache" "$WORK/xdg/data"
  export TMPDIR="$WORK/tmp"
  # Nothing of the user's desktop session: no display, no configuration.
  unset DISPLAY WAYLAND_DISPLAY XAUTHORITY
  export XDG_CONFIG_HOME="$WORK/xdg/config" XDG_CACHE_HOME="$WORK/xdg/cache"
  export XDG_DATA_HOME="$WORK/xdg/data"
  # What an earlier run of this test left in ARTIFACTS.
  rm -rf "${ARTIFACTS:?}/$TEST_NAME.failed" "$ARTIFACTS/$TEST_NAME"-*.png
  trap desktop_cleanup EXIT
  # A command that fails outside a condition ends the test (set -e): say which.
  set -E
  trap '_failed_command $? "$BASH_COMMAND" "${BASH_SOURCE[0]}:$LINENO"' ERR
}

_failed_command() {
  # Reported once, by the test itself, not by each subshell on the way out.
  [[ "$BASHPID" == "$$" ]] || return 0
  trap - ERR
  echo "FAIL: status $1 of \"$2\" at $3" >&"$_REPORT_FD"
  _FAILING=1
  if declare -F fail_details >/dev/null; then fail_details 2>&"$_REPORT_FD" || true; fi
  if [[ -n "${DISPLAY:-}" ]]; then screenshot failure || true; fi
}

desktop_cleanup() {
  local status=$? i
  set +e
  trap - ERR
  if declare -F cleanup_first >/dev/null; then cleanup_first; fi
  for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
    kill "${PIDS[i]}" 2>/dev/null
  done
  for ((i = ${#PIDS[@]} - 1; i >= 0; i--)); do
    wait "${PIDS[i]}" 2>/dev/null
  done
  # A test may leave read-only folders behind.
  chmod -R u+w "$WORK" 2>/dev/null
  local keep="${KEEP_WORK:-0}"
  if ((status != 0)); then
    if [[ "$ARTIFACTS" == "$WORK" ]]; then
      keep=1
    else
      # Keep what tells the story, without the bulky copies.
      mkdir -p "$ARTIFACTS/$TEST_NAME.failed"
      (cd "$WORK" && find . -maxdepth 2 -type f \( -name '*.log' -o -name '*.txt' -o -name '*.ini' \
        -o -name '*.png' -o -name '*.out' -o -name '*.err' \) -size -2M \
        -exec cp --parents -t "$ARTIFACTS/$TEST_NAME.failed" {} + 2>/dev/null)
      echo "-- logs of the failed run: $ARTIFACTS/$TEST_NAME.failed" >&"$_REPORT_FD"
    fi
  fi
  if [[ "$keep" == 1 ]]; then
    rm -rf "$WORK/prefix"
    echo "-- kept: $WORK" >&"$_REPORT_FD"
  else
    rm -rf "$WORK"
  fi
  return "$status"
}

# Ends the test as failed: prints MESSAGE, the library's details and a
# screenshot of the desktop. Also from inside a command substitution.
fail() {
  echo "FAIL: $*" >&"${_REPORT_FD:-2}"
  # A failure while reporting one only adds its message.
  if [[ -n "${_FAILING:-}" ]]; then exit 1; fi
  _FAILING=1
  if declare -F fail_details >/dev/null; then fail_details 2>&"${_REPORT_FD:-2}" || true; fi
  if [[ -n "${DISPLAY:-}" ]]; then screenshot failure || true; fi
  # Inside $(...) the test itself must end too.
  if [[ "$BASHPID" != "$$" ]]; then kill -TERM "$$"; fi
  exit 1
}

note() { echo "-- $*"; }

_now_us() { echo "${EPOCHREALTIME/[.,]/}"; }

# Prints SECONDS times the deadline scale, rounded up to whole seconds.
scaled() { echo $((($1 * _SCALE_MILLI + 999) / 1000)); }

# Runs COMMAND until it succeeds; fails (returns 1) once SECONDS (whole
# seconds, times the deadline scale) have passed without. COMMAND's output
# is dropped; it is run once more at the deadline, so a slow look counts.
wait_for() {
  local end=$(($(_now_us) + $1 * _SCALE_MILLI * 1000))
  shift
  while :; do
    if "$@" >/dev/null 2>&1; then return 0; fi
    (($(_now_us) < end)) || return 1
    sleep "${WAIT_STEP:-0.25}"
  done
}

# Watches COMMAND for SECONDS (times the deadline scale): returns 1 as soon
# as it fails, 0 if it held all along. For checks that something does not
# happen where no later event can show that it would have happened by now.
holds_for() {
  local end=$(($(_now_us) + $1 * _SCALE_MILLI * 1000))
  shift
  while (($(_now_us) < end)); do
    "$@" >/dev/null 2>&1 || return 1
    sleep "${WAIT_STEP:-0.1}"
  done
  "$@" >/dev/null 2>&1
}

# Starts COMMAND in the background with its output in $WORK/NAME.log; the
# process is ended with the test. Its pid goes to LAST_PID.
start_program() {
  local name="$1"
  shift
  "$@" >>"$WORK/$name.log" 2>&1 &
  LAST_PID=$!
  PIDS+=("$LAST_PID")
}

# "NAME (pid PID) runs" or "NAME (pid PID) ended with status S" (128 + the
# signal's number for a kill), for failure reports.
process_state() {
  local name="$1" pid="$2" status=0
  if [[ -z "$pid" ]]; then
    echo "$name: not started"
  elif kill -0 "$pid" 2>/dev/null; then
    echo "$name (pid $pid) runs"
  else
    wait "$pid" 2>/dev/null || status=$?
    echo "$name (pid $pid) ended with status $status"
  fi
}

# Ends a process started by start_program and waits for it.
stop_program() {
  kill "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

# Starts Xvfb (DESKTOP_SIZE, default 1280 x 1024) on a display it picks
# itself; sets DISPLAY.
start_display() {
  local fdfile="$WORK/display"
  : >"$fdfile"
  # Xvfb writes the display number and a newline once it takes clients.
  # -noreset: the server never resets when its last client leaves (the
  # checks' short-lived clients come and go), which would drop a client that
  # connects meanwhile.
  start_program xvfb Xvfb -displayfd 3 -screen 0 "${DESKTOP_SIZE:-1280x1024}x24" -nolisten tcp \
    -noreset 3>"$fdfile"
  XVFB_PID=$LAST_PID
  _display_ready() { [[ "$(tail -c1 "$fdfile" | od -An -c | tr -d ' ')" == '\n' ]]; }
  wait_for 60 _display_ready || fail "Xvfb gave no display"
  DISPLAY=":$(head -n1 "$fdfile")"
  export DISPLAY
  note "display $DISPLAY"
}

# Starts a display and openbox on it; with `tray` (or DESKTOP_TRAY=tray)
# also the tray.
start_desktop() {
  start_display
  start_program openbox openbox --sm-disable
  OPENBOX_PID=$LAST_PID
  wait_wm_answers 60 || fail "openbox did not start on $DISPLAY ($(desktop_states))"
  if [[ "${1:-${DESKTOP_TRAY:-}}" == tray ]]; then start_tray; fi
  if declare -F desktop_started >/dev/null; then desktop_started; fi
}

# Waits until the window manager answers requests from its event loop.
# openbox names itself on the root (_NET_SUPPORTING_WM_CHECK) well before
# that loop runs, and a window mapped in between can stay in its queue,
# unmanaged and never shown, until some later event wakes it. So ask for
# something it does only from that loop: show the desktop, then leave it
# (there are no windows yet to hide). Each look asks again, which also wakes
# a stalled openbox.
wait_wm_answers() {
  _shows_desktop() {
    xprop -root -notype _NET_SUPPORTING_WM_CHECK | grep -q 'window id' &&
      wmctrl -k "$1" && [[ "$(xprop -root -notype _NET_SHOWING_DESKTOP)" == *" = $2" ]]
  }
  wait_for "$1" _shows_desktop on 1 && wait_for "$1" _shows_desktop off 0
}

# Starts trayer at the bottom right and waits for its window.
start_tray() {
  start_program trayer trayer --edge bottom --align right --widthtype pixel --width 120 --height 24
  TRAYER_PID=$LAST_PID
  # A program's first start reads its libraries, fonts and themes from a disk
  # that the other test's Wine prefix copy may keep busy: a minute.
  wait_window TRAY classname '^panel$' 60 || fail "the tray did not start ($(desktop_states))"
}

# The desktop's own programs, for failure reports.
desktop_states() {
  local name pid out=""
  for name in Xvfb:"${XVFB_PID:-}" openbox:"${OPENBOX_PID:-}" trayer:"${TRAYER_PID:-}"; do
    pid="${name#*:}"
    [[ -n "$pid" ]] || continue
    if kill -0 "$pid" 2>/dev/null; then out+="${name%%:*} runs; "; else out+="${name%%:*} ended; "; fi
  done
  echo "${out%; }"
}

# Ends the tray and waits until its window is gone.
stop_tray() {
  stop_program "$TRAYER_PID"
  wait_no_window classname '^panel$' || fail "the tray did not go away"
}

# A screenshot of the whole desktop as $ARTIFACTS/TEST-NAME.png.
screenshot() {
  mkdir -p "$ARTIFACTS"
  import -window root "$ARTIFACTS/$TEST_NAME-$1.png" 2>/dev/null
}

# Ids of the mapped (viewable) X windows whose KIND (class, classname or
# name) matches the extended regular expression PATTERN, one a line;
# nothing (and success) where none is.
x_windows() {
  xdotool search --onlyvisible "--$1" "$2" 2>/dev/null || true
}

# Waits until a window of KIND matching PATTERN is mapped, the same one on
# two looks in a row and its geometry readable, and puts its id into the
# variable VAR. SECONDS (default 20) is the deadline before scaling; ids in
# NOT (a list) are passed over, so a second window of a class can be told
# from the first:
#   first="$(x_windows class '^BarkeepPractice$')"
#   start_program practice2 "$PRACTICE" --geometry +600+300 --report "$WORK/practice2.txt"
#   wait_window second class '^BarkeepPractice$' 20 "$first"
wait_window() {
  local var="$1" kind="$2" pattern="$3" seconds="${4:-20}" not="${5:-}" last="" id
  _stable_window() {
    id="$(x_windows "$kind" "$pattern" | grep -vxF -e "${not:-none}" | head -n1)"
    if [[ -z "$id" ]] || ! xwininfo -id "$id" 2>/dev/null | grep -q 'IsViewable'; then
      last=""
      return 1
    fi
    [[ "$id" == "$last" ]] && return 0
    last="$id"
    return 1
  }
  wait_for "$seconds" _stable_window || return 1
  printf -v "$var" '%s' "$id"
}

# Waits until no window of KIND matching PATTERN is mapped.
wait_no_window() {
  local kind="$1" pattern="$2"
  _no_window() { [[ -z "$(x_windows "$kind" "$pattern")" ]]; }
  wait_for "${3:-20}" _no_window
}

# Prints "X Y WIDTH HEIGHT" of window ID: its inside on the screen, also
# when a window manager's frame holds it.
_geometry_of() {
  # Without an id xwininfo would wait for a click on a window.
  [[ -n "$1" ]] || return 1
  xwininfo -id "$1" 2>/dev/null | awk -F: '
    /Absolute upper-left X/ { x = $2 } /Absolute upper-left Y/ { y = $2 }
    /^ *Width/ { w = $2 } /^ *Height/ { h = $2 }
    END { if (w == "") exit 1; print x + 0, y + 0, w + 0, h + 0 }'
}

# Sets X, Y, WIDTH, HEIGHT of window ID (its inside on the screen).
window_geometry() {
  local g
  g="$(_geometry_of "$1")" || fail "no geometry for window $1"
  read -r X Y WIDTH HEIGHT <<<"$g"
}

# Succeeds while window ID's inside starts at X,Y on the screen.
window_at() {
  local g
  g="$(_geometry_of "$1")" || return 1
  [[ "${g% * *}" == "$2 $3" ]]
}

# "X,Y WIDTHxHEIGHT" of window ID, for messages.
where_is() {
  local g
  g="$(_geometry_of "$1")" || { echo "(no window $1)"; return 0; }
  read -r x y w h <<<"$g"
  echo "$x,$y ${w}x$h"
}

# The id of the window that has the X input focus.
x_focus() { xdotool getwindowfocus 2>/dev/null; }

# Moves the pointer to X,Y and returns once it is there.
pointer_to() {
  # xdotool's --sync waits for a motion, also when the pointer is there already.
  [[ "$(xdotool getmouselocation --shell | head -n2 | tr '\n' ' ')" == "X=$1 Y=$2 " ]] ||
    timeout "$(scaled 20)" xdotool mousemove --sync "$1" "$2" >/dev/null ||
    fail "the pointer did not get to $1,$2"
}

# Moves the pointer to X,Y, then clicks BUTTON (default 1: the left one).
# The motion reaches the window before the press, so a hover picture that
# takes the click is there first.
click_at() {
  pointer_to "$1" "$2"
  xdotool click "${3:-1}" || fail "xdotool could not click at $1,$2"
}

# Presses keys (xdotool names: ctrl+l, Tab, F11) in the window that has the
# X input focus, at a typist's pace.
keys() { xdotool key --delay 60 "$@" || fail "xdotool could not press $*"; }

# Drags with the left button from X0,Y0 to X1,Y1 in eight steps; each step
# waits until the pointer is there. With COMMAND, waits after the press
# until COMMAND succeeds (the move has begun) before the pointer moves.
drag_pointer() {
  local x0="$1" y0="$2" x1="$3" y1="$4" i
  shift 4
  pointer_to "$x0" "$y0"
  xdotool mousedown 1
  if (($#)); then
    if ! wait_for 20 "$@"; then
      xdotool mouseup 1
      fail "the press at $x0,$y0 began no move"
    fi
  fi
  for i in 1 2 3 4 5 6 7 8; do
    pointer_to $((x0 + (x1 - x0) * i / 8)) $((y0 + (y1 - y0) * i / 8))
  done
  xdotool mouseup 1
}

# The looks below go through SCREEN_GRAB (tests/lib/screen_grab.cpp) where
# the test run has it: ImageMagick's import and compare, which they use
# otherwise, took a tenth of the machine while tests ran side by side.
_grab() { [[ -n "${SCREEN_GRAB:-}" && -x "$SCREEN_GRAB" ]]; }

# The colour of the screen pixel at X,Y as #RRGGBB.
screen_pixel() {
  if _grab; then
    "$SCREEN_GRAB" pixel "$1" "$2"
    return
  fi
  import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null |
    sed -n 's/.*\(#[0-9A-Fa-f]\{6\}\).*/\1/p' | tail -n1
}

# Keeps the screen's W x H pixels at X,Y under NAME, for differs_from.
snap() {
  echo "$2 $3 $4 $5" >"$WORK/snap-$1.where"
  if _grab; then
    "$SCREEN_GRAB" save "$2" "$3" "$4" "$5" "$WORK/snap-$1.ppm"
    return
  fi
  import -window root -crop "$4x$5+$2+$3" +repage "$WORK/snap-$1.png" 2>/dev/null
}

# Succeeds while the screen differs from what snap NAME kept.
differs_from() {
  local x y w h
  read -r x y w h <"$WORK/snap-$1.where" || return 1
  if _grab; then
    local same=0
    "$SCREEN_GRAB" same "$x" "$y" "$w" "$h" "$WORK/snap-$1.ppm" || same=$?
    ((same == 1))
    return
  fi
  import -window root -crop "${w}x$h+$x+$y" +repage "$WORK/shown.png" 2>/dev/null || return 1
  ! compare -metric AE "$WORK/shown.png" "$WORK/snap-$1.png" null: 2>/dev/null
}

# Succeeds while the screen's W x H pixels at X,Y are exactly those of the
# picture file PICTURE at PX,PY.
shows_picture() {
  local x="$1" y="$2" picture="$3" px="$4" py="$5" w="$6" h="$7" want
  local kind=png
  _grab && kind=ppm
  want="$WORK/pictures/$(basename "$picture")-${w}x$h+$px+$py.$kind"
  if [[ ! -f "$want" ]]; then
    mkdir -p "$WORK/pictures"
    convert "$picture" -crop "${w}x$h+$px+$py" +repage -alpha off -depth 8 "$kind:$want" ||
      return 1
  fi
  if _grab; then
    "$SCREEN_GRAB" same "$x" "$y" "$w" "$h" "$want"
    return
  fi
  import -window root -crop "${w}x$h+$x+$y" +repage "$WORK/shown.png" 2>/dev/null ||
    return 1
  compare -metric AE "$WORK/shown.png" "$want" null: 2>/dev/null
}

# The start-up logo covers the panel for 8.5 s and takes its clicks. It is
# gone once the panel's background picture shows where the logo's title
# was: the channel names, 51 x 49 at 28,12, where no control lies. LEFT,
# TOP: the panel's client area on the screen; nothing may cover it. SCALE:
# the panel's (1, or 2 on a high-DPI screen, drawn from the 2x pictures).
_PICTURES="${PICTURES:-$(dirname "${BASH_SOURCE[0]}")/../../resources/pictures}"
# The folder of the pictures of SCALE.
pictures_at() { if (("${1:-1}" > 1)); then echo "$_PICTURES/${1}x"; else echo "$_PICTURES"; fi; }
logo_gone() {
  local s="${3:-1}"
  shows_picture $(($1 + 28 * s)) $(($2 + 12 * s)) "$(pictures_at "$s")/fon.bmp" $((28 * s)) \
    $((12 * s)) $((51 * s)) $((49 * s))
}

# Waits until the logo of the panel at LEFT,TOP (of SCALE) is gone (it lasts
# 8.5 s of the program's time).
wait_logo_gone() {
  local s="${3:-1}" dir
  dir="$(pictures_at "$s")"
  # Where the logo and the background agree, the check would be blind.
  if compare -metric AE "$dir/fon.bmp[$((51 * s))x$((49 * s))+$((28 * s))+$((12 * s))]" \
    "$dir/logo.bmp[$((51 * s))x$((49 * s))+$((28 * s))+$((12 * s))]" null: 2>/dev/null; then
    fail "logo.bmp and fon.bmp of $dir agree at 28,12: logo_gone in tests/lib/desktop.sh needs a new spot"
  fi
  wait_for 40 logo_gone "$1" "$2" "$s" || fail "the start-up logo did not end"
}

# A profile in $APP that lays the three strips over the practice target's
# bars: markers at $1 percent, reference colours of full bars, channels on
# or off from $2..$4.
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
